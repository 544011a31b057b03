#pragma once
// How the frame is shown in a window's board area: the scale it is drawn at
// for the area, and where a picture lands in the area. Both the drawing and
// the hit test of the window go through the same fit.

namespace kobanu {

// The scale to draw the frame at for a board area of width x height device
// pixels: the smallest k (1..4) whose frame, fitted into the area with its
// shape kept, needs no enlargement. An area of exactly k times the frame
// shows the frame at k pixel for pixel. The frame is the classic 622 x 504
// unless another board's frame size (at scale 1) is given.
int ScaleForArea(int width, int height, int frameWidth = 622, int frameHeight = 504);

// A picture's place in the area, in device pixels.
struct FitRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const FitRect&, const FitRect&) = default;
};

// A picture of pictureWidth x pictureHeight fitted into the area with its
// shape kept and centred (the rest of the area is margin). It is reduced
// when larger than the area; a smaller one keeps its size unless mayEnlarge
// (the frame is never enlarged: it is drawn at a larger scale instead).
FitRect FitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, bool mayEnlarge);

} // namespace kobanu
