#pragma once
// The frame the board is drawn into, the owner map beside it and the floor
// picture, at a whole-number scale k: 622k x 504k pixels. A tile pixel is
// written only where the owner map still says floor, so the first tile drawn
// at a pixel keeps it. Coordinates here are pixels of the frame at its scale.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/board.h"
#include "platform/picture.h"
#include "render/render_geometry.h"

namespace kobanu {

inline constexpr std::uint8_t FloorOwner = NoTile;

class FrameBuffer {
public:
    // Everything is allocated here, and again only when the scale changes.
    explicit FrameBuffer(int scale = 1);

    // Makes the frame, owner map and floor k times the size of the board:
    // the frame is filled with the fill colour, the floor is plain fill and
    // every pixel is floor. Nothing happens when k is the scale already.
    void SetScale(int k);
    int Scale() const { return scale_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Writes colour (0xBBGGRR) and takes the pixel for owner, only while the
    // pixel is floor; owner 255 paints floor and leaves it free.
    void PutPixel(int x, int y, std::uint32_t bbggrr, std::uint8_t owner) {
        if (unsigned(x) >= unsigned(width_) || unsigned(y) >= unsigned(height_)) return;
        std::uint8_t& o = owner_[std::size_t(y) * width_ + x];
        if (o != FloorOwner) return;
        o = owner;
        frame_.pixels[std::size_t(y) * width_ + x] = SwapRB(bbggrr);
    }
    // PutPixel for the count pixels from (x, y) to the right, the colour of
    // the i-th one being colourOf(i) (0xBBGGRR), asked only for pixels that
    // are inside the frame and still floor.
    template <class ColourOf>
    void PutRow(int x, int y, int count, std::uint8_t owner, ColourOf colourOf) {
        PutRowOf<true>(x, y, count, owner, colourOf);
    }
    // The same with colours as pictures hold them (0x00RRGGBB): the floor's.
    template <class ColourOf>
    void PutRowRgb(int x, int y, int count, std::uint8_t owner, ColourOf colourOf) {
        PutRowOf<false>(x, y, count, owner, colourOf);
    }
    // PutPixel of one colour over the rectangle [x0, x1) x [y0, y1).
    void PutRect(int x0, int y0, int x1, int y1, std::uint32_t bbggrr, std::uint8_t owner) {
        for (int y = y0; y < y1; ++y) PutRow(x0, y, x1 - x0, owner, [bbggrr](int) { return bbggrr; });
    }
    // Halves the pixel's channels whoever owns it (the shadow of the apex).
    void DimInPlace(int x, int y);
    // The floor colour (0xBBGGRR) under a pixel; outside the frame the fill colour.
    std::uint32_t BackgroundAt(int x, int y) const {
        if (unsigned(x) >= unsigned(width_) || unsigned(y) >= unsigned(height_)) return FillColour;
        return SwapRB(FloorRow(x, y)[0]);
    }
    // The floor colours (0x00RRGGBB) of row y from column x on; the row
    // must lie in the frame.
    const std::uint32_t* FloorRow(int x, int y) const {
        return (floor_ ? floor_->Row(y) : plainRow_.data()) + x;
    }
    void ResetOwnerMap();
    // Frees, inside the cell's release window, the pixels that tile owns.
    void ReleaseTileArea(int col, int row, TileId tile);

    // The floor picture: 0x009600 everywhere, with the given picture's
    // top-left part laid over it (nullptr or empty: plain fill). The picture
    // is taken pixel for pixel at the frame's scale.
    void SetBackground(const Picture* picture);
    // The same, sharing the picture rather than copying it when it has the
    // frame's size: the renderer keeps the floor it was given, and a second
    // frame-sized copy of it would cost every start its memory.
    void SetBackground(std::shared_ptr<const Picture> picture);
    // Fills the whole frame with one colour (0xBBGGRR).
    void Fill(std::uint32_t bbggrr);
    // Fills the rectangle [x0, x1) x [y0, y1), clipped to the frame, with one
    // colour (0xBBGGRR), leaving the owner map as it is.
    void FillRect(int x0, int y0, int x1, int y1, std::uint32_t bbggrr);
    // Copies the floor picture into the frame.
    void CopyBackgroundToFrame();

    std::uint8_t Owner(int x, int y) const { return owner_[std::size_t(y) * width_ + x]; }
    const std::uint8_t* OwnerRow(int y) const { return owner_.data() + std::size_t(y) * width_; }
    const Picture& Frame() const { return frame_; }
    // The frame for drawing on it from outside (the status text).
    Picture& FrameToDrawOn() { return frame_; }

private:
    template <bool Swap, class ColourOf>
    void PutRowOf(int x, int y, int count, std::uint8_t owner, ColourOf colourOf) {
        if (unsigned(y) >= unsigned(height_)) return;
        const int first = std::max(0, -x), end = std::min(count, width_ - x);
        if (first >= end) return;
        std::uint8_t* o = owner_.data() + std::size_t(y) * width_;
        std::uint32_t* p = frame_.pixels.data() + std::size_t(y) * width_;
        // Without a branch per pixel, so that the loop runs several pixels
        // at a time: colourOf is asked for every pixel and used where free.
        for (int i = first; i < end; ++i) {
            const std::uint8_t o0 = o[x + i];
            const bool free = o0 == FloorOwner;
            const std::uint32_t c = Swap ? SwapRB(colourOf(i)) : colourOf(i);
            o[x + i] = free ? owner : o0;
            p[x + i] = free ? c : p[x + i];
        }
    }

    int scale_ = 0;
    int width_ = 0;
    int height_ = 0;
    Picture frame_;                        // 0x00RRGGBB
    std::shared_ptr<const Picture> floor_;   // frame-sized; none: plain fill
    std::vector<std::uint32_t> plainRow_;    // a row of the fill, for a plain floor
    std::vector<std::uint8_t> owner_;      // [y][x], frame-sized
};

} // namespace kobanu
