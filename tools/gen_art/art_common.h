// Shared drawing helpers of the art generator: fonts, supersampled canvases,
// glyph placement and a seeded random source, so that every picture is drawn
// the same way on every run.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>

namespace gen_art {

// The two Japanese faces every picture uses. Found once at start; the
// generator stops with a message when Debian's fonts-noto-cjk is missing.
struct CjkFonts {
  QString sans;   // "Noto Sans CJK JP"
  QString serif;  // "Noto Serif CJK JP"
};
CjkFonts FindCjkFonts();  // throws std::runtime_error when absent

QFont MakeFont(const QString& family, int pixel_size, bool bold);

// A canvas drawn `factor` times larger than the result; `Reduce` averages
// each factor x factor block, which gives even, gamma-naive antialiasing that
// does not depend on the raster engine's own edge rules.
QImage NewCanvas(int width, int height, int factor, QColor fill);
QImage NewTransparentCanvas(int width, int height, int factor);
QImage Reduce(const QImage& big, int factor);

// Draws one character hinted at 1x, with its ink box centred on `centre`
// (rounded to whole pixels so stems stay on the pixel grid).
void DrawGlyphCentred(QImage& target, const QString& text, const QFont& font,
                      QPointF centre, QColor colour);
// Ink box of a character drawn at 1x with `font`, relative to its baseline.
QRect GlyphInkBox(const QString& text, const QFont& font);

// Small deterministic generator (splitmix64); the standard distributions are
// not the same across library versions, so we derive numbers ourselves.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  double Uniform();                    // [0, 1)
  double Range(double lo, double hi);  // [lo, hi)
  int Int(int lo, int hi);             // lo .. hi inclusive
 private:
  uint64_t state_;
};

QColor Mix(QColor a, QColor b, double t);  // t = 0 gives a, 1 gives b

}  // namespace gen_art
