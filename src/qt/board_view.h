#pragma once
// The board view: the frame the renderer presents, fitted into the main
// window's board area.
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
// size, else reduced smoothly with its shape kept, the margin in the floor's
// colour. Its mouse press and release are the whole board input, given to
// the handlers in device pixels of the shown picture.
class BoardView : public QWidget {
public:
    explicit BoardView(QWidget* parent);
    void SetPicture(const Picture& picture);
    void SetMarginColour(QColor colour);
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

    QImage image_;
    QImage reduced_;    // image_ reduced to its fitted size, made when needed
    bool reducedStale_ = true;
    QColor margin_{0x14, 0x6A, 0x28};
    QRect lastReported_;
};

} // namespace kobanu
