#include "render/frame_buffer.h"

#include <algorithm>

namespace kobanu {

FrameBuffer::FrameBuffer()
    : frame_(FrameWidth, FrameHeight, SwapRB(FillColour)),
      background_(std::size_t(FrameWidth) * FrameHeight, FillColour),
      owner_(std::size_t(FrameWidth) * FrameHeight, FloorOwner) {}

void FrameBuffer::DimInPlace(int x, int y) {
    if (unsigned(x) >= unsigned(FrameWidth) || unsigned(y) >= unsigned(FrameHeight)) return;
    std::uint32_t& p = frame_.pixels[std::size_t(y) * FrameWidth + x];
    p = Dimmed(p);
}

void FrameBuffer::ResetOwnerMap() { std::fill(owner_.begin(), owner_.end(), FloorOwner); }

void FrameBuffer::ReleaseTileArea(int col, int row, TileId tile) {
    if (tile == NoTile) return;
    if (!IsGridCell(col, row) && !IsSpecialCell(col, row)) return;
    const ReleaseWindow w = ReleaseWindowOf(col, row);
    const int x1 = std::min(w.x0 + ReleaseWindow::Width, FrameWidth);
    const int y1 = std::min(w.y0 + ReleaseWindow::Height, FrameHeight);
    for (int y = w.y0; y < y1; ++y) {
        std::uint8_t* o = owner_.data() + std::size_t(y) * FrameWidth;
        for (int x = w.x0; x < x1; ++x)
            if (o[x] == tile) o[x] = FloorOwner;
    }
}

void FrameBuffer::SetBackground(const Picture* picture) {
    std::fill(background_.begin(), background_.end(), FillColour);
    if (picture == nullptr || picture->Empty()) return;
    const int w = std::min(picture->width, FrameWidth);
    const int h = std::min(picture->height, FrameHeight);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* src = picture->Row(y);
        std::uint32_t* dst = background_.data() + std::size_t(y) * FrameWidth;
        for (int x = 0; x < w; ++x) dst[x] = SwapRB(src[x]);
    }
}

void FrameBuffer::Fill(std::uint32_t bbggrr) {
    std::fill(frame_.pixels.begin(), frame_.pixels.end(), SwapRB(bbggrr));
}

void FrameBuffer::CopyBackgroundToFrame() {
    for (std::size_t i = 0; i < background_.size(); ++i) frame_.pixels[i] = SwapRB(background_[i]);
}

} // namespace kobanu
