// Where the main window opens and stays, and the scale its board is drawn
// at: the stored bounds, the screen, the window manager's decorations.
#include "qt/main_window.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include "qt/small_dialogs.h"
#include "qt/tool_icons.h"
#include "render/render_geometry.h"
#include "render/renderer.h"
#include "ui/game_window.h"

namespace kobanu {

void MainWindow::Attach(GameWindow& gameWindow) {
    gameWindow_ = &gameWindow;
    const WindowBounds& stored = gameWindow.Ui().bounds;
    const WindowGeometry g = Geometry(QRect(stored.left, stored.top, stored.width, stored.height));
    setMinimumSize(MinimumWindowWidth(g), MinimumWindowHeight(g));
    const WindowBounds b = PlaceOnScreen(stored, g);
    openAtDefaultSize_ = IsDesignedDefaultSize(gameWindow.Ui().bounds);
    move(b.left, b.top);
    resize(b.width, b.height);
    if (gameOverWindow_) gameOverWindow_->move(gameWindow.GameOverDialog().place.left, gameWindow.GameOverDialog().place.top);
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
    // The decorations are known once the window manager has framed the
    // window (and moves or resizes it: MainWindow::event).
    if (!placing_.isValid()) placing_.start();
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

int MainWindow::ExpectedScale() const {
    const qreal r = devicePixelRatioF();
    return ScaleForArea(int(FrameWidth * r), int(FrameHeight * r));
}

void MainWindow::ScheduleScaleUpdate() {
    if (scaleUpdatePending_) return;
    scaleUpdatePending_ = true;
    QTimer::singleShot(0, this, [this] { UpdateScale(); });
}

void MainWindow::UpdateScale() {
    scaleUpdatePending_ = false;
    // Another screen may want the tool buttons' pictures drawn for another scale.
    LoadToolIcons();
    if (!gameWindow_) return;
    // A handler may be drawing (a modal box runs the event loop): later.
    if (InHandler()) {
        QTimer::singleShot(50, this, [this] { ScheduleScaleUpdate(); });
        return;
    }
    const QSize area = boardView_->DeviceArea();
    if (area.isEmpty()) return;
    const Renderer& renderer = gameWindow_->GetRenderer();
    // Another board's frame has its own size.
    const bool resized = renderer.FrameUnitsWide() != boardView_->FrameUnitsWide() ||
                         renderer.FrameUnitsHigh() != boardView_->FrameUnitsHigh();
    boardView_->SetFrameSize(renderer.FrameUnitsWide(), renderer.FrameUnitsHigh());
    const int k = ScaleForArea(area.width(), area.height(), renderer.FrameUnitsWide(), renderer.FrameUnitsHigh());
    gameWindow_->SetPreviewScale(IconScaleFor(devicePixelRatioF()));
    // Drawing a larger scale takes a moment: the frame there is now is on
    // the screen at its new size first (enlarged), not small in the middle.
    if (k != renderer.Scale() && boardView_->isVisible()) boardView_->repaint();
    const bool rescaled = k != renderer.Scale() || !floorSet_ || resized;
    gameWindow_->SetScale(k);
    const std::uint32_t c = renderer.FloorColour();
    boardView_->SetMarginColour(QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)));
    if (rescaled) {
        boardView_->SetMarginFloor([this] {
            return gameWindow_ ? gameWindow_->GetRenderer().FloorPicture() : Picture();
        });
        floorSet_ = true;
    }
}

} // namespace kobanu
