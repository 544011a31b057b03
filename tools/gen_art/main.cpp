// gen_art: draws the game's default pictures into a folder.
//
//   gen_art [--montage PREFIX] [OUTPUT_DIR]
//
// OUTPUT_DIR defaults to "assets". It receives Pai.bmp (the tile sheet),
// End.bmp, Back_Img.bmp, icons/*.png, kobanu.png and kobanu-64.png, and the
// same pictures drawn for larger frames beside them, named with "@2x" and
// "@3x" (Pai@2x.bmp, End@2x.png, icons/new@2x.png ...). With --montage,
// proof sheets of the faces are written to PREFIX*.png as well.
// Everything is drawn from code and seeded generators: two runs give the
// same bytes.

#include "art_common.h"
#include "bmp_file.h"
#include "icons.h"
#include "montage.h"
#include "scenes.h"
#include "tile_faces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

using namespace gen_art;

// The pictures are drawn for frames of 1x, 2x and 3x the board's size.
constexpr int kLargestScale = 3;

uint32_t Read32(const QByteArray& b, int at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
         static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t Read16(const QByteArray& b, int at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// Reads the written sheet back the way the game's loader does (header
// skipped, block i holding face 41 - i, rows bottom-up) and checks that every
// face comes back unchanged, and that the header describes the picture.
void CheckTileSheet(const QString& path, const std::array<QImage, kFaceCount>& faces, int scale) {
  const std::string name = QFileInfo(path).fileName().toStdString();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot reread " + path.toStdString());
  const QByteArray bytes = file.readAll();
  const int width = kSheetWidth * scale, height = kSheetHeight * scale, rows = kFaceHeight * scale;
  if (bytes.size() != SheetFileSizeAt(scale)) {
    throw std::runtime_error(name + " is " + std::to_string(bytes.size()) + " bytes, not " +
                             std::to_string(SheetFileSizeAt(scale)));
  }
  if (bytes[0] != 'B' || bytes[1] != 'M' || Read32(bytes, 2) != uint32_t(SheetFileSizeAt(scale)) ||
      Read32(bytes, 10) != 54 || Read32(bytes, 14) != 40 || Read32(bytes, 18) != uint32_t(width) ||
      Read32(bytes, 22) != uint32_t(height) || Read16(bytes, 26) != 1 || Read16(bytes, 28) != 24 ||
      Read32(bytes, 30) != 0) {
    throw std::runtime_error(name + " header is not " + std::to_string(width) + " x " +
                             std::to_string(height) + " x 24 bit, bottom-up, uncompressed");
  }
  const int block_size = kBlockRows * scale * width * 3;
  for (int i = 0; i < kFaceCount; ++i) {
    const int block = 54 + block_size * i;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < width; ++c) {
        const int at = block + width * 3 * r + 3 * c;
        const QRgb want = faces[41 - i].pixel(c, rows - 1 - r);
        const QRgb got = qRgb(static_cast<uint8_t>(bytes[at + 2]), static_cast<uint8_t>(bytes[at + 1]),
                              static_cast<uint8_t>(bytes[at]));
        if (got != want) throw std::runtime_error(name + " face " + std::to_string(41 - i) + " differs");
      }
    }
  }
  std::printf("%s: %lld bytes, %d x %d, 24 bit, 42 faces read back unchanged\n", name.c_str(),
              static_cast<long long>(bytes.size()), width, height);
}



void SavePng(const QImage& img, const QString& path) {
  if (!img.save(path, "PNG")) throw std::runtime_error("cannot write " + path.toStdString());
}

int Run(const QStringList& args) {
  QString out_dir = QStringLiteral("assets");
  QString montage;
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--montage" && i + 1 < args.size()) {
      montage = args[++i];
    } else if (args[i].startsWith("-")) {
      std::fprintf(stderr, "usage: gen_art [--montage PREFIX] [OUTPUT_DIR]\n");
      return 2;
    } else {
      out_dir = args[i];
    }
  }
  QDir dir(out_dir);
  if (!dir.mkpath("icons")) throw std::runtime_error("cannot create " + out_dir.toStdString() + "/icons");

  const CjkFonts fonts = FindCjkFonts();

  std::array<QImage, kFaceCount> faces;
  QImage floor;
  for (int scale = 1; scale <= kLargestScale; ++scale) {
    const auto scaled_faces = DrawAllFaces(fonts, scale);
    const QString mark = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    // The tile sheet is read by the game's own loader: BMP at every scale.
    const QString sheet_path = dir.filePath("Pai" + mark + ".bmp");
    // Separator rows are never shown; a mid grey keeps the sheet readable in a viewer.
    WriteFile(sheet_path, EncodeTileSheet(scaled_faces, qRgb(128, 128, 128), scale));
    CheckTileSheet(sheet_path, scaled_faces, scale);

    const QImage scaled_floor = DrawFloor(scale);
    const QImage end = DrawEndPicture(fonts, scale);
    if (scale == 1) {
      WriteFile(dir.filePath("Back_Img.bmp"), EncodeBmp24(scaled_floor));
      WriteFile(dir.filePath("End.bmp"), EncodeBmp24(end));
      faces = scaled_faces;
      floor = scaled_floor;
    } else {
      // The larger floor and end picture are stored as PNG: at 3x each would
      // take 8.5 MB as BMP. The game looks for "End@2x.bmp" and then
      // "End@2x.png" beside "End.bmp".
      SavePng(scaled_floor.convertToFormat(QImage::Format_RGB888), dir.filePath("Back_Img" + mark + ".png"));
      SavePng(end.convertToFormat(QImage::Format_RGB888), dir.filePath("End" + mark + ".png"));
    }
    for (const auto& [name, icon] : DrawToolIcons(scale)) SavePng(icon, dir.filePath("icons/" + name));
  }
  SavePng(DrawAppIcon(fonts, 256), dir.filePath("kobanu.png"));
  SavePng(DrawAppIcon(fonts, 64), dir.filePath("kobanu-64.png"));

  if (!montage.isEmpty()) WriteMontages(faces, floor, montage);
  std::printf("pictures written to %s\n", qPrintable(QDir(out_dir).absolutePath()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing is shown on screen; the offscreen platform lets this run on a
  // build machine without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  try {
    return Run(app.arguments());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_art: %s\n", e.what());
    return 1;
  }
}
