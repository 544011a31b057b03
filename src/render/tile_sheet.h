#pragma once
// The 42 face pictures and the reader of the tile-sheet file: a 36 x 2142
// 24-bit bottom-up picture whose 54-byte header is skipped unexamined.
#include <cstdint>
#include <string>

#include "model/board.h"
#include "ui/picture.h"

namespace kobanu {

inline constexpr int SheetColumns = 36;
inline constexpr int SheetFaceRows = 50;
inline constexpr long SheetHeaderSize = 54;
inline constexpr long SheetBlockSize = 51L * SheetColumns * 3; // 5508: 50 face rows and a separator
inline constexpr long SheetFileSize = SheetHeaderSize + FaceCount * SheetBlockSize; // 231390
inline constexpr long SheetFaceZeroOffset = SheetHeaderSize + (FaceCount - 1) * SheetBlockSize;

struct TileSheet {
    // [face][row][column], row 0 at the top, 0xBBGGRR; black until a sheet loads.
    std::uint32_t colour[FaceCount][SheetFaceRows][SheetColumns] = {};
};

// Reads a sheet file into sheet. False, with sheet unchanged, when the file
// cannot be opened or read. A short file fills what it holds; every byte past
// its end counts as 0, so the faces it does not reach come out black.
bool LoadTileSheetFile(const std::string& path, TileSheet& sheet);

// Face 0 of a sheet file as a 35 x 50 picture (0x00RRGGBB). False, with
// preview unchanged, when the file cannot be opened or read.
bool LoadTilePreviewFile(const std::string& path, Picture& preview);

} // namespace kobanu
