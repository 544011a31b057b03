#pragma once
// The picture of any board other than the classic one: every place drawn
// with the classic tile's art (edge, face, a five-unit side band per level,
// face shade bands and floor shadows), whole, back to front, into a frame
// the size of the board's extent. The classic board keeps its own drawing
// (board_drawing.h), whose partial redraws this does not share: a position
// here is drawn whole each time, which is fast enough for a board of at
// most 144 tiles.
#include <cstdint>
#include <vector>

#include "model/draw_requests.h"
#include "model/layout.h"
#include "platform/picture.h"
#include "render/shade_mask.h"
#include "render/tile_sheet.h"

namespace kobanu {

// Where a layout lies in its frame, in board units (the frame's pixels at
// scale 1). A place (x, y, z) has its base point, the face origin of a tile
// on the table, at (originX + 19x, originY + 53y / 2); a tile of level z has
// its face 5 (z + 1) units up and left of it, as a classic stack of z + 1
// tiles has.
struct LayoutFrame {
    int width = 0, height = 0;
    int originX = 0, originY = 0;
    // The status line, below the board.
    int statusX = 0, statusY = 0;
};

LayoutFrame LayoutFrameOf(const Layout& layout);

// The face origin of place p's tile, in board units.
struct FaceOrigin {
    int x = 0, y = 0;
};
FaceOrigin FaceOriginOf(const LayoutFrame& frame, const TilePlace& place);

// The places back to front: a tile drawn later lies over one drawn earlier
// where they meet. A tile on another is drawn after it; of two tiles apart
// front to back (rows two units apart or more), the front one last, and of
// two side by side, the right one last, as on the classic board.
std::vector<int> LayoutPaintOrder(const Layout& layout);

// What is drawn: the tile at each place (NoTile where it has gone) and the
// look of each place (Normal where the vector is shorter).
struct LayoutPosition {
    const std::vector<TileId>& tiles;
    const std::vector<TileLook>& looks;
};

class LayoutDrawing {
public:
    explicit LayoutDrawing(const Layout& layout);

    const LayoutFrame& Geometry() const { return frame_; }
    int PlaceCount() const { return int(places_.size()); }

    // Draws the position at the scale of sheet and mask (which must agree)
    // into frame, made (width k) x (height k). floor is the floor at that
    // scale, repeated when smaller than the frame (empty: plain fill).
    void Draw(Picture& frame, const Picture& floor, const TileSheet& sheet, const ShadeMask& mask,
              const LayoutPosition& position);

    // The place whose tile shows at pixel (x, y) of the last frame drawn,
    // -1 on the floor. A pixel of a lower tile's side under a stack belongs
    // to the stack's top tile, as a classic stack's whole block does.
    int PlaceAt(int x, int y) const;
    // Every pixel's place of the last frame (-1: floor), width x height.
    const std::vector<std::int16_t>& Owners() const { return owner_; }
    int Scale() const { return scale_; }

private:
    std::vector<TilePlace> places_;
    LayoutFrame frame_;
    std::vector<int> order_;
    std::vector<int> above_; // the place right on top of each (same x, y; z + 1), -1 if none
    int scale_ = 1;
    int width_ = 0, height_ = 0;
    std::vector<std::int16_t> owner_;
    std::vector<std::uint8_t> shadow_;
};

// The keyboard cursor's band along the edge of the part of place's tile
// that can be seen, over a copy of the frame drawing drew last.
void DrawLayoutCursor(Picture& target, const LayoutDrawing& drawing, int place);

} // namespace kobanu
