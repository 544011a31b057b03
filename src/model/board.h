#pragma once
// The board: 144 tiles in a fixed layout of stacks, and the rule that says
// which top tiles may be taken. Plain fixed-size data; nothing allocates.
#include <array>
#include <cstdint>

namespace kobanu {

using TileId = std::uint8_t;     // 0..143
using FaceIndex = std::uint8_t;  // 0..41
using MatchClass = std::uint8_t; // 0..35

inline constexpr TileId NoTile = 255;
inline constexpr int TileCount = 144;
inline constexpr int FaceCount = 42;
inline constexpr int ClassCount = 36;
inline constexpr int Rows = 9;     // rows 0..7 are the grid, row 8 the special cells
inline constexpr int Cols = 12;
inline constexpr int GridRows = 8;
inline constexpr int MaxHeight = 4;

// The special cells of row 8.
inline constexpr int Apex = 0;
inline constexpr int FarRightEnd = 1;
inline constexpr int NearRightEnd = 2;
inline constexpr int LeftEnd = 3;
inline constexpr int SpecialRow = 8;

struct BoardPos {
    std::int16_t col = 0;
    std::int16_t row = 0;
    friend bool operator==(const BoardPos&, const BoardPos&) = default;
};

// Initial height of every cell; a deal builds each stack to exactly this.
inline constexpr std::uint8_t LayoutTable[Rows][Cols] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 1, 2, 2, 2, 2, 2, 2, 1, 0, 0},
    {0, 1, 1, 2, 3, 3, 3, 3, 2, 1, 1, 0},
    {1, 1, 1, 2, 3, 4, 4, 3, 2, 1, 1, 1},
    {1, 1, 1, 2, 3, 4, 4, 3, 2, 1, 1, 1},
    {0, 1, 1, 2, 3, 3, 3, 3, 2, 1, 1, 0},
    {0, 0, 1, 2, 2, 2, 2, 2, 2, 1, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Faces 0..33 are shown by four tiles each; the flowers and seasons are eight
// single faces 34..41.
constexpr FaceIndex FaceOfTile(TileId id) {
    return id < 136 ? FaceIndex(id / 4) : FaceIndex(id - 102);
}
constexpr MatchClass ClassOf(TileId id) { return MatchClass(id / 4); }

struct FaceTableT {
    std::array<FaceIndex, TileCount> face{};
    constexpr FaceTableT() {
        for (int i = 0; i < TileCount; ++i) face[i] = FaceOfTile(TileId(i));
    }
};
inline constexpr FaceTableT FaceTable{};

constexpr bool InBoard(int col, int row) { return col >= 0 && col < Cols && row >= 0 && row < Rows; }

struct Board {
    std::uint8_t stacks[Rows][Cols][MaxHeight];
    std::uint8_t heights[Rows][Cols];
    std::uint8_t locCol[TileCount];
    std::uint8_t locRow[TileCount];
    std::uint8_t face[TileCount];   // the per-deal copy of FaceTable the renderer reads

    Board() { Clear(); }
    void Clear();

    int Height(int col, int row) const { return heights[row][col]; }
    TileId TopTile(int col, int row) const {
        int h = heights[row][col];
        return h == 0 ? NoTile : stacks[row][col][h - 1];
    }
    // Whether the top tile of a non-empty cell may be taken.
    bool IsFree(int col, int row) const;
    // Refused (false, nothing written) on an empty cell.
    bool RemoveTop(int col, int row);
    // Refused (false, nothing written) when the cell already holds its layout height.
    bool PushTile(int col, int row, TileId tile);

    BoardPos Location(TileId t) const { return {locCol[t], locRow[t]}; }
    FaceIndex Face(TileId t) const { return face[t]; }
    int TilesLeft() const;
};

bool operator==(const Board& a, const Board& b);

} // namespace kobanu
