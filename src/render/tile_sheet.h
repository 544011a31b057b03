#pragma once
// The 42 face pictures and the reader of the tile-sheet file: a 36 x 2142
// 24-bit bottom-up BMP whose pixel rows start at byte 54, or any picture the
// platform reads with exactly those measures.
#include <cstdint>
#include <string>

#include "model/board.h"
#include "render/picture_file.h"
#include "ui/picture.h"

namespace kobanu {

inline constexpr int SheetColumns = 36;
inline constexpr int SheetFaceRows = 50;
inline constexpr int SheetPictureHeight = 51 * 42; // 2142: a separator row above each face
inline constexpr long SheetHeaderSize = 54;
inline constexpr long SheetBlockSize = 51L * SheetColumns * 3; // 5508: 50 face rows and a separator
inline constexpr long SheetFileSize = SheetHeaderSize + FaceCount * SheetBlockSize; // 231390
inline constexpr long SheetFaceZeroOffset = SheetHeaderSize + (FaceCount - 1) * SheetBlockSize;

struct TileSheet {
    // [face][row][column], row 0 at the top, 0xBBGGRR; black until a sheet loads.
    std::uint32_t colour[FaceCount][SheetFaceRows][SheetColumns] = {};
};

// Reads a tile sheet from a file's bytes. The designed layout (a BMP of
// 36 x 2142 pixels, 24 bits, uncompressed, bottom-up, rows from byte 54) is
// read as laid out; any other picture that decode reads is taken when it
// measures exactly 36 x 2142. Anything else, a cut file included, is
// refused: false, error says why in the player's words, sheet unchanged.
bool DecodeTileSheet(const std::string& bytes, const PictureDecoder& decode, TileSheet& sheet, std::string& error);

// The same for a file (a regular file within PictureFileLimit). The sheet in
// use changes only when the whole file is accepted.
bool LoadTileSheetFile(const std::string& path, TileSheet& sheet, std::string* error = nullptr,
                       const PictureDecoder& decode = {});

// Whether LoadTileSheetFile would accept the file, without touching a sheet
// in use; error says why not.
bool CheckTileSheetFile(const std::string& path, const PictureDecoder& decode, std::string& error);

// Face 0 of an accepted sheet file as a 35 x 50 picture (0x00RRGGBB). False,
// with preview unchanged, when the file is refused.
bool LoadTilePreviewFile(const std::string& path, Picture& preview, std::string* error = nullptr,
                         const PictureDecoder& decode = {});

} // namespace kobanu
