#include "qt/main_window.h"
#include "qt/qt_text_painter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include "qt/small_dialogs.h"
#include "render/render_geometry.h"
#include "render/renderer.h"
#include "ui/game_window.h"

namespace kobanu {

namespace {

bool EnvFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

QColor FromBbggrr(std::uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Places of the tool buttons along the tool bar; the gaps between groups are part
// of the look.
struct ToolButtonDef {
    Control control;
    int left;
    const char* hint;
    const char* icon;       // base name under assets/icons
    bool disabledImage;     // a drawn image for the disabled look
};
constexpr ToolButtonDef ToolButtons[] = {
    {Control::NewButton, 8, "ゲームの選択", "new", false},
    {Control::UndoButton, 32, "牌を１つ戻す", "prev", true},
    {Control::RestartButton, 56, "最初からやり直す", "restart", true},
    {Control::HintButton, 96, "ヒント", "hint", false},
    {Control::AssistButton, 120, "ちょっとお助け", "assist", true},
    {Control::PlayButton, 160, "PLAY", "play", true},
    {Control::StepButton, 184, "Step", "step", true},
    {Control::StopButton, 208, "Stop/Pause", "stop", true},
    {Control::RecordButton, 232, "REC", "rec", true},
    {Control::SettingsButton, 272, "設定", "settings", false},
    {Control::CancelButton, 296, "選択のキャンセル", "cancel", false},
    {Control::BackToWinnableButton, 336, "クリア可能な局面まで戻す", "back_to_winnable", true},
};
constexpr int ToolButtonSize = 25;
constexpr int ToolIconSize = 21;
constexpr int PanelHeight = 25;

// A tool button and a menu entry that run the same handler are one action.
constexpr std::pair<Control, Control> SharedControls[] = {
    {Control::NewButton, Control::NewGameMenu}, {Control::UndoButton, Control::UndoMenu},
    {Control::RestartButton, Control::RestartMenu}, {Control::HintButton, Control::HintMenu},
    {Control::SettingsButton, Control::SettingsMenu},   {Control::RecordButton, Control::RecordMenu},
    {Control::PlayButton, Control::PlayMenu},    {Control::StepButton, Control::StepMenu},
    {Control::StopButton, Control::StopMenu}, {Control::BackToWinnableButton, Control::BackToWinnableMenu},
};

// A stand-in picture for an icon file that is missing: the first letter of
// the hint on a plain square, so the button stays usable.
QPixmap FallbackPixmap(const QString& hint, bool disabled) {
    QPixmap pm(ToolIconSize, ToolIconSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(disabled ? Qt::gray : Qt::black);
    QFont f = p.font();
    f.setPixelSize(13);
    p.setFont(f);
    p.drawRect(1, 1, ToolIconSize - 3, ToolIconSize - 3);
    p.drawText(pm.rect(), Qt::AlignCenter, hint.left(1));
    return pm;
}

QIcon ButtonIcon(const std::string& assetDir, const ToolButtonDef& def) {
    const auto file = [&](const std::string& name) {
        return QFile::decodeName((std::filesystem::path(assetDir) / "icons" / (name + ".png")).c_str());
    };
    const auto load = [&](const std::string& name, QPixmap& out) {
        return out.load(file(name)) && !out.isNull();
    };
    const QString hint = QString::fromUtf8(def.hint);
    QIcon icon;
    // Each picture at 1x, and as drawn for 2x and 3x where it is there: the
    // icon picks the one for the screen's pixels.
    const auto add = [&](const std::string& name, QIcon::Mode mode, QIcon::State state, bool fallback) {
        QPixmap pm;
        if (load(name, pm))
            icon.addPixmap(pm, mode, state);
        else if (fallback)
            icon.addPixmap(FallbackPixmap(hint, false), mode, state);
        else
            return;
        for (int k = 2; k <= 3; ++k)
            if (load(name + "@" + std::to_string(k) + "x", pm)) {
                pm.setDevicePixelRatio(k);
                icon.addPixmap(pm, mode, state);
            }
    };
    const std::string base = def.icon;
    if (def.control == Control::AssistButton) {
        add("assist_up", QIcon::Normal, QIcon::Off, true);
        add("assist_down", QIcon::Normal, QIcon::On, true);
        add("assist_disabled", QIcon::Disabled, QIcon::Off, false);
        add("assist_disabled", QIcon::Disabled, QIcon::On, false);
        return icon;
    }
    add(base, QIcon::Normal, QIcon::Off, true);
    if (def.disabledImage) add(base + "_disabled", QIcon::Disabled, QIcon::Off, false);
    return icon;
}

MouseButton ToButton(Qt::MouseButton b, bool& known) {
    known = true;
    switch (b) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: known = false; return MouseButton::Left;
    }
}

} // namespace

// ---------------------------------------------------------------- BoardView

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    setObjectName("boardView");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardView::SetPicture(const Picture& picture) {
    CopyToImage(picture, image_);
    reducedStale_ = true;
    update();
}

void BoardView::SetMarginColour(QColor colour) {
    if (colour == margin_) return;
    margin_ = colour;
    update();
}

QSize BoardView::DeviceArea() const {
    const qreal r = devicePixelRatioF();
    return QSize(int(width() * r), int(height() * r));
}

FitRect BoardView::PictureFit() const {
    const QSize area = DeviceArea();
    // The frame (622k x 504k) is never enlarged: the renderer draws it at a
    // larger scale instead. Any other picture (a player's end picture of
    // another size) fills the area.
    const int k = image_.width() / FrameWidth;
    const bool frame = k >= 1 && image_.width() == FrameWidth * k && image_.height() == FrameHeight * k;
    return FitPicture(image_.width(), image_.height(), area.width(), area.height(), !frame);
}

QRectF BoardView::PictureRect() const {
    const qreal r = devicePixelRatioF();
    const FitRect f = PictureFit();
    return QRectF(f.x / r, f.y / r, f.width / r, f.height / r);
}

void BoardView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (image_.isNull()) {
        p.fillRect(rect(), palette().window());
        return;
    }
    const FitRect f = PictureFit();
    const QRectF at = PictureRect();
    // The margin around the picture, in four bands.
    p.fillRect(QRectF(0, 0, width(), at.top()), margin_);
    p.fillRect(QRectF(0, at.bottom(), width(), height() - at.bottom()), margin_);
    p.fillRect(QRectF(0, at.top(), at.left(), at.height()), margin_);
    p.fillRect(QRectF(at.right(), at.top(), width() - at.right(), at.height()), margin_);
    QImage shown;
    if (f.width == image_.width() && f.height == image_.height()) {
        shown = image_; // pixel for pixel
    } else {
        // Reduced once per picture by averaging (a smooth enlargement for a
        // small end picture), not sampled at paint time.
        if (reducedStale_ || reduced_.size() != QSize(f.width, f.height)) {
            reduced_ = image_.scaled(f.width, f.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            reducedStale_ = false;
        }
        shown = reduced_;
    }
    shown.setDevicePixelRatio(devicePixelRatioF());
    p.drawImage(at.topLeft(), shown);
    if (EnvFlag("KOBANU_DEBUG_GEOMETRY")) {
        // Where the frame shows on the screen, for the tests that click on it.
        const QRect g(mapToGlobal(at.topLeft().toPoint()), at.size().toSize());
        if (g != lastReported_) {
            lastReported_ = g;
            std::fprintf(stderr, "KOBANU_GEOMETRY board %d %d %d %d\n", g.x(), g.y(), g.width(), g.height());
            std::fflush(stderr);
        }
    }
    if (onFirstFrame) {
        auto f = std::move(onFirstFrame);
        onFirstFrame = nullptr;
        f();
    }
}

void BoardView::resizeEvent(QResizeEvent*) {
    reducedStale_ = true;
    if (onAreaChanged) onAreaChanged();
}

void BoardView::Report(QMouseEvent* e, const std::function<void(MouseButton, int, int, int, int)>& to) {
    bool known;
    const MouseButton b = ToButton(e->button(), known);
    if (!known || !to) return;
    // The point in device pixels of the shown picture; outside it (in the
    // margin) the hit test finds the floor.
    const qreal r = devicePixelRatioF();
    const FitRect f = PictureFit();
    const int x = int(std::floor(e->position().x() * r)) - f.x;
    const int y = int(std::floor(e->position().y() * r)) - f.y;
    to(b, x, y, f.width, f.height);
}

// Keyboard play: the arrows move the cursor, Enter or the space bar is a
// left click on the tile under it, Backspace (or the menu key) a right click.
void BoardView::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    std::optional<CursorKey> key;
    if (mods == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Left: key = CursorKey::Left; break;
        case Qt::Key_Right: key = CursorKey::Right; break;
        case Qt::Key_Up: key = CursorKey::Up; break;
        case Qt::Key_Down: key = CursorKey::Down; break;
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Space: key = CursorKey::LeftClick; break;
        case Qt::Key_Backspace: case Qt::Key_Menu: key = CursorKey::RightClick; break;
        default: break;
        }
    }
    if (!key || !onKey) {
        QWidget::keyPressEvent(e);
        return;
    }
    onKey(*key);
}

