#include "render/board_drawing.h"

#include "render/render_geometry.h"

namespace kobanu {

namespace {

struct Cell {
    int col, row;
};
constexpr Cell CentreCells[4] = {{5, 3}, {6, 3}, {5, 4}, {6, 4}};
// The centre stacks the apex shadow falls on, in the order they are redrawn.
constexpr Cell UnderApexShadow[3] = {{6, 4}, {5, 4}, {6, 3}};

// The tile at the fourth level of a stack (255 when it is lower).
TileId LevelFourTile(const Board& b, int col, int row) { return b.stacks[row][col][3]; }

void Advance(ProgressSink* progress, int amount) {
    if (progress) progress->Advance(amount);
}

TileId TopOf(const Board& b, int col, int row) { return IsGridCell(col, row) ? b.TopTile(col, row) : NoTile; }

// The apex shadow cannot be applied twice to the same pixels, so the three
// centre stacks it falls on are drawn afresh first.
void RedrawUnderApex(const DrawContext& ctx) {
    for (const Cell& c : UnderApexShadow) RedrawTile(ctx, c.col, c.row, LevelFourTile(ctx.board, c.col, c.row), TileLook::Normal);
    CastShadow(ctx, Apex, SpecialRow, 7);
}

// The left end lies behind column 0 of rows 3 and 4; a change there uncovers
// or covers part of its side and of its floor shadow.
bool BesideLeftEnd(int col, int row) { return col == 0 && (row == 3 || row == 4); }

void RedrawSpecialChange(const DrawContext& ctx, int s, TileId top) {
    const Board& b = ctx.board;
    RedrawTile(ctx, s, SpecialRow, top, TileLook::Normal);
    switch (s) {
    case Apex:
        // Front to back, then the fourth one, which the shadow does not reach.
        for (const Cell& c : UnderApexShadow) RedrawTile(ctx, c.col, c.row, LevelFourTile(b, c.col, c.row), TileLook::Normal);
        RedrawTile(ctx, 5, 3, LevelFourTile(b, 5, 3), TileLook::Normal);
        CastShadow(ctx, Apex, SpecialRow, 7);
        break;
    case FarRightEnd:
        DrawCell(ctx, NearRightEnd, SpecialRow, TileLook::Normal);
        CastShadow(ctx, NearRightEnd, SpecialRow, 7);
        CastShadow(ctx, FarRightEnd, SpecialRow, 7);
        break;
    case NearRightEnd:
        DrawCell(ctx, 11, 4, TileLook::Normal);
        DrawCell(ctx, 11, 3, TileLook::Normal);
        RedrawNeighbour(ctx, 12, 4, NoTile);
        RedrawNeighbour(ctx, 12, 3, NoTile);
        CastShadow(ctx, NearRightEnd, SpecialRow, 7);
        break;
    case LeftEnd:
        CastShadow(ctx, LeftEnd, SpecialRow, 1);
        break;
    default:
        break;
    }
}

void RedrawGridChange(const DrawContext& ctx, int col, int row, TileId top) {
    const Board& b = ctx.board;
    // The cells in front first: their shade bits may have changed, and they
    // must keep their pixels against the changed stack.
    RedrawNeighbour(ctx, col, row + 1, TopOf(b, col, row + 1));
    RedrawNeighbour(ctx, col + 1, row + 1, TopOf(b, col + 1, row + 1));
    RedrawNeighbour(ctx, col + 1, row, TopOf(b, col + 1, row));
    RedrawTile(ctx, col, row, top, TileLook::Normal);
    // The phantom patches of column 12 may have covered these.
    CastShadow(ctx, NearRightEnd, SpecialRow, 7);
    // The cells behind only fill the pixels the changed stack gave up.
    if (row > 0) DrawCell(ctx, col, row - 1, TileLook::Normal);
    if (col > 0) {
        DrawCell(ctx, col - 1, row, TileLook::Normal);
        if (row > 0) DrawCell(ctx, col - 1, row - 1, TileLook::Normal);
    }
    if (BesideLeftEnd(col, row)) {
        DrawCell(ctx, LeftEnd, SpecialRow, TileLook::Normal);
        CastShadow(ctx, LeftEnd, SpecialRow, 1);
    }
    if (b.Height(Apex, SpecialRow) > 0) RedrawUnderApex(ctx);
}

} // namespace

namespace {

// The whole board, front to back, each cell in the look lookOf gives it.
template <class LookOf>
void DrawWholeBoard(const DrawContext& ctx, ProgressSink* progress, LookOf lookOf) {
    const Board& b = ctx.board;
    Advance(progress, 2);
    ctx.fb.ResetOwnerMap();
    // The apex and the right-hand ends lie in front of everything else. The
    // apex shadow cast here lands where the centre stacks paint over it; it
    // is applied for good at the end.
    for (int s = Apex; s <= NearRightEnd; ++s) {
        DrawCell(ctx, s, SpecialRow, lookOf(s, SpecialRow));
        CastShadow(ctx, s, SpecialRow, 7);
    }
    for (int row = GridRows - 1; row >= 0; --row) {
        Advance(progress, 3);
        for (int col = Cols - 1; col >= 0; --col) {
            DrawCell(ctx, col, row, lookOf(col, row));
            if (row == GridRows - 1) CastShadow(ctx, col, row, 1 | 4);
            if (col == Cols - 1 && b.Height(col, row) > 0) CastShadow(ctx, col, row, 2 | 4);
        }
    }
    Advance(progress, 5);
    DrawCell(ctx, LeftEnd, SpecialRow, lookOf(LeftEnd, SpecialRow));
    CastShadow(ctx, LeftEnd, SpecialRow, 1);
    CastShadow(ctx, Apex, SpecialRow, 7);
}

} // namespace

void DrawBoard(const DrawContext& ctx, ProgressSink* progress) {
    if (ctx.modes) *ctx.modes = CellModes{};
    DrawWholeBoard(ctx, progress, [](int, int) { return TileLook::Normal; });
}

void DrawBoardAsShown(const DrawContext& ctx) {
    // A cell drawn marked in a full draw takes the same pixels as one marked
    // by a redraw afterwards: it is released whole and takes back exactly
    // the free pixels of its shape.
    const CellModes* modes = ctx.modes;
    DrawWholeBoard(ctx, nullptr, [modes](int col, int row) { return modes ? modes->look[row][col] : TileLook::Normal; });
}

void RedrawTile(const DrawContext& ctx, int col, int row, TileId tile, TileLook look) {
    if (!IsGridCell(col, row) && !IsSpecialCell(col, row)) return;
    if (ctx.modes) ctx.modes->look[row][col] = look;
    ctx.fb.ReleaseTileArea(col, row, tile);
    DrawCell(ctx, col, row, look);
}

void RedrawNeighbour(const DrawContext& ctx, int col, int row, TileId tile) {
    if (IsGridCell(col, row)) {
        RedrawTile(ctx, col, row, tile, TileLook::Normal);
        return;
    }
    if (col < 0 || col > Cols || row < 0 || row > GridRows) return;
    const Board& b = ctx.board;
    int shade = 0;
    if (row == GridRows) {
        if (col < Cols && b.Height(col, GridRows - 1) > 0) shade |= ShadeAbove;
        if (col > 0 && b.Height(col - 1, GridRows - 1) > 0) shade |= ShadeCorner;
    }
    if (col == Cols) {
        if (row < GridRows && b.Height(Cols - 1, row) > 0) shade |= ShadeLeft;
        if (row > 0 && b.Height(Cols - 1, row - 1) > 0) shade |= ShadeCorner;
    }
    DrawTile(ctx, CellBaseX(col), CellBaseY(row), 0, NoTile, TileLook::Normal, shade);
}

void ReleaseBehind(const DrawContext& ctx, int col, int row) {
    const Board& b = ctx.board;
    FrameBuffer& fb = ctx.fb;
    if (IsGridCell(col, row)) {
        if (row > 0) fb.ReleaseTileArea(col, row, b.TopTile(col, row - 1));
        if (col > 0) {
            fb.ReleaseTileArea(col, row, b.TopTile(col - 1, row));
            if (row > 0) fb.ReleaseTileArea(col, row, b.TopTile(col - 1, row - 1));
        }
        if (BesideLeftEnd(col, row)) fb.ReleaseTileArea(col, row, b.TopTile(LeftEnd, SpecialRow));
        return;
    }
    switch (IsSpecialCell(col, row) ? col : -1) {
    case Apex:
        for (const Cell& c : CentreCells) fb.ReleaseTileArea(col, row, LevelFourTile(b, c.col, c.row));
        break;
    case FarRightEnd:
        fb.ReleaseTileArea(col, row, b.TopTile(NearRightEnd, SpecialRow));
        break;
    case NearRightEnd:
        fb.ReleaseTileArea(col, row, b.stacks[3][11][0]);
        fb.ReleaseTileArea(col, row, b.stacks[4][11][0]);
        break;
    default:
        break;
    }
}

void RedrawChangedCell(const DrawContext& ctx, CellChange change, int col, int row, TileId top) {
    if (change != CellChange::Removed && change != CellChange::PutBack) return;
    if (!IsGridCell(col, row) && !IsSpecialCell(col, row)) return;
    if (change == CellChange::PutBack) ReleaseBehind(ctx, col, row);
    if (row == SpecialRow)
        RedrawSpecialChange(ctx, col, top);
    else
        RedrawGridChange(ctx, col, row, top);
}

} // namespace kobanu
