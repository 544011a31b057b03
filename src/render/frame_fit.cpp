#include "render/frame_fit.h"

#include <cstdint>

#include "render/render_geometry.h"

namespace kobanu {

int ScaleForArea(int width, int height, int frameWidth, int frameHeight) {
    // The fitted frame is limited by the narrower of the two ratios, so k
    // suffices once either side of the frame at k reaches the area's.
    int k = MinScale;
    while (k < MaxScale && frameWidth * k < width && frameHeight * k < height) ++k;
    return k;
}

FitRect FitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, bool mayEnlarge) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
    int w, h;
    if (!mayEnlarge && pictureWidth <= areaWidth && pictureHeight <= areaHeight) {
        w = pictureWidth;
        h = pictureHeight;
    } else if (std::int64_t(areaWidth) * pictureHeight <= std::int64_t(areaHeight) * pictureWidth) {
        // The width limits: the picture takes the whole width.
        w = areaWidth;
        h = int((std::int64_t(pictureHeight) * areaWidth * 2 + pictureWidth) / (2 * std::int64_t(pictureWidth)));
    } else {
        h = areaHeight;
        w = int((std::int64_t(pictureWidth) * areaHeight * 2 + pictureHeight) / (2 * std::int64_t(pictureHeight)));
    }
    return {(areaWidth - w) / 2, (areaHeight - h) / 2, w, h};
}

} // namespace kobanu