void BoardView::mousePressEvent(QMouseEvent* e) { Report(e, onPress); }

void BoardView::mouseReleaseEvent(QMouseEvent* e) { Report(e, onRelease); }

// The second press of a quick double click is still a press on the board:
// selecting a tile and confirming it are often done that fast.
void BoardView::mouseDoubleClickEvent(QMouseEvent* e) {
    mousePressEvent(e);
}

// ---------------------------------------------------------------- MainWindow

MainWindow::MainWindow(std::string assetDir) : assetDir_(std::move(assetDir)) {
    setObjectName("mainWindow");
    setWindowTitle("Form1");
    debugState_ = EnvFlag("KOBANU_DEBUG_STATE");
    auto* central = new QWidget(this);
    central->setObjectName("ClientArea");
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

    aboutWindow_ = std::make_unique<AboutWindow>(this);
    gameOverWindow_ = std::make_unique<GameOverWindow>(this);
    connect(aboutWindow_->okButton, &QPushButton::clicked, this, [this] { Handle([](GameWindow& f) { f.OnAboutOk(); }); });
    connect(gameOverWindow_->tryAgainButton, &QPushButton::clicked, this, [this] { Handle([](GameWindow& f) { f.OnTryAgain(); }); });
    connect(gameOverWindow_->newGameButton, &QPushButton::clicked, this, [this] { Handle([](GameWindow& f) { f.OnGameOverNewGame(); }); });
    connect(gameOverWindow_->backButton, &QPushButton::clicked, this, [this] { Handle([](GameWindow& f) { f.OnGameOverBack(); }); });
    connect(gameOverWindow_->quitButton, &QPushButton::clicked, this, [this] { Handle([](GameWindow& f) { f.OnGameOverQuit(); }); });
    connect(gameOverWindow_->backToWinnableButton, &QPushButton::clicked, this,
            [this] { Handle([](GameWindow& f) { f.OnGameOverBackToWinnable(); }); });
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::MakeAction(Control control, const QString& text, const QString& hint) {
    auto* a = new QAction(text, this);
    a->setObjectName(ControlName(control));
    a->setToolTip(hint);
    a->setIconVisibleInMenu(false);
    // GameWindow refuses a command whose control or window is disabled.
    connect(a, &QAction::triggered, this, [this, control] { Command(control); });
    return a;
}

void MainWindow::BuildToolBar() {
    for (const ToolButtonDef& def : ToolButtons) {
        const QString hint = QString::fromUtf8(def.hint);
        QAction* a = MakeAction(def.control, hint, hint);
        // The assist button stays down until the next click; GameWindow keeps
        // that state and Sync shows it.
        if (def.control == Control::AssistButton) a->setCheckable(true);
        a->setIcon(ButtonIcon(assetDir_, def));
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

void MainWindow::PlaceToolBarLabels() {
    // The level label from the last button on; the clock, when shown, at the
    // right edge after it.
    const int left = 366, right = toolBar_->width() - 4, clockWidth = 64;
    const int h = toolBar_->height();
    const bool clock = !clockLabel_->isHidden();
    const int levelRight = clock ? right - clockWidth : right;
    levelLabel_->setGeometry(left, 0, std::max(0, levelRight - left), h);
    clockLabel_->setGeometry(levelRight, 0, clockWidth, h);
    PlaceVerdictMark();
}

void MainWindow::PlaceVerdictMark() {
    const QRect level = levelLabel_->geometry();
    const int textWidth = levelLabel_->fontMetrics().horizontalAdvance(levelLabel_->text());
    const int right = std::max(level.left(), level.right() - textWidth - 10);
    // Beside a long level name and the clock the words do not fit: the mark
    // alone (○ or ×) then, and the words in its tool tip.
    const QFontMetrics metrics = verdictLabel_->fontMetrics();
    const QString shown =
        metrics.horizontalAdvance(verdictText_) + 4 <= right - level.left() ? verdictText_ : verdictText_.left(1);
    if (verdictLabel_->text() != shown) verdictLabel_->setText(shown);
    const int width = metrics.horizontalAdvance(shown) + 4;
    const int left = std::max(level.left(), right - width);
    verdictLabel_->setGeometry(left, level.top(), std::max(0, right - left), level.height());
}

void MainWindow::SyncVerdictMark() {
    const VerdictMarkState& m = gameWindow_->Ui().verdict;
    verdictText_ = QString::fromStdString(m.text);
    const QString tip = m.toolTip.empty() ? verdictText_ : QString::fromStdString(m.toolTip);
    if (verdictLabel_->toolTip() != tip) verdictLabel_->setToolTip(tip);
    // Red while alarmed; greyed with the rest of the window while a dialog is up.
    QPalette p = toolBar_->palette();
    if (m.alarm) {
        p.setColor(QPalette::Active, QPalette::WindowText, Qt::red);
        p.setColor(QPalette::Inactive, QPalette::WindowText, Qt::red);
    }
    if (verdictLabel_->palette() != p) verdictLabel_->setPalette(p);
    verdictLabel_->setVisible(m.visible && !m.text.empty());
    if (m.text.empty()) verdictLabel_->clear();
    PlaceVerdictMark();
    // A removal that lost the game is said once, without a box: the tip
    // shows by itself below the mark for a few seconds, and goes at once when
    // the position can be cleared again.
    if (m.alarmCount != alarmsShown_) {
        alarmsShown_ = m.alarmCount;
        if (m.alarm && m.visible && verdictLabel_->isVisible()) {
            QToolTip::showText(verdictLabel_->mapToGlobal(QPoint(0, verdictLabel_->height())), tip, verdictLabel_, {},
                               8000);
            alarmTipShown_ = true;
        }
    }
    if (alarmTipShown_ && !m.alarm) {
        alarmTipShown_ = false;
        QToolTip::hideText();
    }
}

void MainWindow::BuildMenus() {
    const auto shared = [this](Control menu, Control button, const char* caption, QKeySequence key) {
        QAction* a = actions_[int(button)];
        a->setText(QString::fromUtf8(caption));
        a->setShortcut(key);
        actions_[int(menu)] = a;
        return a;
    };
    const auto own = [this](Control c, const char* caption, QKeySequence key) {
        QAction* a = MakeAction(c, QString::fromUtf8(caption), QString());
        a->setShortcut(key);
        actions_[int(c)] = a;
        return a;
    };
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    auto* menuKey = new QAction(this);
    menuKey->setObjectName("menuKey");
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] { OpenMenuBar(); });

    // Alt and the letter in brackets open a menu, as Japanese menus mark it.
    QMenu* game = bar->addMenu(QString::fromUtf8("ゲーム(&G)"));
    game->setObjectName("Game1");
    game->addAction(shared(Control::NewGameMenu, Control::NewButton, "新ゲーム開始", QKeySequence(Qt::CTRL | Qt::Key_N)));
    game->addAction(shared(Control::UndoMenu, Control::UndoButton, "牌を１つ戻す", QKeySequence(Qt::CTRL | Qt::Key_B)));
    game->addAction(shared(Control::BackToWinnableMenu, Control::BackToWinnableButton, "クリア可能な局面まで戻す",
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)));
    game->addAction(shared(Control::RestartMenu, Control::RestartButton, "最初からやり直す　　　　　",
                           QKeySequence(Qt::CTRL | Qt::Key_R)));
    game->addSeparator()->setObjectName("N6");
    game->addAction(shared(Control::HintMenu, Control::HintButton, "ヒント", QKeySequence(Qt::CTRL | Qt::Key_H)));
    game->addAction(own(Control::SafeHintMenu, "安全なヒント", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)));
    QAction* assist = own(Control::AssistMenu, "ちょっとお助け", QKeySequence(Qt::CTRL | Qt::Key_A));
    assist->setCheckable(true);
    game->addAction(assist);
    game->addAction(own(Control::DemoMenu, "デモ（解き方を見る）", QKeySequence(Qt::CTRL | Qt::Key_D)));
    game->addAction(shared(Control::SettingsMenu, Control::SettingsButton, "設定", QKeySequence()));
    game->addAction(own(Control::StatisticsMenu, "統計", QKeySequence()));
    game->addSeparator()->setObjectName("N10");
    game->addAction(own(Control::ExitMenu, "終了", QKeySequence(Qt::CTRL | Qt::Key_X)));

    QMenu* record = bar->addMenu(QString::fromUtf8("記録(&R)"));
    record->setObjectName("Record1");
    record->addAction(shared(Control::RecordMenu, Control::RecordButton, "REC       ", QKeySequence(Qt::CTRL | Qt::Key_W)));
    record->addAction(shared(Control::PlayMenu, Control::PlayButton, "PLAY", QKeySequence(Qt::CTRL | Qt::Key_P)));
    record->addAction(shared(Control::StepMenu, Control::StepButton, "Step", QKeySequence(Qt::CTRL | Qt::Key_S)));
    record->addAction(shared(Control::StopMenu, Control::StopButton, "STOP", QKeySequence(Qt::CTRL | Qt::Key_C)));

    QMenu* help = bar->addMenu(QString::fromUtf8("ヘルプ(&H)"));
    help->setObjectName("Help1");
    help->addAction(own(Control::HelpMenu, "ヘルプ", QKeySequence(Qt::Key_F1)));
    help->addSeparator()->setObjectName("N1");
    help->addAction(own(Control::AboutMenu, "バージョン表示", QKeySequence()));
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

