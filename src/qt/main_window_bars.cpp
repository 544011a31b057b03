// The main window's tool bar (its buttons, the level, clock and verdict
// labels) and its menus.
#include "qt/main_window.h"

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>

#include "qt/board_chooser_window.h"
#include "qt/tool_icons.h"
#include "ui/game_window.h"

namespace kobanu {

void MainWindow::BuildToolBar() {
    for (const ToolButtonDef& def : ToolButtons) {
        const QString hint = tr(def.hint);
        QAction* a = MakeAction(def.control, hint, hint);
        // The assist and pause buttons stay down until the next click;
        // GameWindow keeps that state and Sync shows it.
        if (def.control == Control::AssistButton || def.control == Control::PauseButton) a->setCheckable(true);
        actions_[int(def.control)] = a;
        auto* b = new QToolButton(toolBar_);
        b->setObjectName(ControlName(def.control));
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        b->setIconSize(QSize(ToolIconSize, ToolIconSize));
        b->setGeometry(def.left, 0, ToolButtonSize, ToolButtonSize);
        b->setFocusPolicy(Qt::NoFocus);
        buttons_[int(def.control)] = b;
    }
    LoadToolIcons();
    levelLabel_ = new QLabel(toolBar_);
    levelLabel_->setObjectName("levelLabel");
    QFont f = levelLabel_->font();
    f.setPixelSize(13);
    levelLabel_->setFont(f);
    levelLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    levelLabel_->setText(QStringLiteral("0 /144  "));
    verdictLabel_ = new QLabel(toolBar_);
    verdictLabel_->setObjectName("verdictLabel");
    verdictLabel_->setFont(f);
    verdictLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    verdictLabel_->hide();
    clockLabel_ = new QLabel(toolBar_);
    clockLabel_->setObjectName("clockLabel");
    clockLabel_->setFont(f);
    clockLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    clockLabel_->setText(QStringLiteral("0:00"));
    pairsLabel_ = new QLabel(toolBar_);
    pairsLabel_->setObjectName("pairsLabel");
    pairsLabel_->setFont(f);
    pairsLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pairsLabel_->setToolTip(tr("いま取れる組の数"));
    // The labels take the room right of the last button and keep to the right edge.
    struct Pin : QObject {
        MainWindow* window;
        explicit Pin(MainWindow* w) : QObject(w), window(w) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Resize) window->PlaceToolBarLabels();
            return false;
        }
    };
    toolBar_->installEventFilter(new Pin(this));
}

void MainWindow::LoadToolIcons() {
    const int scale = IconScaleFor(devicePixelRatioF());
    if (scale == iconScale_) return;
    iconScale_ = scale;
    for (const ToolButtonDef& def : ToolButtons) actions_[int(def.control)]->setIcon(ToolButtonIcon(assetDir_, def, scale));
}

int MainWindow::PairsLabelWidth() const {
    // As wide as the text with two digits at least, so that the labels do
    // not move whenever the count drops below ten.
    const QFontMetrics m = pairsLabel_->fontMetrics();
    return std::max(m.horizontalAdvance(pairsLabel_->text()), m.horizontalAdvance(QString::fromStdString(PairsText(88)))) +
           LabelGap;
}

int MainWindow::ClockLabelWidth() const {
    // The minutes' width up to an hour, the text's own beyond.
    const QFontMetrics m = clockLabel_->fontMetrics();
    return std::max(m.horizontalAdvance(clockLabel_->text()), m.horizontalAdvance(QStringLiteral("00:00"))) + LabelGap;
}

