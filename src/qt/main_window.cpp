#include "qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/board_chooser_window.h"
#include "qt/small_dialogs.h"
#include "ui/game_window.h"

namespace kobanu {

MainWindow::MainWindow(std::string assetDir) : assetDir_(std::move(assetDir)) {
    setObjectName("mainWindow");
    setWindowTitle("Form1");
    debugState_ = EnvFlag("KOBANU_DEBUG_STATE");
    auto* central = new QWidget(this);
    central->setObjectName("centralArea");
    central->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar_ = new QWidget(central);
    toolBar_->setObjectName("toolBar");
    toolBar_->setFixedHeight(PanelHeight);
    toolBar_->setAutoFillBackground(true);
    QPalette pp = toolBar_->palette();
    pp.setColor(QPalette::Window, pp.color(QPalette::Button));
    toolBar_->setPalette(pp);
    boardView_ = new BoardView(central);
    // The board takes the keys of keyboard play.
    boardView_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(toolBar_);
    layout->addWidget(boardView_, 1);
    setCentralWidget(central);

    BuildToolBar();
    BuildMenus();

    boardView_->onPress = [this](MouseButton b, int x, int y, int w, int h) {
        Guarded([&](GameWindow& f) { f.BoardPress(b, x, y, w, h); });
    };
    boardView_->onRelease = [this](MouseButton b, int x, int y, int w, int h) {
        Guarded([&](GameWindow& f) { f.BoardRelease(b, x, y, w, h); });
    };
    boardView_->onKey = [this](CursorKey key) { Guarded([&](GameWindow& f) { f.BoardKey(key); }); };
    boardView_->onAreaChanged = [this] { ScheduleScaleUpdate(); };

    playbackTimer_.setObjectName("playbackTimer");
    connect(&playbackTimer_, &QTimer::timeout, this, [this] {
        // A tick never runs inside another handler (a modal box or the
        // progress window may run the event loop meanwhile).
        if (InHandler()) return;
        Handle([](GameWindow& f) { f.OnPlaybackTick(); });
    });

    clockTimer_.setObjectName("clockTimer");
    // Four times a second: the shown second never lags far behind the clock.
    clockTimer_.setInterval(250);
    connect(&clockTimer_, &QTimer::timeout, this, [this] {
        if (InHandler()) return;
        Handle([](GameWindow& f) { f.OnClockTick(); });
    });
}

MainWindow::~MainWindow() = default;

// The version and game-over dialogs are built the first time they are
// wanted: a start shows neither, and their captions would be measured in
// fonts the first frame does not use.
AboutWindow* MainWindow::About() {
    if (!aboutWindow_) {
        aboutWindow_ = std::make_unique<AboutWindow>(this);
        connect(aboutWindow_->okButton, &QPushButton::clicked, this, [this] { Handle([](GameWindow& f) { f.OnAboutOk(); }); });
    }
    return aboutWindow_.get();
}

GameOverWindow* MainWindow::GameOver() {
    if (!gameOverWindow_) {
        gameOverWindow_ = std::make_unique<GameOverWindow>(this);
        GameOverWindow* d = gameOverWindow_.get();
        connect(d->tryAgainButton, &QPushButton::clicked, this, [this] { Handle([](GameWindow& f) { f.OnTryAgain(); }); });
        connect(d->newGameButton, &QPushButton::clicked, this, [this] { Handle([](GameWindow& f) { f.OnGameOverNewGame(); }); });
        connect(d->backButton, &QPushButton::clicked, this, [this] { Handle([](GameWindow& f) { f.OnGameOverBack(); }); });
        connect(d->quitButton, &QPushButton::clicked, this, [this] { Handle([](GameWindow& f) { f.OnGameOverQuit(); }); });
        connect(d->backToWinnableButton, &QPushButton::clicked, this,
                [this] { Handle([](GameWindow& f) { f.OnGameOverBackToWinnable(); }); });
        // It stands where the player last left it.
        if (gameWindow_) d->move(gameWindow_->GameOverDialog().place.left, gameWindow_->GameOverDialog().place.top);
    }
    return gameOverWindow_.get();
}

QAction* MainWindow::MakeAction(Control control, const QString& text, const QString& hint) {
    auto* a = new QAction(text, this);
    a->setObjectName(ControlName(control));
    a->setToolTip(hint);
    a->setIconVisibleInMenu(false);
    // GameWindow refuses a command whose control or window is disabled.
    connect(a, &QAction::triggered, this, [this, control] { Command(control); });
    return a;
}

QToolButton* MainWindow::ButtonFor(Control c) const {
    return buttons_[int(c)];
}

void MainWindow::OpenMenuBar() {
    if (!InputEnabled() || menuBar()->actions().isEmpty()) return;
    menuBar()->setActiveAction(menuBar()->actions().first());
}

bool MainWindow::InputEnabled() const { return centralWidget()->isEnabled() && menuBar()->isEnabled(); }

QWidget* MainWindow::TopDialog() const {
    QWidget* shown = nullptr;
    for (FixedDialog* d : findChildren<FixedDialog*>(Qt::FindDirectChildrenOnly)) {
        if (!d->isVisible()) continue;
        if (d->isActiveWindow()) return d;
        shown = d;
    }
    return shown;
}

void MainWindow::Detach() {
    playbackTimer_.stop();
    clockTimer_.stop();
    gameWindow_ = nullptr;
}

void MainWindow::Guarded(const std::function<void(GameWindow&)>& call) {
    if (!gameWindow_) return;
    ++handlerDepth_;
    call(*gameWindow_);
    --handlerDepth_;
    if (gameWindow_) Sync();
    if (handlerDepth_ == 0 && !heldJudging_.empty()) {
        const auto held = std::exchange(heldJudging_, {});
        for (const JudgingReport& r : held) DeliverJudging(r);
    }
    if (handlerDepth_ == 0 && !heldVerdicts_.empty()) {
        const auto held = std::exchange(heldVerdicts_, {});
        for (auto [id, verdict] : held) DeliverVerdict(id, verdict);
    }
}

void MainWindow::DeliverVerdict(std::uint64_t positionId, SolveVerdict verdict) {
    if (!gameWindow_) return;
    if (InHandler()) {
        heldVerdicts_.emplace_back(positionId, verdict);
        return;
    }
    Handle([&](GameWindow& f) { f.OnVerdict(positionId, verdict); });
}

void MainWindow::DeliverJudging(const JudgingReport& report) {
    if (!gameWindow_) return;
    if (InHandler()) {
        heldJudging_.push_back(report);
        return;
    }
    Handle([&](GameWindow& f) { f.OnBoardJudging(report); });
    if (boardChooser_ && boardChooser_->isVisible() && gameWindow_) boardChooser_->ShowNotes(*gameWindow_);
}

void MainWindow::Handle(const std::function<void(GameWindow&)>& handler) {
    Guarded([&](GameWindow& f) { f.Run([&] { handler(f); }); });
}

void MainWindow::Command(Control control) {
    Guarded([control](GameWindow& f) { f.Invoke(control); });
}

bool MainWindow::event(QEvent* event) {
    // The window manager frames and places the window some time after it is
    // shown, and tells its decorations only then: each move or resize of
    // those first moments checks the place again, frame included.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && placing_.isValid() &&
        placing_.elapsed() < PlacingMs && !placeCheckPending_) {
        placeCheckPending_ = true;
        QTimer::singleShot(0, this, [this] {
            placeCheckPending_ = false;
            KeepOnScreen();
        });
    }
    if (event->type() == QEvent::WindowActivate) {
        // A click on this window while a dialog or box is up above it: the
        // keys belong to that one, so it takes the focus back.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != this && modal->isVisible())
            QTimer::singleShot(0, modal, [modal] { modal->activateWindow(); });
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!gameWindow_ || quitting_) {
        event->accept();
        return;
    }
    StorePlaces();
    bool closes = false;
    Handle([&](GameWindow& f) { closes = f.OnCloseRequest(); });
    if (!closes) {
        event->ignore();
        return;
    }
    quitting_ = true;
    playbackTimer_.stop();
    clockTimer_.stop();
    if (aboutWindow_) aboutWindow_->hide();
    if (gameOverWindow_) gameOverWindow_->hide();
    for (DialogMirror* m : mirrors_) m->HideForQuit();
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::ReportSeen() {
    if (!gameWindow_ || quitting_) return;
    const bool minimised = isMinimized();
    const bool seen = isVisible() && !minimised;
    // Also while a modal box runs its own loop: the clock must hear of it.
    ++handlerDepth_;
    gameWindow_->Run([&] {
        if (minimised) gameWindow_->OnMinimised();
        gameWindow_->OnWindowSeen(seen);
    });
    --handlerDepth_;
    Sync();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) ReportSeen();
}


void MainWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    ReportSeen();
}

} // namespace kobanu