void MainWindow::Attach(GameWindow& gameWindow) {
    gameWindow_ = &gameWindow;
    const WindowBounds& stored = gameWindow.Ui().bounds;
    const WindowGeometry g = Geometry(QRect(stored.left, stored.top, stored.width, stored.height));
    setMinimumSize(MinimumWindowWidth(g), MinimumWindowHeight(g));
    const WindowBounds b = PlaceOnScreen(stored, g);
    openAtDefaultSize_ = IsDesignedDefaultSize(gameWindow.Ui().bounds);
    move(b.left, b.top);
    resize(b.width, b.height);
    gameOverWindow_->move(gameWindow.GameOverDialog().place.left, gameWindow.GameOverDialog().place.top);
    boardView_->setFocus();
    Sync();
}

WindowGeometry MainWindow::Geometry(QRect where) const {
    WindowGeometry g;
    // The chrome is what the window has besides its board area: the menu bar
    // and the tool bar above it.
    g.chromeWidth = 0;
    g.chromeHeight = menuBar()->sizeHint().height() + PanelHeight;
    if (isVisible() && boardView_->isVisible()) {
        g.chromeWidth = width() - boardView_->width();
        g.chromeHeight = height() - boardView_->height();
    }
    g.frameWidth = frameGeometry().width() - width();
    g.frameHeight = frameGeometry().height() - height();
    QScreen* s = QGuiApplication::screenAt((where.isNull() ? geometry() : where).center());
    if (!s) s = screen();
    if (!s) s = QGuiApplication::primaryScreen();
    if (s) {
        const QRect a = s->availableGeometry();
        g.available = {a.x(), a.y(), a.width(), a.height()};
    }
    return g;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    ReportSeen();
    if (auto* w = windowHandle(); w && !screenWatched_) {
        // Another screen may have another device pixel ratio.
        connect(w, &QWindow::screenChanged, this, [this] { ScheduleScaleUpdate(); });
        screenWatched_ = true;
    }
    // At the default size the board area is the frame's exactly: the menu
    // bar's true height is known only now that the window is laid out.
    if (openAtDefaultSize_) {
        openAtDefaultSize_ = false;
        if (layout()) layout()->activate();
        const QSize extra = QSize(FrameWidth, FrameHeight) - boardView_->size();
        if (!extra.isNull()) resize(size() + extra);
    }
    // The decorations are known once the window manager has framed the window.
    QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
    QTimer::singleShot(300, this, [this] { KeepOnScreen(); });
    ScheduleScaleUpdate();
}

