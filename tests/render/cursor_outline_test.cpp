// The keyboard cursor is laid over the presented picture only: the frame and
// the owner map stay as the incremental redraws keep them.
#include <gtest/gtest.h>

#include "model/deal.h"
#include "render/cursor_outline.h"
#include "render_fakes.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

struct DealtRig : RenderRig {
    DealtRig() {
        DealGenerator gen{SeedForGame(1)};
        DealBoard(board, gen);
        r.FullDraw(nullptr);
    }
    std::vector<std::uint8_t> Owners() const {
        std::vector<std::uint8_t> out;
        for (int y = 0; y < FrameHeight; ++y) out.insert(out.end(), r.Buffer().OwnerRow(y), r.Buffer().OwnerRow(y) + FrameWidth);
        return out;
    }
};

// Whether every pixel within the band around (x, y) is the tile's.
bool DeepInside(const FrameBuffer& fb, TileId t, int x, int y) {
    for (int dy = -(CursorBand - 1); dy < CursorBand; ++dy)
        for (int dx = -(CursorBand - 1); dx < CursorBand; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= FrameWidth || py >= FrameHeight || fb.Owner(px, py) != t) return false;
        }
    return true;
}

} // namespace

TEST(CursorOutline, ABandOnTheSeenPartOfTheTileOnly) {
    // A free tile, a centre tile half under the apex, and the apex itself.
    for (BoardPos cell : {BoardPos{2, 1}, BoardPos{5, 3}, BoardPos{Apex, SpecialRow}}) {
        SCOPED_TRACE(std::to_string(cell.col) + "," + std::to_string(cell.row));
        DealtRig g;
        const Picture frame = g.r.Frame();
        const auto owners = g.Owners();
        const TileId t = g.board.TopTile(cell.col, cell.row);
        g.r.SetCursor(cell.col, cell.row);
        g.r.Present();
        const Picture& shown = g.sink.last;
        int band = 0, inside = 0;
        for (int y = 0; y < FrameHeight; ++y)
            for (int x = 0; x < FrameWidth; ++x) {
                const bool changed = shown.At(x, y) != frame.At(x, y);
                if (g.Owner(x, y) != t) {
                    ASSERT_FALSE(changed) << x << "," << y << " belongs to tile " << int(g.Owner(x, y));
                } else if (DeepInside(g.r.Buffer(), t, x, y)) {
                    inside += !changed;
                    ASSERT_FALSE(changed) << x << "," << y << " lies inside the band";
                } else {
                    band += shown.At(x, y) == CursorRgb;
                    ASSERT_EQ(shown.At(x, y), CursorRgb) << x << "," << y;
                }
            }
        EXPECT_GT(band, 100);
        EXPECT_GT(inside, 100);
        // Drawing the cursor left the frame and the owner map alone.
        EXPECT_EQ(g.r.Frame(), frame);
        EXPECT_EQ(g.Owners(), owners);
        // Taken away, the frame shows as it is.
        g.r.SetCursor(-1, -1);
        g.r.Present();
        EXPECT_EQ(g.sink.last, frame);
    }
}

TEST(CursorOutline, FollowsTheTopOfItsCellAndShowsNothingOnAnEmptyOne) {
    DealtRig g;
    const int col = 3, row = 1; // a stack of two
    g.r.SetCursor(col, row);
    const TileId upper = g.board.TopTile(col, row);
    g.board.RemoveTop(col, row);
    g.r.RedrawChangedCell(CellChange::Removed, col, row, upper);
    const TileId lower = g.board.TopTile(col, row);
    g.r.Present();
    int onLower = 0;
    for (int y = 0; y < FrameHeight; ++y)
        for (int x = 0; x < FrameWidth; ++x)
            if (g.sink.last.At(x, y) != g.r.Frame().At(x, y)) {
                ASSERT_EQ(g.Owner(x, y), lower);
                ++onLower;
            }
    EXPECT_GT(onLower, 100);
    g.board.RemoveTop(col, row);
    g.r.RedrawChangedCell(CellChange::Removed, col, row, lower);
    g.r.Present();
    EXPECT_EQ(g.sink.last, g.r.Frame());
}