void MainWindow::PlaceToolBarLabels() {
    // From the right edge: the clock when shown, the pairs left, and the
    // level label in what remains from the last button on. The two short
    // ones are as wide as their texts, so they are never cut, whatever the
    // window's width or the font's size.
    const int left = ToolBarLabelsLeft, right = toolBar_->width() - 4;
    const int h = toolBar_->height();
    const int clockWidth = clockLabel_->isHidden() ? 0 : ClockLabelWidth();
    const int pairsWidth = PairsLabelWidth();
    const int clockLeft = right - clockWidth, pairsLeft = clockLeft - pairsWidth;
    clockLabel_->setGeometry(clockLeft, 0, clockWidth, h);
    pairsLabel_->setGeometry(pairsLeft, 0, pairsWidth, h);
    levelLabel_->setGeometry(left, 0, std::max(0, pairsLeft - left), h);
    PlaceVerdictMark();
}

void MainWindow::PlaceVerdictMark() {
    const QRect level = levelLabel_->geometry();
    // The level's words lose their heading and padding where the room is
    // short (a narrow window, the clock shown), so that the level, the count
    // and at least the mark's sign stay in view; the whole text is the tip.
    const QFontMetrics levelMetrics = levelLabel_->fontMetrics();
    const int signRoom =
        verdictLabel_->isHidden() ? 0 : verdictLabel_->fontMetrics().horizontalAdvance(verdictText_.left(1)) + 14;
    QString levelShown = levelText_;
    if (levelMetrics.horizontalAdvance(levelShown) + signRoom > level.width()) {
        levelShown = levelText_.simplified();
        if (levelShown.startsWith(QStringLiteral("Level : "))) levelShown.remove(0, 8);
    }
    if (levelLabel_->text() != levelShown) levelLabel_->setText(levelShown);
    const QString levelTip = levelShown == levelText_ ? QString() : levelText_;
    if (levelLabel_->toolTip() != levelTip) levelLabel_->setToolTip(levelTip);
    const int textWidth = levelMetrics.horizontalAdvance(levelShown);
    const int right = std::max(level.left(), level.right() - textWidth - 10);
    // Beside a long level name and the clock the words do not fit: the mark
    // alone (○ or ▲) then, and the words in its tool tip.
    const QFontMetrics metrics = verdictLabel_->fontMetrics();
    const QString shown =
        metrics.horizontalAdvance(verdictText_) + 4 <= right - level.left() ? verdictText_ : verdictText_.left(1);
    if (verdictLabel_->text() != shown) verdictLabel_->setText(shown);
    const int width = metrics.horizontalAdvance(shown) + 4;
    const int left = std::max(level.left(), right - width);
    verdictLabel_->setGeometry(left, level.top(), std::max(0, right - left), level.height());
}

