/*
 * Holds the shared drawing helpers: font lookup and setup, supersampled canvases with their
 * box-filter reduction, glyph placement by ink box, a seeded splitmix64 generator and colour
 * mixing. A picture is drawn on a canvas from NewCanvas at factor times its size and shrunk with
 * Reduce. Glyphs are handled apart from that: RenderGlyph draws them at 1x on a scratch image,
 * InkBox measures the drawn pixels, and DrawGlyphCentred pastes the scratch image so the ink's
 * centre lands on the requested point. Rng keeps its whole state in one 64-bit counter, so the
 * same seed gives the same numbers on every run.
 */
#include "art_common.h"

#include <QFontDatabase>
#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace gen_art {

CjkFonts FindCjkFonts() {
  const QStringList families = QFontDatabase::families();
  CjkFonts fonts{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Serif CJK JP")};
  for (const QString& wanted : {fonts.sans, fonts.serif}) {
    // A family that is not listed fails here with a message naming the font package.
    if (!families.contains(wanted)) {
      throw std::runtime_error("font family \"" + wanted.toStdString() +
                               "\" not found; install fonts-noto-cjk");
    }
  }
  // A family that is listed but falls back to another file would silently
  // change every face; check that the engine really resolves it.
  for (const QString& wanted : {fonts.sans, fonts.serif}) {
    QFontInfo info(MakeFont(wanted, 20, true));
    if (info.family() != wanted) {
      throw std::runtime_error("font \"" + wanted.toStdString() + "\" resolves to \"" +
                               info.family().toStdString() + "\"");
    }
  }
  return fonts;
}

QFont MakeFont(const QString& family, int pixel_size, bool bold) {
  QFont font(family);
  font.setPixelSize(pixel_size);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setHintingPreference(QFont::PreferFullHinting);
  // NoFontMerging stops Qt from drawing missing characters with another family, so the family
  // check in FindCjkFonts and every glyph drawn come from this one face.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
  return font;
}

QImage NewCanvas(int width, int height, int factor, QColor fill) {
  QImage img(width * factor, height * factor, QImage::Format_ARGB32_Premultiplied);
  img.fill(fill);
  return img;
}

QImage NewTransparentCanvas(int width, int height, int factor) {
  return NewCanvas(width, height, factor, Qt::transparent);
}

// Premultiplied pixels let colour channels be averaged directly without reweighting by alpha. The
// output size is rounded down, so with factor 4 a 403-pixel-wide canvas gives 100 columns and its
// last 3 are dropped.
QImage Reduce(const QImage& big, int factor) {
  const QImage src = big.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage out(src.width() / factor, src.height() / factor, QImage::Format_ARGB32_Premultiplied);
  const int n = factor * factor;
  for (int y = 0; y < out.height(); ++y) {
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      int a = 0, r = 0, g = 0, b = 0;
      for (int j = 0; j < factor; ++j) {
        const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y * factor + j));
        for (int i = 0; i < factor; ++i) {
          const QRgb c = row[x * factor + i];
          a += qAlpha(c);
          r += qRed(c);
          g += qGreen(c);
          b += qBlue(c);
        }
      }
      // Each channel sum is rounded to the nearest value: with factor 4, n is 16, and alphas
      // summing to 2040 give (2040 + 8) / 16 = 128.
      dst[x] = qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n);
    }
  }
  return out;
}

namespace {

// Renders the glyph at 1x onto a transparent scratch image large enough for
// any character of the font, baseline at (size, 2 * size).
QImage RenderGlyph(const QString& text, const QFont& font, QColor colour, QPoint* origin) {
  const int size = font.pixelSize();
  QImage img(size * 4, size * 3, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPoint(size, size * 2), text);
  }
  *origin = QPoint(size, size * 2);
  return img;
}

QRect InkBox(const QImage& img) {
  int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      if (qAlpha(row[x]) != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  // No pixel with alpha means no ink, and an empty rect is returned.
  if (x1 < 0) return {};
  // The two-corner QRect constructor treats both corners as inside, so a single inked pixel gives
  // width 1.
  return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

}  // namespace

QRect GlyphInkBox(const QString& text, const QFont& font) {
  QPoint origin;
  const QImage img = RenderGlyph(text, font, Qt::black, &origin);
  // Moving by minus the origin makes the box relative to the baseline start point; an inkless
  // glyph stays empty.
  return InkBox(img).translated(-origin);
}

void DrawGlyphCentred(QImage& target, const QString& text, const QFont& font, QPointF centre,
                      QColor colour) {
  QPoint origin;
  const QImage img = RenderGlyph(text, font, colour, &origin);
  const QRect ink = InkBox(img);
  if (ink.isEmpty()) throw std::runtime_error("glyph without ink: " + text.toStdString());
  // Example: ink left 10, width 20 gives a centre of 20; for centre.x 50.3 the offset is
  // lround(30.3) = 30, so the whole image moves by whole pixels and its hinting is kept.
  const double ink_cx = ink.left() + ink.width() / 2.0;
  const double ink_cy = ink.top() + ink.height() / 2.0;
  const int dx = static_cast<int>(std::lround(centre.x() - ink_cx));
  const int dy = static_cast<int>(std::lround(centre.y() - ink_cy));
  QPainter p(&target);
  p.drawImage(QPoint(dx, dy), img);
}

uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Shifting by 11 keeps the top 53 bits, as many as a double holds exactly, and the scale maps them
// into [0, 1).
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

int Rng::Int(int lo, int hi) {
  // Example: Int(1, 6) takes Next() % 6, which is 0 to 5, and adds 1.
  return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
}

QColor Mix(QColor a, QColor b, double t) {
  // Each channel, alpha included, is interpolated and rounded: Mix(black, white, 0.5) gives 127.5,
  // which rounds to 128.
  auto lerp = [t](int u, int v) { return static_cast<int>(std::lround(u + (v - u) * t)); };
  return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                lerp(a.alpha(), b.alpha()));
}

}  // namespace gen_art
