#include "render/frame_buffer.h"

#include <algorithm>

namespace kobanu {

FrameBuffer::FrameBuffer(int scale) { SetScale(scale); }

void FrameBuffer::SetScale(int k) {
    k = ClampScale(k);
    if (k == scale_) return;
    scale_ = k;
    width_ = FrameWidth * k;
    height_ = FrameHeight * k;
    const std::size_t n = std::size_t(width_) * height_;
    frame_ = Picture(width_, height_, SwapRB(FillColour));
    background_.assign(n, FillColour);
    owner_.assign(n, FloorOwner);
    // Shrinking to a smaller scale keeps no memory of the larger one.
    frame_.pixels.shrink_to_fit();
    background_.shrink_to_fit();
    owner_.shrink_to_fit();
    TouchAll();
}

void FrameBuffer::DimInPlace(int x, int y) {
    if (unsigned(x) >= unsigned(width_) || unsigned(y) >= unsigned(height_)) return;
    std::uint32_t& p = frame_.pixels[std::size_t(y) * width_ + x];
    p = Dimmed(p);
    Touch(x, y, x + 1, y + 1);
}

void FrameBuffer::CopyChangesTo(Picture& snapshot, bool snapshotHeldFrame) {
    if (!snapshotHeldFrame || snapshot.width != width_ || snapshot.height != height_) {
        snapshot = frame_;
    } else {
        for (int y = changed_.y0; y < changed_.y1; ++y)
            std::copy(frame_.Row(y) + changed_.x0, frame_.Row(y) + changed_.x1, snapshot.Row(y) + changed_.x0);
    }
    changed_ = {width_, height_, 0, 0};
}

void FrameBuffer::ResetOwnerMap() { std::fill(owner_.begin(), owner_.end(), FloorOwner); }

void FrameBuffer::ReleaseTileArea(int col, int row, TileId tile) {
    if (tile == NoTile) return;
    if (!IsGridCell(col, row) && !IsSpecialCell(col, row)) return;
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
    std::fill(background_.begin(), background_.end(), FillColour);
    if (picture == nullptr || picture->Empty()) return;
    const int w = std::min(picture->width, width_);
    const int h = std::min(picture->height, height_);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* src = picture->Row(y);
        std::uint32_t* dst = background_.data() + std::size_t(y) * width_;
        for (int x = 0; x < w; ++x) dst[x] = SwapRB(src[x]);
    }
}

void FrameBuffer::Fill(std::uint32_t bbggrr) {
    std::fill(frame_.pixels.begin(), frame_.pixels.end(), SwapRB(bbggrr));
    TouchAll();
}

void FrameBuffer::FillRect(int x0, int y0, int x1, int y1, std::uint32_t bbggrr) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (x0 < x1) Touch(x0, y0, x1, y1);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = frame_.Row(y);
        std::fill(row + x0, row + std::max(x0, x1), SwapRB(bbggrr));
    }
}

void FrameBuffer::CopyBackgroundToFrame() {
    for (std::size_t i = 0; i < background_.size(); ++i) frame_.pixels[i] = SwapRB(background_[i]);
    TouchAll();
}

} // namespace kobanu
