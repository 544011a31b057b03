#include "qt/board_view.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "qt/qt_text_painter.h"
#include "render/frame_fit.h"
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

void BoardView::SetMarginFloor(std::function<Picture()> source) {
    floorSource_ = std::move(source);
    floorStale_ = true;
    floor_ = QImage();
    for (QImage& t : floorTiles_) t = QImage();
    update();
}

void BoardView::SetFloorAround(bool around) {
    if (around == floorAround_) return;
    floorAround_ = around;
    update();
}

void BoardView::SetFrameSize(int width, int height) {
    if (width == frameWidth_ && height == frameHeight_) return;
    frameWidth_ = width;
    frameHeight_ = height;
    reducedStale_ = true;
    update();
}

bool BoardView::ScaleBehind() const {
    const int k = image_.width() / frameWidth_;
    if (k < 1 || image_.width() != frameWidth_ * k || image_.height() != frameHeight_ * k) return false;
    const QSize area = DeviceArea();
    return ScaleForArea(area.width(), area.height(), frameWidth_, frameHeight_) > k;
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
    const int k = image_.width() / frameWidth_;
    const bool frame = k >= 1 && image_.width() == frameWidth_ * k && image_.height() == frameHeight_ * k;
    // A frame of a smaller scale than the area asks for is the one before a
    // resize, shown enlarged for the moment it takes to draw the new one.
    return FitPicture(image_.width(), image_.height(), area.width(), area.height(), !frame || ScaleBehind());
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
    PaintMargin(p, f);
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

void BoardView::PaintMargin(QPainter& p, const FitRect& f) {
    const QRectF at = PictureRect();
    const QSize area = DeviceArea();
    const bool anyMargin = f.x > 0 || f.y > 0 || f.x + f.width < area.width() || f.y + f.height < area.height();
    if (!anyMargin) return;
    if (floorStale_ && floorAround_) {
        floorStale_ = false;
        if (floorSource_) CopyToImage(floorSource_(), floor_);
    }
    if (floor_.isNull() || !floorAround_ || floor_.size() != image_.size() || f.width <= 0 || f.height <= 0) {
        // The margin around the picture, in four bands.
        p.fillRect(QRectF(0, 0, width(), at.top()), margin_);
        p.fillRect(QRectF(0, at.bottom(), width(), height() - at.bottom()), margin_);
        p.fillRect(QRectF(0, at.top(), at.left(), at.height()), margin_);
        p.fillRect(QRectF(at.right(), at.top(), width() - at.right(), at.height()), margin_);
        return;
    }
    // The floor reduced as the frame is, then laid around it in mirrored
    // copies: each copy meets its neighbour along the same row of pixels,
    // so the texture crosses the frame's edge without a step.
    if (floorTiles_[0].size() != QSize(f.width, f.height)) {
        const QImage fitted = floor_.size() == QSize(f.width, f.height)
                                  ? floor_
                                  : floor_.scaled(f.width, f.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        floorTiles_[0] = fitted;
        floorTiles_[1] = fitted.mirrored(true, false);
        floorTiles_[2] = fitted.mirrored(false, true);
        floorTiles_[3] = fitted.mirrored(true, true);
    }
    const qreal r = devicePixelRatioF();
    const auto first = [](int origin, int size) { return origin > 0 ? -((origin + size - 1) / size) : 0; };
    const auto last = [](int origin, int size, int extent) {
        const int beyond = extent - (origin + size);
        return beyond > 0 ? (beyond + size - 1) / size : 0;
    };
    for (int j = first(f.y, f.height); j <= last(f.y, f.height, area.height()); ++j)
        for (int i = first(f.x, f.width); i <= last(f.x, f.width, area.width()); ++i) {
            if (i == 0 && j == 0) continue; // the frame itself
            QImage tile = floorTiles_[(i & 1) | ((j & 1) << 1)];
            tile.setDevicePixelRatio(r);
            p.drawImage(QPointF((f.x + i * f.width) / r, (f.y + j * f.height) / r), tile);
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
