#pragma once
// The board view: the frame the renderer presents, fitted into the main
// window's board area.
#include <array>
#include <cstdlib>
#include <functional>
#include <string>

#include <QImage>
#include <QWidget>

#include "platform/picture.h"
#include "render/frame_fit.h"
#include "game/game.h"

namespace kobanu {

// Whether a switch in the environment is on: set, and neither empty nor "0".
inline bool EnvFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

// The board view: shows the presented picture fitted into its area in
// device pixels (frame_fit.h): pixel for pixel when the area is the frame's
// size, else reduced smoothly with its shape kept. The margin continues the
// floor: its picture mirrored at each edge of the frame, so that its texture
// runs on without a seam (the floor's colour where there is no floor
// picture, and around an end screen). Its mouse press and release are the
// whole board input, given to the handlers in device pixels of the shown
// picture.
class BoardView : public QWidget {
public:
    explicit BoardView(QWidget* parent);
    void SetPicture(const Picture& picture);
    void SetMarginColour(QColor colour);
    // Where the floor at the frame's scale comes from (an empty picture: the
    // margin is the plain colour). It is asked for when a margin is first
    // painted after this call, not before: most windows fit their frame
    // exactly and never show one, and the copy is a frame's size.
    void SetMarginFloor(std::function<Picture()> source);
    // Whether the floor continues into the margin: not around an end screen.
    void SetFloorAround(bool around);
    // The size of the frame at scale 1: the classic 622 x 504, or another
    // board's. A picture of k times that size is the frame, never enlarged.
    void SetFrameSize(int width, int height);
    int FrameUnitsWide() const { return frameWidth_; }
    int FrameUnitsHigh() const { return frameHeight_; }
    // The area wants a larger scale than the frame shown was drawn at: until
    // the renderer has drawn it, the frame is enlarged to its place.
    bool ScaleBehind() const;
    const QImage& Image() const { return image_; }
    // The board area in device pixels, and where the picture lies in it.
    QSize DeviceArea() const;
    FitRect PictureFit() const;
    // The shown picture's place in the view's own (logical) pixels.
    QRectF PictureRect() const;
    std::function<void(MouseButton, int, int, int, int)> onPress, onRelease;
    std::function<void(CursorKey)> onKey;
    std::function<void()> onFirstFrame;
    // The area changed size in device pixels (a resize or another screen).
    std::function<void()> onAreaChanged;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    // The press or release at a point of the view, through the fit.
    void Report(QMouseEvent* e, const std::function<void(MouseButton, int, int, int, int)>& to);

    void PaintMargin(QPainter& p, const FitRect& f);

    QImage image_;
    QImage reduced_;    // image_ reduced to its fitted size, made when needed
    bool reducedStale_ = true;
    QColor margin_{0x14, 0x6A, 0x28};
    QImage floor_;      // the floor at the frame's scale
    std::function<Picture()> floorSource_;
    bool floorStale_ = false; // floor_ is to be fetched from floorSource_
    bool floorAround_ = true;
    // floor_ at the fitted size: as is, mirrored left-right, top-bottom, both.
    std::array<QImage, 4> floorTiles_;
    QRect lastReported_;
    int frameWidth_ = 622, frameHeight_ = 504;
};

} // namespace kobanu
