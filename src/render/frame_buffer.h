#pragma once
// The frame the board is drawn into, the owner map beside it and the floor
// picture, at a whole-number scale k: 622k x 504k pixels. A tile pixel is
// written only where the owner map still says floor, so the first tile drawn
// at a pixel keeps it. Coordinates here are pixels of the frame at its scale.
#include <algorithm>
#include <cstdint>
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
        Touch(x, y, x + 1, y + 1);
    }
    // PutPixel for the count pixels from (x, y) to the right, the colour of
    // the i-th one being colourOf(i) (0xBBGGRR), asked only for pixels that
    // are inside the frame and still floor.
    template <class ColourOf>
    void PutRow(int x, int y, int count, std::uint8_t owner, ColourOf colourOf) {
        if (unsigned(y) >= unsigned(height_)) return;
        const int first = std::max(0, -x), end = std::min(count, width_ - x);
        if (first >= end) return;
        Touch(x + first, y, x + end, y + 1);
        std::uint8_t* o = owner_.data() + std::size_t(y) * width_;
        std::uint32_t* p = frame_.pixels.data() + std::size_t(y) * width_;
        // Without a branch per pixel, so that the loop runs several pixels
        // at a time: colourOf is asked for every pixel and used where free.
        for (int i = first; i < end; ++i) {
            const std::uint8_t o0 = o[x + i];
            const bool free = o0 == FloorOwner;
            const std::uint32_t c = SwapRB(colourOf(i));
            o[x + i] = free ? owner : o0;
            p[x + i] = free ? c : p[x + i];
        }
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
        return background_[std::size_t(y) * width_ + x];
    }
    // The floor colours of row y from column x on; the row must lie in the frame.
    const std::uint32_t* BackgroundRow(int x, int y) const { return background_.data() + std::size_t(y) * width_ + x; }
    void ResetOwnerMap();
    // Frees, inside the cell's release window, the pixels that tile owns.
    void ReleaseTileArea(int col, int row, TileId tile);

    // The floor picture: 0x009600 everywhere, with the given picture's
    // top-left part laid over it (nullptr or empty: plain fill). The picture
    // is taken pixel for pixel at the frame's scale.
    void SetBackground(const Picture* picture);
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
    // The frame for drawing on it from outside (the status text), which may
    // change pixels only inside [x0, x1) x [y0, y1).
    Picture& FrameToDrawOn(int x0, int y0, int x1, int y1) {
        Touch(x0, y0, x1, y1);
        return frame_;
    }

    // Brings snapshot up to the frame: only the part changed since the last
    // call when snapshot has the frame's size (and held the frame then),
    // else a whole copy. Nothing is allocated while the size stays.
    void CopyChangesTo(Picture& snapshot, bool snapshotHeldFrame);

private:
    // Widens the box of pixels changed since the last copy to hold
    // [x0, x1) x [y0, y1), clipped to the frame.
    void Touch(int x0, int y0, int x1, int y1) {
        changed_.x0 = std::min(changed_.x0, std::max(x0, 0));
        changed_.y0 = std::min(changed_.y0, std::max(y0, 0));
        changed_.x1 = std::max(changed_.x1, std::min(x1, width_));
        changed_.y1 = std::max(changed_.y1, std::min(y1, height_));
    }
    void TouchAll() { Touch(0, 0, width_, height_); }

    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // empty when x0 >= x1 or y0 >= y1
    };
    Box changed_;

    int scale_ = 0;
    int width_ = 0;
    int height_ = 0;
    Picture frame_;                        // 0x00RRGGBB
    std::vector<std::uint32_t> background_; // 0xBBGGRR, frame-sized
    std::vector<std::uint8_t> owner_;      // [y][x], frame-sized
};

} // namespace kobanu
