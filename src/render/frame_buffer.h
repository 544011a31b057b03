#pragma once
// The frame the board is drawn into, the owner map beside it and the floor
// picture. A tile pixel is written only where the owner map still says floor,
// so the first tile drawn at a pixel keeps it.
#include <cstdint>
#include <vector>

#include "model/board.h"
#include "ui/picture.h"
#include "render/render_geometry.h"

namespace kobanu {

inline constexpr std::uint8_t FloorOwner = NoTile;

class FrameBuffer {
public:
    // Everything is allocated here, once.
    FrameBuffer();

    // Writes colour (0xBBGGRR) and takes the pixel for owner, only while the
    // pixel is floor; owner 255 paints floor and leaves it free.
    void PutPixel(int x, int y, std::uint32_t bbggrr, std::uint8_t owner) {
        if (unsigned(x) >= unsigned(FrameWidth) || unsigned(y) >= unsigned(FrameHeight)) return;
        std::uint8_t& o = owner_[std::size_t(y) * FrameWidth + x];
        if (o != FloorOwner) return;
        o = owner;
        frame_.pixels[std::size_t(y) * FrameWidth + x] = SwapRB(bbggrr);
    }
    // Halves the pixel's channels whoever owns it (the shadow of the apex).
    void DimInPlace(int x, int y);
    // The floor colour (0xBBGGRR) under a pixel; outside the frame the fill colour.
    std::uint32_t BackgroundAt(int x, int y) const {
        if (unsigned(x) >= unsigned(FrameWidth) || unsigned(y) >= unsigned(FrameHeight)) return FillColour;
        return background_[std::size_t(y) * FrameWidth + x];
    }
    void ResetOwnerMap();
    // Frees, inside the cell's release window, the pixels that tile owns.
    void ReleaseTileArea(int col, int row, TileId tile);

    // The floor picture: 0x009600 everywhere, with the given picture's
    // top-left part laid over it (nullptr or empty: plain fill).
    void SetBackground(const Picture* picture);
    // Fills the whole frame with one colour (0xBBGGRR).
    void Fill(std::uint32_t bbggrr);
    // Copies the floor picture into the frame.
    void CopyBackgroundToFrame();

    std::uint8_t Owner(int x, int y) const { return owner_[std::size_t(y) * FrameWidth + x]; }
    const std::uint8_t* OwnerRow(int y) const { return owner_.data() + std::size_t(y) * FrameWidth; }
    Picture& Frame() { return frame_; }
    const Picture& Frame() const { return frame_; }

private:
    Picture frame_;                        // 0x00RRGGBB
    std::vector<std::uint32_t> background_; // 0xBBGGRR, frame-sized
    std::vector<std::uint8_t> owner_;      // [y][x], frame-sized
};

} // namespace kobanu
