/*
 * Writes uncompressed 24-bit BMP files byte by byte. BmpHeader24 builds the 54-byte header.
 * EncodeBmp24 and EncodeTileSheet append bottom-up pixel rows after that header in blue, green,
 * red order. EncodeTileSheet also checks the finished byte count against SheetFileSizeAt.
 * WriteFile stores any result and throws when it can't write every byte.
 */
#include "bmp_file.h"

#include <QFile>
#include <stdexcept>

namespace gen_art {

namespace {

// Little-endian, as BMP fields are: the low byte goes first.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Rows are rounded up to a multiple of four bytes: width 35 gives 105 bytes, padded to 108, and
// width 36 gives exactly 108.
int RowBytes(int width) { return (width * 3 + 3) & ~3; }

void PutPixel(std::vector<uint8_t>& out, QRgb c) {
  out.push_back(static_cast<uint8_t>(qBlue(c)));
  out.push_back(static_cast<uint8_t>(qGreen(c)));
  out.push_back(static_cast<uint8_t>(qRed(c)));
}

}  // namespace

std::vector<uint8_t> BmpHeader24(int width, int height) {
  const uint32_t image_bytes = static_cast<uint32_t>(RowBytes(width) * height);
  std::vector<uint8_t> h;
  h.reserve(54);
  h.push_back('B');
  h.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header.
  Put32(h, 54 + image_bytes);  // file size
  Put32(h, 0);                 // reserved
  Put32(h, 54);                // offset of the pixels
  Put32(h, 40);                // BITMAPINFOHEADER size
  Put32(h, static_cast<uint32_t>(width));
  Put32(h, static_cast<uint32_t>(height));  // positive: bottom-up
  Put16(h, 1);                              // planes
  Put16(h, 24);                             // bits per pixel
  Put32(h, 0);                              // BI_RGB
  Put32(h, image_bytes);
  Put32(h, 2835);  // 72 dpi
  Put32(h, 2835);
  Put32(h, 0);  // colours used
  Put32(h, 0);  // important colours
  return h;
}

std::vector<uint8_t> EncodeBmp24(const QImage& img) {
  const QImage src = img.convertToFormat(QImage::Format_RGB32);
  const int w = src.width(), h = src.height();
  std::vector<uint8_t> out = BmpHeader24(w, h);
  const int pad = RowBytes(w) - w * 3;
  // The height is written positive, so the file holds the bottom row first.
  for (int y = h - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < w; ++x) PutPixel(out, row[x]);
    // Each row is padded with zero bytes up to RowBytes.
    out.insert(out.end(), pad, 0);
  }
  return out;
}

std::vector<uint8_t> EncodeTileSheet(const std::array<QImage, kFaceCount>& faces,
                                     QRgb separator, int scale) {
  const int width = kSheetWidth * scale, face_height = kFaceHeight * scale;
  std::vector<uint8_t> out = BmpHeader24(width, kSheetHeight * scale);
  // 36 pixels of 3 bytes make 108 bytes, a multiple of four, so the BMP rows
  // need no padding at any scale and the loader's fixed blocks line up.
  static_assert(kSheetWidth * 3 % 4 == 0);
  // Faces are written last first, each from its bottom row, and then its separator rows. Read back
  // bottom-up, this puts face 0 at the top of the picture, with each face just below its own
  // separator rows.
  for (int face = kFaceCount - 1; face >= 0; --face) {
    const QImage f = faces[face].convertToFormat(QImage::Format_RGB32);
    if (f.width() != width || f.height() != face_height) {
      throw std::runtime_error("face " + std::to_string(face) + " has the wrong size");
    }
    for (int r = face_height - 1; r >= 0; --r) {
      const auto* row = reinterpret_cast<const QRgb*>(f.constScanLine(r));
      for (int x = 0; x < width; ++x) PutPixel(out, row[x]);
    }
    for (int r = 0; r < scale; ++r) {
      for (int x = 0; x < width; ++x) PutPixel(out, separator);
    }
  }
  // At scale 1 the total is the 231390 bytes of kSheetFileSize. At scale 2 it is 54 + 2142 * 108 *
  // 4 = 925398.
  if (out.size() != static_cast<size_t>(SheetFileSizeAt(scale))) {
    throw std::runtime_error("tile sheet came out at " + std::to_string(out.size()) + " bytes");
  }
  return out;
}

void WriteFile(const QString& path, const std::vector<uint8_t>& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    throw std::runtime_error("cannot write " + path.toStdString());
  }
  const auto n = file.write(reinterpret_cast<const char*>(bytes.data()),
                            static_cast<qint64>(bytes.size()));
  // A partial write or a failed flush throws. The file is then left truncated or incomplete.
  if (n != static_cast<qint64>(bytes.size()) || !file.flush()) {
    throw std::runtime_error("short write to " + path.toStdString());
  }
}

}  // namespace gen_art
