/*
 * Holds the fixed layout as stacks of tile ids per cell, with each cell's height, each tile's cell
 * and a per-deal copy of the faces. IsFree applies the taking rule from neighbouring heights and
 * the special cells of row 8. RemoveTop and PushTile change only the top of one stack and leave
 * the tile locations as they were.
 */
#include "model/board.h"

#include <cstring>

namespace kobanu {

void Board::Clear() {
    // Every byte of the one-byte cells becomes NoTile.
    std::memset(stacks, NoTile, sizeof stacks);
    std::memset(heights, 0, sizeof heights);
    std::memset(locCol, 0, sizeof locCol);
    std::memset(locRow, 0, sizeof locRow);
    for (int i = 0; i < TileCount; ++i) face[i] = FaceTable.face[i];
}

bool Board::IsFree(int col, int row) const {
    const auto H = [this](int c, int r) { return heights[r][c]; };
    // Of the special cells, only NearRightEnd can be blocked: it is blocked while FarRightEnd
    // holds a tile and either (11,3) or (11,4) does.
    if (row == SpecialRow) {
        if (col == NearRightEnd)
            return !(H(FarRightEnd, SpecialRow) > 0 && (H(11, 3) > 0 || H(11, 4) > 0));
        return true;
    }
    // Rows 3 and 4 have extra blockers. Column 0 is held by LeftEnd together with its right
    // neighbour, column 11 by NearRightEnd with column 10, and the centre columns by Apex.
    if (row == 3 || row == 4) {
        if (col == 0 && H(LeftEnd, SpecialRow) > 0 && H(1, row) > 0) return false;
        if (col == 11 && H(NearRightEnd, SpecialRow) > 0 && H(10, row) > 0) return false;
        if ((col == 5 || col == 6) && H(Apex, SpecialRow) > 0) return false;
    }
    if (col == 0 || col == 11) return true;
    // A tile is free when its stack is taller than one side neighbour. With heights 2, 3, 3 in
    // columns 4 to 6, column 5 is free because its left neighbour is lower.
    return H(col, row) > H(col - 1, row) || H(col, row) > H(col + 1, row);
}

bool Board::RemoveTop(int col, int row) {
    if (!InBoard(col, row)) return false;
    int h = heights[row][col];
    if (h == 0) return false;
    stacks[row][col][h - 1] = NoTile;
    heights[row][col] = std::uint8_t(h - 1);
    return true;
}

bool Board::PushTile(int col, int row, TileId tile) {
    if (!InBoard(col, row)) return false;
    int h = heights[row][col];
    // A stack can grow only to its layout height, which is never above MaxHeight.
    if (h >= LayoutTable[row][col] || h >= MaxHeight) return false;
    stacks[row][col][h] = tile;
    heights[row][col] = std::uint8_t(h + 1);
    return true;
}

int Board::TilesLeft() const {
    int n = 0;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) n += heights[r][c];
    return n;
}

bool operator==(const Board& a, const Board& b) {
    return std::memcmp(a.stacks, b.stacks, sizeof a.stacks) == 0 &&
           std::memcmp(a.heights, b.heights, sizeof a.heights) == 0 &&
           std::memcmp(a.locCol, b.locCol, sizeof a.locCol) == 0 &&
           std::memcmp(a.locRow, b.locRow, sizeof a.locRow) == 0 &&
           std::memcmp(a.face, b.face, sizeof a.face) == 0;
}

} // namespace kobanu