void MainWindow::BuildMenus() {
    const auto shared = [this](Control menu, Control button, const QString& caption, QKeySequence key) {
        QAction* a = actions_[int(button)];
        a->setText(caption);
        a->setShortcut(key);
        actions_[int(menu)] = a;
        return a;
    };
    const auto own = [this](Control c, const QString& caption, QKeySequence key) {
        QAction* a = MakeAction(c, caption, QString());
        a->setShortcut(key);
        actions_[int(c)] = a;
        return a;
    };
    QMenuBar* bar = menuBar();
    bar->setObjectName("mainMenuBar");
    auto* menuKey = new QAction(this);
    menuKey->setObjectName("menuKey");
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] { OpenMenuBar(); });

    // Alt and the letter in brackets open a menu, as Japanese menus mark it.
    QMenu* game = bar->addMenu(tr("ゲーム(&G)"));
    game->setObjectName("gameMenu");
    game->addAction(shared(Control::NewGameMenu, Control::NewButton, tr("新ゲーム開始"), QKeySequence(Qt::CTRL | Qt::Key_N)));
    boardChooserAction_ = game->addAction(tr("盤の選択..."));
    boardChooserAction_->setObjectName("boardChooserAction");
    connect(boardChooserAction_, &QAction::triggered, this, [this] { OpenBoardChooser(); });
    game->addAction(shared(Control::UndoMenu, Control::UndoButton, tr("牌を１つ戻す"), QKeySequence(Qt::CTRL | Qt::Key_B)));
    // Redo under the keys players of other games know.
    QAction* redo =
        shared(Control::RedoMenu, Control::RedoButton, tr("戻した牌を取り直す"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    game->addAction(redo);
    game->addAction(shared(Control::BackToWinnableMenu, Control::BackToWinnableButton, tr("クリア可能な局面まで戻す"),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)));
    game->addAction(shared(Control::RestartMenu, Control::RestartButton, tr("最初からやり直す　　　　　"),
                           QKeySequence(Qt::CTRL | Qt::Key_R)));
    // P and the keyboard's own Pause key.
    QAction* pause = shared(Control::PauseMenu, Control::PauseButton, tr("一時停止"), QKeySequence(Qt::Key_P));
    pause->setShortcuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
    game->addAction(pause);
    game->addSeparator()->setObjectName("hintSeparator");
    game->addAction(shared(Control::HintMenu, Control::HintButton, tr("ヒント"), QKeySequence(Qt::CTRL | Qt::Key_H)));
    game->addAction(own(Control::SafeHintMenu, tr("安全なヒント"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)));
    QAction* assist = own(Control::AssistMenu, tr("ちょっとお助け"), QKeySequence(Qt::CTRL | Qt::Key_A));
    assist->setCheckable(true);
    game->addAction(assist);
    game->addAction(own(Control::DemoMenu, tr("デモ（解き方を見る）"), QKeySequence(Qt::CTRL | Qt::Key_D)));
    game->addAction(shared(Control::SettingsMenu, Control::SettingsButton, tr("設定"), QKeySequence()));
    game->addAction(own(Control::StatisticsMenu, tr("統計"), QKeySequence(Qt::CTRL | Qt::Key_T)));
    game->addSeparator()->setObjectName("exitSeparator");
    QAction* exit = own(Control::ExitMenu, tr("終了"), QKeySequence(Qt::CTRL | Qt::Key_X));
    exit->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    game->addAction(exit);
    // The keys players of other games use, beside the designed ones: Ctrl+Z
    // takes a pair back, Esc lets a selection go or ends a hint (a dialog
    // shown has Esc for itself, and the window's actions are off meanwhile).
    actions_[int(Control::UndoButton)]->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_B), QKeySequence(Qt::CTRL | Qt::Key_Z)});
    actions_[int(Control::CancelButton)]->setShortcut(QKeySequence(Qt::Key_Escape));

    QMenu* record = bar->addMenu(tr("記録(&R)"));
    record->setObjectName("recordMenu");
    record->addAction(shared(Control::RecordMenu, Control::RecordButton, QStringLiteral("REC       "), QKeySequence(Qt::CTRL | Qt::Key_W)));
    record->addAction(shared(Control::PlayMenu, Control::PlayButton, QStringLiteral("PLAY"), QKeySequence(Qt::CTRL | Qt::Key_P)));
    record->addAction(shared(Control::StepMenu, Control::StepButton, QStringLiteral("Step"), QKeySequence(Qt::CTRL | Qt::Key_S)));
    record->addAction(shared(Control::StopMenu, Control::StopButton, QStringLiteral("STOP"), QKeySequence(Qt::CTRL | Qt::Key_C)));

    QMenu* help = bar->addMenu(tr("ヘルプ(&H)"));
    help->setObjectName("helpMenu");
    help->addAction(own(Control::HelpMenu, tr("ヘルプ"), QKeySequence(Qt::Key_F1)));
    help->addSeparator()->setObjectName("aboutSeparator");
    help->addAction(own(Control::AboutMenu, tr("バージョン表示"), QKeySequence()));
}

void MainWindow::OpenBoardChooser() {
    if (!gameWindow_ || !InputEnabled()) return;
    if (!boardChooser_) boardChooser_ = std::make_unique<BoardChooserWindow>(this, AssetDir() + "/layouts/");
    boardChooser_->Fill(*gameWindow_);
    if (boardChooser_->exec() != QDialog::Accepted) return;
    const std::string name = boardChooser_->Chosen();
    if (name.empty()) return;
    Handle([&name](GameWindow& g) { g.ChooseBoard(name); });
}

} // namespace kobanu