void MainWindow::KeepOnScreen() {
    if (!gameWindow_ || !isVisible() || isMaximized() || isFullScreen()) return;
    const WindowGeometry g = Geometry();
    const WindowBounds b = {x(), y(), width(), height()};
    setMinimumSize(MinimumWindowWidth(g), MinimumWindowHeight(g));
    const WindowBounds placed = PlaceOnScreen(b, g);
    if (placed.left != x() || placed.top != y()) move(placed.left, placed.top);
    if (placed.width != width() || placed.height != height()) resize(placed.width, placed.height);
}

void MainWindow::ScheduleScaleUpdate() {
    if (scaleUpdatePending_) return;
    scaleUpdatePending_ = true;
    QTimer::singleShot(0, this, [this] { UpdateScale(); });
}

void MainWindow::UpdateScale() {
    scaleUpdatePending_ = false;
    if (!gameWindow_) return;
    // A handler may be drawing (a modal box runs the event loop): later.
    if (InHandler()) {
        QTimer::singleShot(50, this, [this] { ScheduleScaleUpdate(); });
        return;
    }
    const QSize area = boardView_->DeviceArea();
    if (area.isEmpty()) return;
    gameWindow_->SetScale(ScaleForArea(area.width(), area.height()));
    const std::uint32_t c = gameWindow_->GetRenderer().FloorColour();
    boardView_->SetMarginColour(QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)));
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

