#include "montage.h"

#include <QPainter>
#include <stdexcept>
#include <vector>

namespace gen_art {

namespace {

// Rows of the proof sheet: the three suits, the honours, flowers + seasons.
const std::array<std::pair<int, int>, 5> kRows = {{{0, 9}, {9, 9}, {18, 9}, {27, 7}, {34, 8}}};

QImage FacesSheet(const std::array<QImage, kFaceCount>& faces, int scale) {
  const int gap = 4;
  QImage img((9 * (kFaceWidth + gap) + gap) * scale, (5 * (kFaceHeight + gap) + gap) * scale,
             QImage::Format_RGB32);
  img.fill(QColor(90, 90, 90));
  QPainter p(&img);
  for (int r = 0; r < 5; ++r) {
    for (int k = 0; k < kRows[r].second; ++k) {
      const QImage f = faces[kRows[r].first + k].copy(0, 0, kFaceWidth, kFaceHeight);
      p.drawImage(QPoint((gap + k * (kFaceWidth + gap)) * scale, (gap + r * (kFaceHeight + gap)) * scale),
                  f.scaled(f.width() * scale, f.height() * scale));
    }
  }
  return img;
}

// The game's tile drawing for a one-high stack: grey edge, face, five side
// layers, in draw mode 0 (normal), 1 (highlighted) or 2 (striped). As in the
// game, a pixel already owned by a tile is never painted again, so tiles are
// drawn front to back (lower rows and right columns first).
void RaisedTile(QImage& frame, std::vector<bool>& owned, int x, int y, const QImage& face,
                int mode) {
  const QRgb edge = qRgb(120, 120, 120);
  const QRgb sides[5] = {qRgb(150, 150, 150), qRgb(150, 150, 150), qRgb(120, 120, 80),
                         qRgb(150, 120, 0), qRgb(150, 120, 0)};
  auto put = [&](int px, int py, QRgb c) {
    if (px < 0 || py < 0 || px >= frame.width() || py >= frame.height()) return;
    const size_t at = static_cast<size_t>(py) * frame.width() + px;
    if (owned[at]) return;
    owned[at] = true;
    frame.setPixel(px, py, c);
  };
  put(x + 35, y + 50, edge);
  put(x + 34, y + 50, edge);
  put(x + 35, y + 49, edge);
  for (int i = 1; i <= 33; ++i) {
    put(x + i, y - 1, edge);
    put(x + i, y + 50, edge);
  }
  for (int i = 1; i <= 48; ++i) {
    put(x - 1, y + i, edge);
    put(x + 35, y + i, edge);
  }
  for (int i = 0; i < kFaceHeight; ++i) {
    for (int j = 0; j < kFaceWidth; ++j) {
      QRgb c = face.pixel(j, i);
      if (mode == 1 || (mode == 2 && i % 2 == 0)) c ^= 0xC00000;  // red's top two bits
      put(x + j, y + i, c);
    }
  }
  const int side = 5;
  for (int k = 0; k < side; ++k) {
    put(x + k + 1, y + k + 51, edge);
    put(x + k + 36, y + k, edge);
    const QRgb c = sides[k % 5];
    for (int m = 1; m <= 36; ++m) put(x + k + m, y + k + 51, c);
    for (int m = 1; m <= 50; ++m) put(x + k + 36, y + k + m, c);
  }
}

QImage BoardSheet(const std::array<QImage, kFaceCount>& faces, const QImage& floor) {
  // Three blocks side by side: normal, highlighted, striped.
  const int block_w = 9 * 38 + 24;
  const int block_h = 5 * 53 + 24;
  QImage img(block_w * 3, block_h, QImage::Format_RGB32);
  {
    QPainter p(&img);
    for (int b = 0; b < 3; ++b) p.drawImage(QPoint(b * block_w, 0), floor, QRect(0, 0, block_w, block_h));
  }
  std::vector<bool> owned(static_cast<size_t>(img.width()) * img.height(), false);
  for (int b = 0; b < 3; ++b) {
    for (int r = 4; r >= 0; --r) {
      for (int k = kRows[r].second - 1; k >= 0; --k) {
        RaisedTile(img, owned, b * block_w + 12 + 38 * k, 10 + 53 * r, faces[kRows[r].first + k], b);
      }
    }
  }
  return img;
}

void Save(const QImage& img, const QString& path) {
  if (!img.save(path, "PNG")) throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace

void WriteMontages(const std::array<QImage, kFaceCount>& faces, const QImage& floor,
                   const QString& prefix) {
  Save(FacesSheet(faces, 1), prefix + "faces_1x.png");
  Save(FacesSheet(faces, 3), prefix + "faces_3x.png");
  const QImage board = BoardSheet(faces, floor.convertToFormat(QImage::Format_RGB32));
  Save(board, prefix + "board_1x.png");
  Save(board.scaled(board.width() * 2, board.height() * 2), prefix + "board_2x.png");
}

}  // namespace gen_art
