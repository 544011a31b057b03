/*
 * Builds the main game window, a tool button panel and menu bar above the board view, and keeps it
 * a mirror of TForm1's ui state. Every input (board press or release, timer tick, button or menu
 * action, a small dialog's button) goes through Guarded, which counts the handler depth, runs the
 * call on the attached TForm1 and then runs Sync. Sync copies enabled flags, checks, captions,
 * colour and timer state into the widgets and opens or hides the dialogs. Before Attach and after
 * Detach, input and Sync do nothing. A tool button and its menu entry share one QAction.
 */
#include "platform/qt/main_window.h"
#include "platform/qt/qt_text_painter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/qt/small_dialogs.h"
#include "shell/form1.h"

namespace kobanu {

namespace {

bool EnvFlag(const char* name) {
    const char* v = std::getenv(name);
    // A flag is on when the variable is set, not empty and not exactly "0"; so "1" or "yes" turn
    // it on.
    return v && *v && std::string(v) != "0";
}

QColor FromBbggrr(std::uint32_t c) {
    // Red is in the lowest byte, green in the next and blue in the third; the top byte is ignored.
    // For example, 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Places of the tool buttons along Panel1; the gaps between groups are part
// of the look.
struct ToolButtonDef {
    Ctl control;
    int left;
    const char* hint;
    const char* icon;       // base name under assets/icons
    bool disabledImage;     // a drawn image for the disabled look
};
// Eleven buttons; each is stored by its Ctl index, so the table order only sets the building
// order.
constexpr ToolButtonDef ToolButtons[] = {
    {Ctl::NewButton, 8, "ゲームの選択", "new", false},
    {Ctl::PrevButton, 32, "牌を１つ戻す", "prev", true},
    {Ctl::RestartButton, 56, "最初からやり直す", "restart", true},
    {Ctl::HintButton, 96, "ヒント", "hint", false},
    {Ctl::AssistButton, 120, "ちょっとお助け", "assist", true},
    {Ctl::PlayButton, 160, "PLAY", "play", true},
    {Ctl::StepButton, 184, "Step", "step", true},
    {Ctl::StopButton, 208, "Stop/Pause", "stop", true},
    {Ctl::RecButton, 232, "REC", "rec", true},
    {Ctl::LevelButton, 272, "設定", "settings", false},
    {Ctl::CancelButton, 296, "選択のキャンセル", "cancel", false},
};
// Buttons are 25 pixels square with a 21 pixel icon, as tall as the 25 pixel panel.
constexpr int ToolButtonSize = 25;
constexpr int ToolIconSize = 21;
constexpr int PanelHeight = 25;

// A tool button and a menu entry that run the same handler are one action.
constexpr std::pair<Ctl, Ctl> SharedControls[] = {
    {Ctl::NewButton, Ctl::P_newgame}, {Ctl::PrevButton, Ctl::P_back},
    {Ctl::RestartButton, Ctl::P_restart}, {Ctl::HintButton, Ctl::P_hint},
    {Ctl::LevelButton, Ctl::P_set},   {Ctl::RecButton, Ctl::REC1},
    {Ctl::PlayButton, Ctl::PLAY1},    {Ctl::StepButton, Ctl::Step1},
    {Ctl::StopButton, Ctl::STOP1},
};

// A stand-in picture for an icon file that is missing: the first letter of
// the hint on a plain square, so the button stays usable.
QPixmap FallbackPixmap(const QString& hint, bool disabled) {
    // Draws a frame one pixel in from the edge and the hint's first character centred on a
    // transparent ground; gray is used for the disabled look.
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
    // Icons are PNG files at assetDir/icons/<name>.png; the path is turned into a QString with the
    // platform's file name decoding.
    const auto file = [&](const std::string& name) {
        return QFile::decodeName((std::filesystem::path(assetDir) / "icons" / (name + ".png")).c_str());
    };
    const auto load = [&](const std::string& name, QPixmap& out) {
        // A failed load or an empty image counts as missing.
        return out.load(file(name)) && !out.isNull();
    };
    const QString hint = QString::fromUtf8(def.hint);
    QIcon icon;
    QPixmap pm;
    const std::string base = def.icon;
    // The assist action is checkable, so it gets separate up and down pictures for the Off and On
    // states; a disabled picture, if the file exists, serves both states, and otherwise Qt derives
    // the disabled look.
    if (def.control == Ctl::AssistButton) {
        icon.addPixmap(load("assist_up", pm) ? pm : FallbackPixmap(hint, false), QIcon::Normal, QIcon::Off);
        icon.addPixmap(load("assist_down", pm) ? pm : FallbackPixmap(hint, false), QIcon::Normal, QIcon::On);
        if (load("assist_disabled", pm)) {
            icon.addPixmap(pm, QIcon::Disabled, QIcon::Off);
            icon.addPixmap(pm, QIcon::Disabled, QIcon::On);
        }
        return icon;
    }
    // Other buttons get one normal picture; a disabled picture is loaded only where the table asks
    // for one, and otherwise Qt greys out the normal one.
    icon.addPixmap(load(base, pm) ? pm : FallbackPixmap(hint, false), QIcon::Normal);
    if (def.disabledImage && load(base + "_disabled", pm)) icon.addPixmap(pm, QIcon::Disabled);
    return icon;
}

MouseButton ToButton(Qt::MouseButton b, bool& known) {
    // known tells whether the button is one of the three the board handles; for any other, Left is
    // returned only to have a value, and both callers then drop the event.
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
    setObjectName("Vimg");
    // The view paints every pixel itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardView::SetPicture(const Picture& picture) {
    // Unlike PictureView, the board converts and repaints on every call, with no check for an
    // unchanged picture.
    CopyToImage(picture, image_);
    update();
}

void BoardView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Before the first picture the window colour fills the view, since the opaque-paint attribute
    // leaves nothing else underneath.
    if (image_.isNull())
        p.fillRect(rect(), palette().window());
    else
        p.drawImage(rect(), image_);
    // With KOBANU_DEBUG_GEOMETRY on, the view's rectangle in screen coordinates goes to stderr,
    // but only when it differs from the last one printed.
    if (EnvFlag("KOBANU_DEBUG_GEOMETRY")) {
        const QRect g(mapToGlobal(QPoint(0, 0)), size());
        if (g != lastReported_) {
            lastReported_ = g;
            std::fprintf(stderr, "KOBANU_GEOMETRY vimg %d %d %d %d\n", g.x(), g.y(), g.width(), g.height());
            std::fflush(stderr);
        }
    }
    // onFirstFrame runs once, after the first paint that has a picture; it is moved out and
    // cleared before the call, so the callback can set a new one or repaint without running twice.
    if (onFirstFrame && !image_.isNull()) {
        auto f = std::move(onFirstFrame);
        onFirstFrame = nullptr;
        f();
    }
}

void BoardView::mousePressEvent(QMouseEvent* e) {
    bool known;
    const MouseButton b = ToButton(e->button(), known);
    // The view's current size is passed with the point so the receiver can scale it to the board.
    if (known && onPress) onPress(b, int(e->position().x()), int(e->position().y()), width(), height());
}

void BoardView::mouseReleaseEvent(QMouseEvent* e) {
    bool known;
    const MouseButton b = ToButton(e->button(), known);
    if (known && onRelease) onRelease(b, int(e->position().x()), int(e->position().y()), width(), height());
}

// The second press of a quick double click is still a press on the board:
// selecting a tile and confirming it are often done that fast.
void BoardView::mouseDoubleClickEvent(QMouseEvent* e) {
    // No release is added here, because Qt still sends the release of the second click.
    mousePressEvent(e);
}

// ---------------------------------------------------------------- MainWindow

MainWindow::MainWindow(std::string assetDir) : assetDir_(std::move(assetDir)) {
    setObjectName("Form1");
    setWindowTitle("Form1");
    debugState_ = EnvFlag("KOBANU_DEBUG_STATE");
    auto* central = new QWidget(this);
    central->setObjectName("ClientArea");
    central->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    panel_ = new QWidget(central);
    panel_->setObjectName("Panel1");
    // Panel1 is a fixed strip in the button colour; the board view takes the remaining height
    // through its stretch factor of 1.
    panel_->setFixedHeight(PanelHeight);
    panel_->setAutoFillBackground(true);
    QPalette pp = panel_->palette();
    pp.setColor(QPalette::Window, pp.color(QPalette::Button));
    panel_->setPalette(pp);
    vimg_ = new BoardView(central);
    layout->addWidget(panel_);
    layout->addWidget(vimg_, 1);
    setCentralWidget(central);

    // The tool bar comes first: BuildMenus reuses the tool buttons' actions from actions_.
    BuildToolBar();
    BuildMenus();

    // Board input goes through Guarded directly, not Handle, so it is not wrapped in TForm1::Run.
    vimg_->onPress = [this](MouseButton b, int x, int y, int w, int h) {
        Guarded([&](TForm1& f) { f.BoardPress(b, x, y, w, h); });
    };
    vimg_->onRelease = [this](MouseButton b, int x, int y, int w, int h) {
        Guarded([&](TForm1& f) { f.BoardRelease(b, x, y, w, h); });
    };

    timer_.setObjectName("Timer1");
    connect(&timer_, &QTimer::timeout, this, [this] {
        // A tick never runs inside another handler (a modal box or the
        // progress window may run the event loop meanwhile).
        if (InHandler()) return;
        Handle([](TForm1& f) { f.Timer1Timer(); });
    });

    // The version and game-end dialogs are owned here; their buttons reach TForm1 through Handle,
    // like any other input.
    form3_ = std::make_unique<TForm3Window>();
    form4_ = std::make_unique<TForm4Window>();
    connect(form3_->Button1, &QPushButton::clicked, this, [this] { Handle([](TForm1& f) { f.Form3Button1Click(); }); });
    connect(form4_->AgnButton, &QPushButton::clicked, this, [this] { Handle([](TForm1& f) { f.Form4AgnButtonClick(); }); });
    connect(form4_->NewButton, &QPushButton::clicked, this, [this] { Handle([](TForm1& f) { f.Form4NewButtonClick(); }); });
    connect(form4_->RetButton, &QPushButton::clicked, this, [this] { Handle([](TForm1& f) { f.Form4RetButtonClick(); }); });
    connect(form4_->EndButton, &QPushButton::clicked, this, [this] { Handle([](TForm1& f) { f.Form4EndButtonClick(); }); });
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::MakeAction(Ctl control, const QString& text, const QString& hint) {
    auto* a = new QAction(text, this);
    // The action carries the control's name, and the tool button gets the same name below.
    a->setObjectName(ControlName(control));
    a->setToolTip(hint);
    a->setIconVisibleInMenu(false);
    // TForm1 refuses a command whose control or window is disabled.
    connect(a, &QAction::triggered, this, [this, control] { Command(control); });
    return a;
}

void MainWindow::BuildToolBar() {
    for (const ToolButtonDef& def : ToolButtons) {
        const QString hint = QString::fromUtf8(def.hint);
        QAction* a = MakeAction(def.control, hint, hint);
        // The assist button stays down until the next click; TForm1 keeps
        // that state and Sync shows it.
        if (def.control == Ctl::AssistButton) a->setCheckable(true);
        a->setIcon(ButtonIcon(assetDir_, def));
        // actions_ and buttons_ are indexed by the Ctl value.
        actions_[int(def.control)] = a;
        auto* b = new QToolButton(panel_);
        b->setObjectName(ControlName(def.control));
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        b->setIconSize(QSize(ToolIconSize, ToolIconSize));
        b->setGeometry(def.left, 0, ToolButtonSize, ToolButtonSize);
        // Tool buttons take no keyboard focus, so a click leaves the focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        buttons_[int(def.control)] = b;
    }
    label1_ = new QLabel(panel_);
    label1_->setObjectName("Label1");
    QFont f = label1_->font();
    f.setPixelSize(13);
    label1_->setFont(f);
    label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // This starting text shows until the first Sync writes TForm1's label1.
    label1_->setText(QStringLiteral("0 /144  "));
    // Label1 takes the room right of the last button and keeps to the right edge.
    struct Pin : QObject {
        QLabel* label;
        explicit Pin(QLabel* l) : QObject(l), label(l) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Resize) {
                auto* w = static_cast<QWidget*>(o);
                // Label1 starts at x 330, past the last button (296 + 25); its width is what is
                // left less a 4 pixel margin, never below 0. A panel 500 wide gives 166.
                const int left = 330;
                label->setGeometry(left, 0, std::max(0, w->width() - left - 4), w->height());
            }
            // Returning false lets the panel handle its resize as usual.
            return false;
        }
    };
    // The label owns the filter, so the filter lives as long as the label.
    panel_->installEventFilter(new Pin(label1_));
}

void MainWindow::BuildMenus() {
    // shared renames an existing tool button action, gives it a shortcut and stores it under the
    // menu control too, so both Ctl entries point to one action.
    const auto shared = [this](Ctl menu, Ctl button, const char* caption, QKeySequence key) {
        QAction* a = actions_[int(button)];
        a->setText(QString::fromUtf8(caption));
        a->setShortcut(key);
        actions_[int(menu)] = a;
        return a;
    };
    // own makes a menu-only action with no tool tip.
    const auto own = [this](Ctl c, const char* caption, QKeySequence key) {
        QAction* a = MakeAction(c, QString::fromUtf8(caption), QString());
        a->setShortcut(key);
        actions_[int(c)] = a;
        return a;
    };
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");

    QMenu* game = bar->addMenu(QString::fromUtf8("ゲーム"));
    game->setObjectName("Game1");
    game->addAction(shared(Ctl::P_newgame, Ctl::NewButton, "新ゲーム開始", QKeySequence(Qt::CTRL | Qt::Key_N)));
    game->addAction(shared(Ctl::P_back, Ctl::PrevButton, "牌を１つ戻す", QKeySequence(Qt::CTRL | Qt::Key_B)));
    game->addAction(shared(Ctl::P_restart, Ctl::RestartButton, "最初からやり直す　　　　　",
                           QKeySequence(Qt::CTRL | Qt::Key_R)));
    game->addSeparator()->setObjectName("N6");
    game->addAction(shared(Ctl::P_hint, Ctl::HintButton, "ヒント", QKeySequence(Qt::CTRL | Qt::Key_H)));
    // The assist menu entry has its own checkable action, apart from the button's, because Sync
    // sets them from separate states (assistChecked and assistDown).
    QAction* assist = own(Ctl::P_assist, "ちょっとお助け", QKeySequence(Qt::CTRL | Qt::Key_A));
    assist->setCheckable(true);
    game->addAction(assist);
    game->addAction(shared(Ctl::P_set, Ctl::LevelButton, "設定", QKeySequence()));
    game->addSeparator()->setObjectName("N10");
    game->addAction(own(Ctl::Exit1, "終了", QKeySequence(Qt::CTRL | Qt::Key_X)));

    QMenu* record = bar->addMenu(QString::fromUtf8("記録"));
    record->setObjectName("Record1");
    record->addAction(shared(Ctl::REC1, Ctl::RecButton, "REC       ", QKeySequence(Qt::CTRL | Qt::Key_W)));
    record->addAction(shared(Ctl::PLAY1, Ctl::PlayButton, "PLAY", QKeySequence(Qt::CTRL | Qt::Key_P)));
    record->addAction(shared(Ctl::Step1, Ctl::StepButton, "Step", QKeySequence(Qt::CTRL | Qt::Key_S)));
    record->addAction(shared(Ctl::STOP1, Ctl::StopButton, "STOP", QKeySequence(Qt::CTRL | Qt::Key_C)));

    QMenu* help = bar->addMenu(QString::fromUtf8("ヘルプ"));
    help->setObjectName("Help1");
    help->addAction(own(Ctl::Help2, "ヘルプ", QKeySequence(Qt::Key_F1)));
    help->addSeparator()->setObjectName("N1");
    help->addAction(own(Ctl::P_ver, "バージョン表示", QKeySequence()));
}

QToolButton* MainWindow::ButtonFor(Ctl c) const {
    return buttons_[int(c)];
}

void MainWindow::Attach(TForm1& form1) {
    form1_ = &form1;
    // The saved bounds and Form4's saved place are applied before the first Sync, so no dialog
    // opens at a default place.
    const WindowBounds& b = form1.ui.bounds;
    move(b.left, b.top);
    resize(b.width, b.height);
    form4_->move(form1.form4.place.left, form1.form4.place.top);
    // The dialogs stay above the main window on every desktop.
    for (QWidget* d : std::initializer_list<QWidget*>{form3_.get(), form4_.get()}) {
        // winId creates the native windows, so windowHandle is non-null and the transient parent
        // can be set.
        d->winId();
        winId();
        if (d->windowHandle() && windowHandle()) d->windowHandle()->setTransientParent(windowHandle());
    }
    Sync();
}

void MainWindow::Detach() {
    timer_.stop();
    form1_ = nullptr;
}

void MainWindow::Guarded(const std::function<void(TForm1&)>& call) {
    // With no TForm1 attached the input is dropped; the depth count lets InHandler see a handler
    // that runs the event loop, and Sync follows only if the handler did not detach TForm1.
    if (!form1_) return;
    ++handlerDepth_;
    call(*form1_);
    --handlerDepth_;
    if (form1_) Sync();
}

void MainWindow::Handle(const std::function<void(TForm1&)>& handler) {
    // Only Handle wraps the call in TForm1::Run; Command and board input call Guarded without it.
    Guarded([&](TForm1& f) { f.Run([&] { handler(f); }); });
}

void MainWindow::Command(Ctl control) {
    Guarded([control](TForm1& f) { f.Invoke(control); });
}

void MainWindow::Sync() {
    if (!form1_) return;
    const MainWindowState& ui = form1_->ui;
    // Each action first takes its own control's flag; the shared actions are also stored under
    // their menu index, so the pass below decides their final state.
    for (int i = 0; i < CtlCount; ++i)
        if (actions_[i]) actions_[i]->setEnabled(ui.enabled[i]);
    // A shared action is off when either of its controls is.
    for (auto [button, menu] : SharedControls)
        actions_[int(button)]->setEnabled(ui.IsEnabled(button) && ui.IsEnabled(menu));
    {
        // Blocking keeps the setChecked calls from emitting toggled, so showing the state is not
        // taken as input.
        QSignalBlocker b1(actions_[int(Ctl::AssistButton)]);
        QSignalBlocker b2(actions_[int(Ctl::P_assist)]);
        actions_[int(Ctl::AssistButton)]->setChecked(ui.assistDown);
        actions_[int(Ctl::P_assist)]->setChecked(ui.assistChecked);
    }
    const QString caption = QString::fromStdString(ui.caption);
    if (windowTitle() != caption) setWindowTitle(caption);
    const QString label = QString::fromStdString(ui.label1);
    if (label1_->text() != label) label1_->setText(label);
    vimg_->setVisible(ui.vimgVisible);
    QWidget* central = centralWidget();
    const QColor colour = FromBbggrr(ui.colour);
    // The palette is rewritten only when the colour differs.
    if (central->palette().color(QPalette::Window) != colour) {
        QPalette p = central->palette();
        p.setColor(QPalette::Window, colour);
        central->setPalette(p);
    }

    // wasEnabled is read before the change, so the window can be activated once it turns enabled
    // again, after the dialogs are synced.
    const bool wasEnabled = isEnabled();
    if (wasEnabled != ui.windowEnabled) setEnabled(ui.windowEnabled);

    const int interval = ui.timerInterval;
    // An interval of 0 or less never ticks, as the platform's timer does.
    const bool run = ui.timerRunning && interval > 0;
    // A new interval is set only when positive; with timerRunning and an interval of 0 the timer
    // stops and keeps its old interval.
    if (interval > 0 && timer_.interval() != interval) timer_.setInterval(interval);
    if (run && !timer_.isActive()) timer_.start();
    if (!run && timer_.isActive()) timer_.stop();

    SyncDialogs();
    if (!wasEnabled && ui.windowEnabled && isVisible()) activateWindow();
    if (debugState_) DebugState();
}

void MainWindow::SyncDialogs() {
    TForm1& f = *form1_;
    // Form3 is centred on the screen each time it opens, Form4 opens at its stored place; a dialog
    // that closes writes its place back, top first.
    if (f.form3.shown && !form3_->isVisible()) {
        // The version dialog always opens in the middle of the screen.
        if (QScreen* s = screen()) {
            const QRect r = s->availableGeometry();
            form3_->move(r.center().x() - form3_->width() / 2, r.center().y() - form3_->height() / 2);
        }
        form3_->show();
        form3_->raise();
        form3_->activateWindow();
        form3_->Button1->setFocus();
    } else if (!f.form3.shown && form3_->isVisible()) {
        // Form3's place is recorded, though opening does not use it.
        f.form3.place = {form3_->y(), form3_->x()};
        form3_->hide();
    }
    if (f.form4.shown && !form4_->isVisible()) {
        form4_->move(f.form4.place.left, f.form4.place.top);
        form4_->show();
        form4_->raise();
        form4_->activateWindow();
        form4_->AgnButton->setFocus();
    } else if (!f.form4.shown && form4_->isVisible()) {
        // It opens again where the player left it.
        f.form4.place = {form4_->y(), form4_->x()};
        form4_->hide();
    }
    // Each registered DialogMirror then syncs itself from the same TForm1.
    for (DialogMirror* m : mirrors_) m->Sync(f);
}

void MainWindow::StorePlaces() {
    if (!form1_) return;
    TForm1& f = *form1_;
    // The main window's bounds are stored left, top, width, height, unlike the dialogs' top-first
    // places.
    f.ui.bounds = {x(), y(), width(), height()};
    f.form3.place = {form3_->y(), form3_->x()};
    f.form4.place = {form4_->y(), form4_->x()};
    for (DialogMirror* m : mirrors_) m->StorePlace(f);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Once quitting, or with nothing attached, the close goes through without asking TForm1.
    if (!form1_ || quitting_) {
        event->accept();
        return;
    }
    // Places are stored before FormClose runs, so TForm1 holds the current ones while it decides.
    StorePlaces();
    bool closes = false;
    Handle([&](TForm1& f) { closes = f.FormClose(); });
    // FormClose returning false keeps the window open.
    if (!closes) {
        event->ignore();
        return;
    }
    // quitting_ lets any later close event pass at once; the timer stops and every dialog hides
    // before the application quits.
    quitting_ = true;
    timer_.stop();
    form3_->hide();
    form4_->hide();
    for (DialogMirror* m : mirrors_) m->HideForQuit();
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::DebugState() const {
    const TForm1& f = *form1_;
    // Written after each Sync while KOBANU_DEBUG_STATE is set; label1 and caption are printed as
    // the raw bytes of their strings.
    std::fprintf(stderr, "KOBANU_STATE game=%d removed=%d selected=%d enabled=%d label1=\"%s\" caption=\"%s\"\n",
                 int(f.GameNumber), int(f.RemovedCount), int(f.SelectionCount), int(f.ui.windowEnabled),
                 f.ui.label1.c_str(), f.ui.caption.c_str());
    std::fflush(stderr);
}

} // namespace kobanu