void MainWindow::Handle(const std::function<void(GameWindow&)>& handler) {
    Guarded([&](GameWindow& f) { f.Run([&] { handler(f); }); });
}

void MainWindow::Command(Control control) {
    Guarded([control](GameWindow& f) { f.Invoke(control); });
}

void MainWindow::Sync() {
    if (!gameWindow_) return;
    const MainWindowState& ui = gameWindow_->Ui();
    for (int i = 0; i < ControlCount; ++i)
        if (actions_[i]) actions_[i]->setEnabled(ui.enabled[i]);
    // A shared action is off when either of its controls is.
    for (auto [button, menu] : SharedControls)
        actions_[int(button)]->setEnabled(ui.IsEnabled(button) && ui.IsEnabled(menu));
    {
        QSignalBlocker b1(actions_[int(Control::AssistButton)]);
        QSignalBlocker b2(actions_[int(Control::AssistMenu)]);
        actions_[int(Control::AssistButton)]->setChecked(ui.assistDown);
        actions_[int(Control::AssistMenu)]->setChecked(ui.assistChecked);
    }
    const QString caption = QString::fromStdString(ui.caption);
    if (windowTitle() != caption) setWindowTitle(caption);
    const QString label = QString::fromStdString(ui.levelText);
    if (levelLabel_->text() != label) levelLabel_->setText(label);
    const QString clock = QString::fromStdString(ui.clockText);
    if (clockLabel_->text() != clock) clockLabel_->setText(clock);
    if (clockLabel_->isHidden() == ui.clockVisible) {
        clockLabel_->setVisible(ui.clockVisible);
        PlaceToolBarLabels();
    }
    if (ui.clockTicking && !clockTimer_.isActive()) clockTimer_.start();
    if (!ui.clockTicking && clockTimer_.isActive()) clockTimer_.stop();
    SyncVerdictMark();
    boardView_->setVisible(ui.boardVisible);
    QWidget* central = centralWidget();
    const QColor colour = FromBbggrr(ui.colour);
    if (central->palette().color(QPalette::Window) != colour) {
        QPalette p = central->palette();
        p.setColor(QPalette::Window, colour);
        central->setPalette(p);
    }

    const bool wasEnabled = InputEnabled();
    if (wasEnabled != ui.windowEnabled) {
        centralWidget()->setEnabled(ui.windowEnabled);
        menuBar()->setEnabled(ui.windowEnabled);
    }

    const int interval = ui.timerInterval;
    // An interval of 0 or less never ticks, as the platform's timer does.
    const bool run = ui.timerRunning && interval > 0;
    if (interval > 0 && playbackTimer_.interval() != interval) playbackTimer_.setInterval(interval);
    if (run && !playbackTimer_.isActive()) playbackTimer_.start();
    if (!run && playbackTimer_.isActive()) playbackTimer_.stop();

    SyncDialogs();
    if (!wasEnabled && ui.windowEnabled && isVisible() && !TopDialog()) {
        // The dialog has gone: the keys go to the board again.
        activateWindow();
        boardView_->setFocus();
    }
    if (debugState_) DebugState();
}

