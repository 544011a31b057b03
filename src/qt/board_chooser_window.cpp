/*
 * Builds the board chooser dialog: a five-column table (picture, name, tile count, judgement,
 * note) above OK and Cancel buttons. Fill makes the rows once, from the GameWindow's boards,
 * drawing each playable board's preview. Every later Fill only refreshes the judgement column
 * through ShowNotes and selects the board in play. Chosen reads the selected row's stored name,
 * and it gates OK, double click and whether OK is enabled.
 */
#include "qt/board_chooser_window.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "qt/qt_text_painter.h"
#include "ui/game_window.h"

namespace kobanu {

namespace {

// Picture cell size in logical pixels; the picture column and the row height add 8 to it as
// padding.
constexpr int PictureWidth = 150, PictureHeight = 120;
// Column 0 holds a QLabel cell widget rather than an item, so it has no constant here.
constexpr int NameColumn = 1, TilesColumn = 2, JudgementColumn = 3, NoteColumn = 4;

} // namespace

BoardChooserWindow::BoardChooserWindow(QWidget* owner, std::string ownFolder)
    : FixedDialog(tr("盤の選択"), 680, 470, owner), ownFolder_(std::move(ownFolder)) {
    setObjectName("boardChooserWindow");
    boardTable = new QTableWidget(0, 5, this);
    boardTable->setObjectName("boardTable");
    boardTable->setGeometry(8, 8, 664, 418);
    boardTable->setHorizontalHeaderLabels({QString(), tr("盤"), tr("牌の数"), tr("判定"), tr("備考")});
    boardTable->verticalHeader()->setVisible(false);
    boardTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    boardTable->setSelectionMode(QAbstractItemView::SingleSelection);
    boardTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    boardTable->setColumnWidth(0, PictureWidth + 8);
    boardTable->setColumnWidth(NameColumn, 100);
    boardTable->setColumnWidth(TilesColumn, 60);
    boardTable->setColumnWidth(JudgementColumn, 150);
    boardTable->horizontalHeader()->setStretchLastSection(true);
    boardTable->verticalHeader()->setDefaultSectionSize(PictureHeight + 8);
    okButton = new QPushButton(QString::fromUtf8("OK"), this);
    okButton->setObjectName("okButton");
    okButton->setGeometry(500, 436, 80, 25);
    okButton->setAutoDefault(true);
    cancelButton = new QPushButton(tr("キャンセル"), this);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setGeometry(590, 436, 80, 25);
    cancelButton->setAutoDefault(true);
    SetButtons(okButton, cancelButton);
    connect(okButton, &QPushButton::clicked, this, [this] {
        // Accepts only while a playable board is selected, so the dialog never closes accepted
        // with an empty choice.
        if (!Chosen().empty()) QDialog::accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    // A double click accepts just as OK does, under the same check.
    connect(boardTable, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (!Chosen().empty()) QDialog::accept();
    });
    connect(boardTable, &QTableWidget::itemSelectionChanged, this,
            [this] { okButton->setEnabled(!Chosen().empty()); });
}

void BoardChooserWindow::Fill(GameWindow& gameWindow) {
    const std::vector<BoardEntry>& boards = gameWindow.Boards();
    const std::string inPlay = gameWindow.BoardName();
    // Later calls skip this block, so the rows stay matched to the boards by index from the first
    // call.
    if (!filled_) {
        // The pictures are drawn once: the boards' files are read once a run.
        boardTable->setRowCount(int(boards.size()));
        // The preview is scaled in device pixels and tagged with the ratio, so it stays sharp: at
        // ratio 2 the image is 300 x 240 and is shown in a 150 x 120 cell.
        const qreal ratio = devicePixelRatioF();
        for (int i = 0; i < int(boards.size()); ++i) {
            const BoardEntry& b = boards[std::size_t(i)];
            auto* name = new QTableWidgetItem(QString::fromStdString(b.name));
            // The name kept under UserRole is what Chosen returns and what the in-play selection
            // compares against.
            name->setData(Qt::UserRole, QString::fromStdString(b.name));
            auto* tiles = new QTableWidgetItem(b.Playable() ? QString::number(b.layout.places.size()) : QString());
            // The game's own boards need no note; the player's files are named.
            const bool ours = b.source == "built-in" || b.source.rfind(ownFolder_, 0) == 0;
            auto* note = new QTableWidgetItem(
                b.Playable() ? QString::fromStdString(ours ? std::string() : b.source)
                             : tr("遊べません: %1").arg(QString::fromStdString(b.problem)));
            note->setToolTip(note->text());
            // Clearing both flags greys the row and keeps it out of the selection; Chosen also
            // refuses items without ItemIsEnabled.
            for (QTableWidgetItem* item : {name, tiles, note})
                if (!b.Playable()) item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            boardTable->setItem(i, NameColumn, name);
            boardTable->setItem(i, TilesColumn, tiles);
            auto* judgement = new QTableWidgetItem();
            if (!b.Playable()) judgement->setFlags(judgement->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            boardTable->setItem(i, JudgementColumn, judgement);
            boardTable->setItem(i, NoteColumn, note);
            auto* picture = new QLabel(boardTable);
            picture->setAlignment(Qt::AlignCenter);
            if (b.Playable()) {
                QImage image;
                CopyToImage(gameWindow.GetRenderer().BoardPreview(b.layout), image);
                QImage small = image.scaled(int(PictureWidth * ratio), int(PictureHeight * ratio), Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation);
                small.setDevicePixelRatio(ratio);
                picture->setPixmap(QPixmap::fromImage(small));
            }
            boardTable->setCellWidget(i, 0, picture);
        }
        filled_ = true;
    }
    ShowNotes(gameWindow);
    // When no row matches the board in play, the selection is left as it was.
    for (int i = 0; i < boardTable->rowCount(); ++i)
        if (boardTable->item(i, NameColumn)->data(Qt::UserRole).toString().toStdString() == inPlay)
            boardTable->selectRow(i);
    // Set here directly, because selectRow on an already selected row emits no
    // itemSelectionChanged.
    okButton->setEnabled(!Chosen().empty());
}

void BoardChooserWindow::ShowNotes(GameWindow& gameWindow) {
    const std::vector<BoardEntry>& boards = gameWindow.Boards();
    // Bounded by both counts, since the row count was fixed at the first Fill.
    for (int i = 0; i < boardTable->rowCount() && i < int(boards.size()); ++i) {
        QTableWidgetItem* item = boardTable->item(i, JudgementColumn);
        const QString note = QString::fromStdString(gameWindow.BoardJudgementNote(boards[std::size_t(i)]));
        // The text is set only when it differs, which avoids needless repaints on every refresh.
        if (item && item->text() != note) item->setText(note);
    }
}

std::string BoardChooserWindow::Chosen() const {
    const QList<QTableWidgetItem*> items = boardTable->selectedItems();
    // selectedItems holds every cell of the selected row; only the enabled name cell gives the
    // answer.
    for (QTableWidgetItem* item : items)
        if (item->column() == NameColumn && (item->flags() & Qt::ItemIsEnabled))
            return item->data(Qt::UserRole).toString().toStdString();
    return {};
}

} // namespace kobanu
