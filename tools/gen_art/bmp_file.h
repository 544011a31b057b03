// 24-bit BMP files written byte by byte: the game's tile-sheet loader skips a
// 54-byte header and reads fixed blocks, so the layout must be exact.
#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace gen_art {

constexpr int kFaceCount = 42;
constexpr int kFaceWidth = 35;    // visible columns of a face
constexpr int kSheetWidth = 36;   // the loader reads one more column
constexpr int kFaceHeight = 50;
constexpr int kBlockRows = 51;    // a face plus one separator row
constexpr int kSheetHeight = kFaceCount * kBlockRows;  // 2142
constexpr int kSheetFileSize = 54 + kFaceCount * kBlockRows * kSheetWidth * 3;  // 231390
// The sheet drawn for scale k has the same layout k times as wide and high.
constexpr int SheetFileSizeAt(int scale) {
  return 54 + kFaceCount * kBlockRows * kSheetWidth * 3 * scale * scale;
}

// A BITMAPFILEHEADER + BITMAPINFOHEADER for an uncompressed bottom-up 24-bit
// picture; rows are padded to four bytes.
std::vector<uint8_t> BmpHeader24(int width, int height);

// Bytes of a whole 24-bit BMP file of `img` (alpha ignored).
std::vector<uint8_t> EncodeBmp24(const QImage& img);

// The tile sheet: faces[f] is 36 x 50, face 0 at the top of the picture,
// each face below a separator row of `separator`. At scale k the faces are
// 36k x 50k and each lies below k separator rows.
std::vector<uint8_t> EncodeTileSheet(const std::array<QImage, kFaceCount>& faces, QRgb separator,
                                     int scale = 1);

void WriteFile(const QString& path, const std::vector<uint8_t>& bytes);  // throws on failure

}  // namespace gen_art
