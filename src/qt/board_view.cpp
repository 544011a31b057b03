#include "qt/board_view.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "qt/qt_text_painter.h"
#include "render/render_geometry.h"

namespace kobanu {

namespace {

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

} // namespace kobanu
