/*
 * Mirrors the statistics that StatisticsDialog prepares: each Sync copies its texts, visibility
 * and chart picture onto fixed widgets, fills the two tables and places the window only when it
 * opens, and hides it once the dialog says it is no longer shown. The close button never hides the
 * window itself; it asks GameWindow through MainWindow::Handle, and the hiding comes back through
 * the next Sync. The layout is fixed in pixels, with the recent-games table and the button below
 * it sized from StatisticsDialog::RecentCount.
 */
#include "qt/statistics_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "dialogs/statistics_dialog.h"
#include "qt/dialog_widgets.h"
#include "qt/session.h"
#include "qt/settings_window.h"
#include "ui/game_window.h"

namespace kobanu {

namespace {

constexpr int WindowWidth = 440;
constexpr int RowHeight = 20;
constexpr int RecentTop = 370;
// One fixed row per recent game, plus the header (RowHeight + 2 = 22) and 4 pixels for the frame,
// so the table never needs to scroll.
constexpr int RecentHeight = RowHeight * int(StatisticsDialog::RecentCount) + (RowHeight + 2) + 4;
constexpr int ButtonTop = RecentTop + RecentHeight + 10;
// The 25-pixel button and an 8-pixel bottom margin below it.
constexpr int WindowHeight = ButtonTop + 25 + 8;

QTableWidget* MakeTable(QWidget* parent, const char* name, const QRect& r) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(name);
    t->setGeometry(r);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    // The tables take no focus, so Tab and the keyboard stay on the close button.
    t->setFocusPolicy(Qt::NoFocus);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setMinimumSectionSize(RowHeight);
    t->verticalHeader()->setDefaultSectionSize(RowHeight);
    // Fixed 20-pixel rows keep the sizes computed above true whatever the font.
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setFixedHeight(RowHeight + 2);
    // Every row fits: the tables never scroll.
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

QLabel* MakeText(QWidget* parent, const char* name, int y) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // The full width less 12-pixel margins on each side (440 - 24 = 416).
    l->setGeometry(12, y, WindowWidth - 24, 18);
    return l;
}

} // namespace

StatisticsWindow::StatisticsWindow(MainWindow& main)
    : FixedDialog(U(TextOf(Text::StatisticsTitle)), WindowWidth, WindowHeight), main_(main) {
    setObjectName("statisticsWindow");
    setFont(UiFont());
    totalsLabel = MakeText(this, "totalsLabel", 10);
    streakLabel = MakeText(this, "streakLabel", 30);
    noteLabel = MakeText(this, "noteLabel", 50);
    // Five levels and the unrated games: six rows at most.
    levelTable = MakeTable(this, "levelTable", {12, 72, WindowWidth - 24, RowHeight * 6 + (RowHeight + 2) + 4});
    chartCaption = MakeText(this, "chartCaption", 226);
    chart = new PictureView(this);
    chart->setObjectName("chart");
    chart->setGeometry((WindowWidth - StatisticsDialog::ChartWidth) / 2, 246, StatisticsDialog::ChartWidth,
                       StatisticsDialog::ChartHeight);
    recentCaption = MakeText(this, "recentCaption", 350);
    recentCaption->setText(tr("最近のゲーム（新しい順）"));
    recentTable = MakeTable(this, "recentTable", {12, RecentTop, WindowWidth - 24, RecentHeight});
    closeButton = MakeButton(this, "closeButton", tr("閉じる"), {(WindowWidth - 75) / 2, ButtonTop, 75, 25});
    connect(closeButton, &QPushButton::clicked, this,
            [this] { main_.Handle([](GameWindow& f) { f.OnStatisticsClose(); }); });
    // Its one button closes it: Enter, Esc and the title bar's close button.
    SetButtons(closeButton, closeButton);
}

// Cells beyond the header's column count are skipped. Short rows leave their trailing cells unset.
void StatisticsWindow::SyncTable(QTableWidget* table, const TableState& state) {
    QStringList header;
    for (const std::string& h : state.header) header << U(h);
    if (table->columnCount() != header.size()) table->setColumnCount(int(header.size()));
    table->setHorizontalHeaderLabels(header);
    table->setRowCount(int(state.rows.size()));
    for (int r = 0; r < int(state.rows.size()); ++r)
        for (int c = 0; c < int(state.rows[std::size_t(r)].size()) && c < table->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(U(state.rows[std::size_t(r)][std::size_t(c)]));
            // Names on the left, numbers and times on the right.
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(r, c, item);
        }
    // Each column as wide as its longest text, the room left shared out.
    table->resizeColumnsToContents();
    int used = 0;
    for (int c = 0; c < table->columnCount(); ++c) used += table->columnWidth(c);
    // The room is shared in whole pixels, and the remainder stays unused. With a 410-pixel
    // viewport and columns totalling 300, each of three columns gains 110 / 3 = 36, leaving 2
    // pixels.
    const int room = table->viewport()->width() - used;
    if (room > 0 && table->columnCount() > 0)
        for (int c = 0; c < table->columnCount(); ++c)
            table->setColumnWidth(c, table->columnWidth(c) + room / table->columnCount());
}

void StatisticsWindow::Sync(GameWindow& gameWindow) {
    const StatisticsDialog& d = gameWindow.Statistics();
    if (d.window.shown) {
        // Read before anything is shown, so that tables, placement and focus are set only on the
        // Sync that opens the window.
        const bool opening = !isVisible();
        // The title is set only when it changes.
        if (windowTitle() != U(d.window.caption)) setWindowTitle(U(d.window.caption));
        totalsLabel->setText(U(d.totalsLabel.text));
        streakLabel->setText(U(d.streakLabel.text));
        noteLabel->setText(U(d.noteLabel.text));
        noteLabel->setVisible(d.noteLabel.visible);
        chartCaption->setText(U(d.chartCaption.text));
        chart->SetPicture(d.chart.picture);
        if (opening) {
            // The tables are filled only on opening and stay as they were while the window is
            // open.
            SyncTable(levelTable, d.levelTable);
            SyncTable(recentTable, d.recentTable);
            // Over the middle of the main window.
            const QRect m = main_.frameGeometry();
            // Only y is clamped. A main window centred at y = 200 with this window 600 high would
            // give -100, so the window goes to 0 instead.
            OpenDialogAt(this, main_, m.center().x() - width() / 2, std::max(0, m.center().y() - height() / 2));
            closeButton->setFocus();
        }
    } else if (isVisible()) {
        hide();
    }
}

// Nothing about the window's place is kept; it is centred afresh on each opening.
void StatisticsWindow::StorePlace(GameWindow&) {}

void StatisticsWindow::HideForQuit() { hide(); }

} // namespace kobanu