void MainWindow::SyncDialogs() {
    GameWindow& f = *gameWindow_;
    if (f.AboutDialog().shown && !aboutWindow_->isVisible()) {
        // The version dialog always opens in the middle of the screen.
        if (QScreen* s = screen()) {
            const QRect r = s->availableGeometry();
            aboutWindow_->move(r.center().x() - aboutWindow_->width() / 2, r.center().y() - aboutWindow_->height() / 2);
        }
        aboutWindow_->show();
        aboutWindow_->raise();
        aboutWindow_->activateWindow();
        aboutWindow_->okButton->setFocus();
    } else if (!f.AboutDialog().shown && aboutWindow_->isVisible()) {
        f.SetAboutPlace({aboutWindow_->y(), aboutWindow_->x()});
        aboutWindow_->hide();
    }
    if (f.GameOverDialog().shown && !gameOverWindow_->isVisible()) {
        gameOverWindow_->move(f.GameOverDialog().place.left, f.GameOverDialog().place.top);
        gameOverWindow_->show();
        gameOverWindow_->raise();
        gameOverWindow_->activateWindow();
        gameOverWindow_->tryAgainButton->setFocus();
    } else if (!f.GameOverDialog().shown && gameOverWindow_->isVisible()) {
        // It opens again where the player left it.
        f.SetGameOverPlace({gameOverWindow_->y(), gameOverWindow_->x()});
        gameOverWindow_->hide();
    }
    for (DialogMirror* m : mirrors_) m->Sync(f);
}

