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

QTableWidget* MakeTable(QWidget* parent, const char* name, const QRect& r) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(name);
    t->setGeometry(r);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setDefaultSectionSize(RowHeight);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    t->horizontalHeader()->setFixedHeight(RowHeight + 2);
    return t;
}

QLabel* MakeText(QWidget* parent, const char* name, int y) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(12, y, WindowWidth - 24, 18);
    return l;
}

} // namespace

StatisticsWindow::StatisticsWindow(MainWindow& main)
    : FixedDialog(QString::fromUtf8("統計"), WindowWidth, 604), main_(main) {
    setObjectName("statisticsWindow");
    setFont(UiFont());
    totalsLabel = MakeText(this, "totalsLabel", 10);
    streakLabel = MakeText(this, "streakLabel", 30);
    noteLabel = MakeText(this, "noteLabel", 50);
    // Five levels and the unrated games: six rows at most.
    levelTable = MakeTable(this, "levelTable", {12, 72, WindowWidth - 24, RowHeight * 7 + 6});
    chartCaption = MakeText(this, "chartCaption", 226);
    chart = new PictureView(this);
    chart->setObjectName("chart");
    chart->setGeometry((WindowWidth - StatisticsDialog::ChartWidth) / 2, 246, StatisticsDialog::ChartWidth,
                       StatisticsDialog::ChartHeight);
    recentCaption = MakeText(this, "recentCaption", 350);
    recentCaption->setText(QString::fromUtf8("最近のゲーム（新しい順）"));
    recentTable = MakeTable(this, "recentTable",
                            {12, 370, WindowWidth - 24, RowHeight * int(StatisticsDialog::RecentCount + 1) + 6});
    closeButton = MakeButton(this, "closeButton", "閉じる", {(WindowWidth - 75) / 2, 604 - 33, 75, 25});
    connect(closeButton, &QPushButton::clicked, this,
            [this] { main_.Handle([](GameWindow& f) { f.OnStatisticsClose(); }); });
}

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
}

void StatisticsWindow::Sync(GameWindow& gameWindow) {
    StatisticsDialog& d = gameWindow.statisticsDialog;
    if (d.window.shown) {
        const bool opening = !isVisible();
        if (windowTitle() != U(d.window.caption)) setWindowTitle(U(d.window.caption));
        totalsLabel->setText(U(d.totalsLabel.text));
        streakLabel->setText(U(d.streakLabel.text));
        noteLabel->setText(U(d.noteLabel.text));
        noteLabel->setVisible(d.noteLabel.visible);
        chartCaption->setText(U(d.chartCaption.text));
        chart->SetPicture(d.chart.picture);
        if (opening) {
            SyncTable(levelTable, d.levelTable);
            SyncTable(recentTable, d.recentTable);
            // Over the middle of the main window.
            const QRect m = main_.frameGeometry();
            OpenDialogAt(this, main_, m.center().x() - width() / 2, std::max(0, m.center().y() - height() / 2));
            closeButton->setFocus();
        }
    } else if (isVisible()) {
        hide();
    }
}

void StatisticsWindow::StorePlace(GameWindow&) {}

void StatisticsWindow::HideForQuit() { hide(); }

} // namespace kobanu
