/*
 * Keeps the frame, the owner map and the floor at one scale. SetScale rebuilds all three and drops
 * the floor, so the floor stays plain fill until SetBackground is called again. ReleaseTileArea
 * frees owner pixels so that a tile can be redrawn over them. CopyBackgroundToFrame, Fill and
 * FillRect write colour only and leave the owner map as it is.
 */
#include "render/frame_buffer.h"

#include <algorithm>

namespace kobanu {

FrameBuffer::FrameBuffer(int scale) { SetScale(scale); }

void FrameBuffer::SetScale(int k) {
    k = ClampScale(k);
    // Returning early at the same scale keeps the current floor and owner map.
    if (k == scale_) return;
    scale_ = k;
    width_ = FrameWidth * k;
    height_ = FrameHeight * k;
    const std::size_t n = std::size_t(width_) * height_;
    frame_ = Picture(width_, height_, SwapRB(FillColour));
    floor_.reset();
    plainRow_.assign(std::size_t(width_), SwapRB(FillColour));
    owner_.assign(n, FloorOwner);
    // Shrinking to a smaller scale keeps no memory of the larger one.
    frame_.pixels.shrink_to_fit();
    plainRow_.shrink_to_fit();
    owner_.shrink_to_fit();
}

void FrameBuffer::DimInPlace(int x, int y) {
    // The unsigned cast also rejects negative coordinates, since -1 turns into a very large value.
    if (unsigned(x) >= unsigned(width_) || unsigned(y) >= unsigned(height_)) return;
    std::uint32_t& p = frame_.pixels[std::size_t(y) * width_ + x];
    p = Dimmed(p);
}

void FrameBuffer::ResetOwnerMap() { std::fill(owner_.begin(), owner_.end(), FloorOwner); }

void FrameBuffer::ReleaseTileArea(int col, int row, TileId tile) {
    if (tile == NoTile) return;
    if (!IsGridCell(col, row) && !IsSpecialCell(col, row)) return;
    // The window is in board units; scaling it and clipping it to the frame keeps the loop inside
    // owner_.
    const ReleaseWindow w = ReleaseWindowOf(col, row);
    const int x0 = w.x0 * scale_, y0 = w.y0 * scale_;
    const int x1 = std::min(x0 + ReleaseWindow::Width * scale_, width_);
    const int y1 = std::min(y0 + ReleaseWindow::Height * scale_, height_);
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* o = owner_.data() + std::size_t(y) * width_;
        for (int x = x0; x < x1; ++x)
            if (o[x] == tile) o[x] = FloorOwner;
    }
}

void FrameBuffer::SetBackground(const Picture* picture) {
    if (picture == nullptr || picture->Empty()) {
        floor_.reset();
        return;
    }
    // A larger picture is cropped to its top-left part; a smaller one leaves fill at the right and
    // bottom.
    auto floor = std::make_shared<Picture>(width_, height_, SwapRB(FillColour));
    const int w = std::min(picture->width, width_);
    const int h = std::min(picture->height, height_);
    for (int y = 0; y < h; ++y) std::copy_n(picture->Row(y), w, floor->Row(y));
    floor_ = std::move(floor);
}

void FrameBuffer::SetBackground(std::shared_ptr<const Picture> picture) {
    // The picture is shared only when it is exactly frame-sized; anything else, including nullptr,
    // goes through the copying overload.
    if (picture && picture->width == width_ && picture->height == height_)
        floor_ = std::move(picture);
    else
        SetBackground(picture.get());
}

void FrameBuffer::Fill(std::uint32_t bbggrr) {
    std::fill(frame_.pixels.begin(), frame_.pixels.end(), SwapRB(bbggrr));
}

void FrameBuffer::FillRect(int x0, int y0, int x1, int y1, std::uint32_t bbggrr) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = frame_.Row(y);
        // With an inverted span such as x0 = 10 and x1 = 5, this fills nothing.
        std::fill(row + x0, row + std::max(x0, x1), SwapRB(bbggrr));
    }
}

void FrameBuffer::CopyBackgroundToFrame() {
    // floor_ is always frame-sized, because both SetBackground paths ensure it and SetScale drops
    // it.
    if (floor_)
        std::copy(floor_->pixels.begin(), floor_->pixels.end(), frame_.pixels.begin());
    else
        std::fill(frame_.pixels.begin(), frame_.pixels.end(), SwapRB(FillColour));
}

} // namespace kobanu