void MainWindow::StorePlaces() {
    if (!gameWindow_) return;
    GameWindow& f = *gameWindow_;
    f.SetWindowBounds({x(), y(), width(), height()});
    f.SetAboutPlace({aboutWindow_->y(), aboutWindow_->x()});
    f.SetGameOverPlace({gameOverWindow_->y(), gameOverWindow_->x()});
    for (DialogMirror* m : mirrors_) m->StorePlace(f);
}

bool MainWindow::event(QEvent* event) {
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
    aboutWindow_->hide();
    gameOverWindow_->hide();
    for (DialogMirror* m : mirrors_) m->HideForQuit();
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::ReportSeen() {
    if (!gameWindow_ || quitting_) return;
    const bool seen = isVisible() && !isMinimized();
    // Also while a modal box runs its own loop: the clock must hear of it.
    ++handlerDepth_;
    gameWindow_->Run([&] { gameWindow_->OnWindowSeen(seen); });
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

void MainWindow::DebugState() const {
    const GameWindow& f = *gameWindow_;
    std::fprintf(stderr, "KOBANU_STATE game=%d removed=%d selected=%d enabled=%d levelText=\"%s\" caption=\"%s\" clock=\"%s\" verdict=\"%s\" alarm=%d\n",
                 int(f.CurrentGame().GameNumber()), int(f.CurrentGame().RemovedCount()), int(f.CurrentGame().SelectionCount()), int(f.Ui().windowEnabled),
                 f.Ui().levelText.c_str(), f.Ui().caption.c_str(), f.Ui().clockText.c_str(), f.Ui().verdict.text.c_str(), int(f.Ui().verdict.alarm));
    std::fflush(stderr);
}

} // namespace kobanu
