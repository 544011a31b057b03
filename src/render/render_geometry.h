#pragma once
// The fixed shapes of the board picture: where cells lie, the colours of the
// block sides, the floor areas a raised cell darkens and the windows inside
// which a cell's pixels are released. All of them are given in board units,
// the pixels of the frame at scale 1; at scale k the frame is k times as
// wide and high, and every shape is k times as large.
#include <algorithm>
#include <cstdint>

#include "model/board.h"

namespace kobanu {

inline constexpr int FrameWidth = 622;
inline constexpr int FrameHeight = 504;

// The whole-number scales the frame is drawn at.
inline constexpr int MinScale = 1;
inline constexpr int MaxScale = 4;
constexpr int ClampScale(int k) { return std::clamp(k, MinScale, MaxScale); }

// Colours are 0xBBGGRR here; the frame swaps red and blue on every write.
inline constexpr std::uint32_t FillColour = 0x009600;
inline constexpr std::uint32_t EdgeColour = 0x787878;
inline constexpr std::uint32_t SideColours[5] = {0x969696, 0x969696, 0x507878, 0x007896, 0x007896};

// Face size on the board; the sheet holds one more column that is never drawn.
inline constexpr int FaceWidth = 35;
inline constexpr int FaceHeight = 50;

// Left edge of the special cells of row 8 (Apex, FarRightEnd, NearRightEnd, LeftEnd).
inline constexpr int SpecialX[4] = {247, 532, 494, 0};
inline constexpr int SpecialBaseY = 225;
// The apex lies one level above the highest stacks.
inline constexpr int ApexLevel = 5;
inline constexpr int ApexShadowX = 247;
inline constexpr int ApexShadowY = 205;

constexpr int CellBaseX(int col) { return 58 + 38 * col; }
constexpr int CellBaseY(int row) { return 40 + 53 * row; }
constexpr int SpecialBaseX(int s) { return SpecialX[s] + 20; }

constexpr bool IsSpecialCell(int col, int row) { return row == SpecialRow && col >= 0 && col < 4; }
constexpr bool IsGridCell(int col, int row) { return row >= 0 && row < GridRows && col >= 0 && col < Cols; }

// The floor areas darkened by a raised cell, relative to its base point.
struct ShadowRegion {
    std::uint8_t bit;
    int dcol, drow, w, h;
};
inline constexpr ShadowRegion ShadowRegions[3] = {
    {1, 0, 1, 38, 7}, // the top strip of the cell below
    {2, 1, 0, 7, 51}, // the left strip of the cell to the right
    {4, 1, 1, 7, 7},  // the top-left corner of the cell below-right
};

// Every pixel a cell's stack can take at any height lies in this window.
struct ReleaseWindow {
    int x0, y0;
    static constexpr int Width = 81;
    static constexpr int Height = 100;
};
constexpr ReleaseWindow ReleaseWindowOf(int col, int row) {
    if (row == SpecialRow) {
        const int x = SpecialX[col] - 25;
        return {x < 0 ? 0 : x, 177};
    }
    return {38 * col + 18, 53 * row};
}

} // namespace kobanu
