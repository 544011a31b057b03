#pragma once
// The 42 face pictures and the reader of the tile-sheet file: a 36 x 2142
// 24-bit bottom-up BMP whose pixel rows start at byte 54, or any picture the
// platform reads with exactly those measures. A sheet drawn for scale k has
// the same layout, k times as wide and high (36k x 2142k, each face 50k rows
// below k separator rows).
#include <cstdint>
#include <string>
#include <vector>

#include "model/board.h"
#include "render/picture_file.h"
#include "platform/picture.h"

namespace kobanu {

inline constexpr int SheetColumns = 36;
inline constexpr int SheetFaceRows = 50;
inline constexpr int SheetPictureHeight = 51 * 42; // 2142: a separator row above each face
inline constexpr long SheetHeaderSize = 54;
inline constexpr long SheetBlockSize = 51L * SheetColumns * 3; // 5508: 50 face rows and a separator
inline constexpr long SheetFileSize = SheetHeaderSize + FaceCount * SheetBlockSize; // 231390
inline constexpr long SheetFaceZeroOffset = SheetHeaderSize + (FaceCount - 1) * SheetBlockSize;

constexpr long SheetBlockSizeAt(int k) { return SheetBlockSize * k * k; }
constexpr long SheetFileSizeAt(int k) { return SheetHeaderSize + FaceCount * SheetBlockSizeAt(k); }

// The faces at one scale k: face f, row i (0 at the top, 0 .. 50k - 1),
// column j (0 .. 36k - 1), colours 0xBBGGRR; black until a sheet loads. Only
// the first 35k columns are ever drawn.
class TileSheet {
public:
    explicit TileSheet(int scale = 1)
        : scale_(scale), colour_(std::size_t(FaceCount) * SheetFaceRows * SheetColumns * scale * scale, 0) {}

    int Scale() const { return scale_; }
    int Columns() const { return SheetColumns * scale_; }
    int FaceRows() const { return SheetFaceRows * scale_; }
    std::uint32_t& At(int face, int row, int col) { return colour_[Index(face, row, col)]; }
    std::uint32_t At(int face, int row, int col) const { return colour_[Index(face, row, col)]; }
    const std::uint32_t* Row(int face, int row) const { return colour_.data() + Index(face, row, 0); }
    std::uint32_t* Row(int face, int row) { return colour_.data() + Index(face, row, 0); }
    friend bool operator==(const TileSheet&, const TileSheet&) = default;

private:
    std::size_t Index(int face, int row, int col) const {
        return (std::size_t(face) * FaceRows() + row) * Columns() + col;
    }

    int scale_;
    std::vector<std::uint32_t> colour_;
};

// Reads a tile sheet laid out for sheet's scale k from a file's bytes. The
// designed layout (a BMP of 36k x 2142k pixels, 24 bits, uncompressed,
// bottom-up, rows from byte 54) is read as laid out; any other picture that
// decode reads is taken when it measures exactly 36k x 2142k. Anything else,
// a cut file included, is refused: false, error says why in the player's
// words, sheet unchanged.
bool DecodeTileSheet(const std::string& bytes, const PictureDecoder& decode, TileSheet& sheet, std::string& error);

// The same for a file (a regular file within PictureFileLimit). The sheet in
// use changes only when the whole file is accepted.
bool LoadTileSheetFile(const std::string& path, TileSheet& sheet, std::string* error = nullptr,
                       const PictureDecoder& decode = {});

// Whether LoadTileSheetFile would accept the file as a scale-1 sheet,
// without touching a sheet in use; error says why not.
bool CheckTileSheetFile(const std::string& path, const PictureDecoder& decode, std::string& error);

// Face 0 of an accepted scale-1 sheet file as a 35 x 50 picture
// (0x00RRGGBB), or at a larger scale 35k x 50k: from the sheet drawn for a
// scale that divides k lying beside the file (as the board's faces are
// taken), else the scale-1 face enlarged smoothly. False, with preview
// unchanged, when the scale-1 file is refused.
bool LoadTilePreviewFile(const std::string& path, Picture& preview, std::string* error = nullptr,
                         const PictureDecoder& decode = {}, int scale = 1);

// The faces of base enlarged smoothly into sheet, at sheet's scale. Each
// face is enlarged on its own, from its drawn columns, so that neither the
// next face nor the column that is never drawn bleeds into it.
void EnlargeSheet(const TileSheet& base, TileSheet& sheet);

// One face's drawn part (35k x 50k) as a picture of 0xBBGGRR colours.
void FacePicture(const TileSheet& sheet, int face, Picture& out);

// True when every face of big, reduced to base's scale, stands for the same
// face of base (picture_scaling.h, StandsFor).
bool SheetStandsFor(const TileSheet& big, const TileSheet& base);

} // namespace kobanu
