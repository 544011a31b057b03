/*
 * Draws the two full-frame pictures from fixed seeds, laying every scene out in pixels of scale 1
 * so that each scale shows the same picture. DrawFloor multiplies a base green by a light factor
 * built from a vignette, two ValueNoise fields and a per-pixel felt grain. DrawEndPicture paints
 * sky, stars, fireworks, town, prompt band and titles onto a supersampled canvas through a scaled
 * painter, then reduces it. Each picture owns one Rng and consumes it in a fixed order, so adding
 * or reordering draws changes every later random value.
 */
#include "scenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace gen_art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Smooth value noise on a lattice of `cell` pixels, values in [-1, 1].
class ValueNoise {
 public:
  // The lattice has width / cell + 2 columns and height / cell + 2 rows, so At can read one cell
  // past the last whole cell; for 622 x 504 at cell 64 that is 11 x 9 values, taken from rng in
  // row-major order.
  ValueNoise(int width, int height, int cell, Rng& rng)
      : cell_(cell), cols_(width / cell + 2), rows_(height / cell + 2) {
    values_.resize(static_cast<size_t>(cols_) * rows_);
    for (double& v : values_) v = rng.Range(-1, 1);
  }
  // Truncates to the cell holding (x, y), eases the in-cell fractions with Smooth and blends the
  // four corners; x and y must stay within the width and height given at construction, since V
  // indexes values_ directly. With cell 64, x = 96 gives gx = 1.5, ix = 1, fx = 0.5.
  double At(double x, double y) const {
    const double gx = x / cell_, gy = y / cell_;
    const int ix = static_cast<int>(gx), iy = static_cast<int>(gy);
    const double fx = Smooth(gx - ix), fy = Smooth(gy - iy);
    const double a = V(ix, iy), b = V(ix + 1, iy), c = V(ix, iy + 1), d = V(ix + 1, iy + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
  }

 private:
  // Smoothstep 3t² - 2t³ has zero slope at 0 and 1, so values join smoothly across cells; t = 0.25
  // becomes 0.15625.
  static double Smooth(double t) { return t * t * (3 - 2 * t); }
  double V(int x, int y) const { return values_[static_cast<size_t>(y) * cols_ + x]; }
  int cell_, cols_, rows_;
  std::vector<double> values_;
};

int Clamp255(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

}  // namespace

QImage DrawFloor(int scale) {
  // Both noise fields are built before the grain takes its draws, so they get the same values at
  // every scale even though the grain needs scale² times as many samples.
  Rng rng(0x6B6F62616E75ull);
  // The light and the blotches are laid out in pixels of scale 1; the grain
  // is made per pixel of the picture drawn.
  const int w1 = kFrameWidth, h1 = kFrameHeight;
  const int w = w1 * scale, h = h1 * scale;
  const ValueNoise blotches(w1, h1, 64, rng);
  const ValueNoise mottle(w1, h1, 13, rng);
  // Felt grain: white noise softened along short random strokes.
  std::vector<double> grain(static_cast<size_t>(w) * h);
  for (double& g : grain) g = rng.Range(-1, 1);
  std::vector<double> felt(grain.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double s = 0;
      int n = 0;
      for (int k = -1; k <= 1; ++k) {
        // Averages x - 1, x and x + 1, each shifted down by (3k + x) % 2 rows, which goes negative
        // for a negative left side: at x = 0 the offsets are -1, 0, 1, at x = 1 they are 0, 1, 0;
        // clamping keeps border samples inside.
        const int xx = std::clamp(x + k, 0, w - 1), yy = std::clamp(y + ((k * 3 + x) % 2), 0, h - 1);
        s += grain[static_cast<size_t>(yy) * w + xx];
        ++n;
      }
      felt[static_cast<size_t>(y) * w + x] = 0.55 * grain[static_cast<size_t>(y) * w + x] + 0.45 * s / n;
    }
  }
  const double base_r = 20, base_g = 106, base_b = 40;
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    // The pixel's centre in pixels of scale 1 (exactly y at scale 1).
    const double v = std::max(0.0, (y + 0.5) / scale - 0.5);
    for (int x = 0; x < w; ++x) {
      // Maps the output pixel's centre back to scale-1 pixels; at scale 2, x = 0, 1 and 3 give
      // -0.25 (clamped to 0), 0.25 and 1.25, so noise lookups never start below zero.
      const double u = std::max(0.0, (x + 0.5) / scale - 0.5);
      // dx and dy run from -1 at one edge to about 1 at the other, so the vignette takes off 10%
      // at edge midpoints and 20% at corners.
      const double dx = (u - w1 / 2.0) / (w1 / 2.0), dy = (v - h1 / 2.0) / (h1 / 2.0);
      const double vignette = 1.0 - 0.10 * (dx * dx + dy * dy);
      const double light = vignette * (1.0 + 0.035 * blotches.At(u, v) + 0.025 * mottle.At(u, v) +
                                       0.06 * felt[static_cast<size_t>(y) * w + x]);
      row[x] = qRgb(Clamp255(base_r * light), Clamp255(base_g * light), Clamp255(base_b * light));
    }
  }
  return img;
}

namespace {

void DrawStars(QPainter& p, Rng& rng, int count, double horizon) {
  for (int i = 0; i < count; ++i) {
    const double x = rng.Range(0, kFrameWidth), y = rng.Range(0, horizon);
    const double b = rng.Range(0.25, 1.0);
    const double r = rng.Uniform() < 0.08 ? 1.1 : 0.6;
    p.setBrush(QColor(255, 250, 230, static_cast<int>(255 * b)));
    p.drawEllipse(QPointF(x, y), r, r);
  }
}

struct Burst {
  QPointF centre;
  double radius;
  QColor colour, tip;
  int rays;
};

// One firework: a soft glow, then rays of sparks that thin out and fade
// towards their ends, each ending in a bright spark.
void DrawBurst(QPainter& p, const Burst& b, Rng& rng) {
  QRadialGradient glow(b.centre, b.radius * 1.1);
  QColor g = b.colour;
  g.setAlpha(70);
  glow.setColorAt(0, g);
  g.setAlpha(0);
  glow.setColorAt(1, g);
  p.setBrush(glow);
  p.drawEllipse(b.centre, b.radius * 1.1, b.radius * 1.1);
  for (int i = 0; i < b.rays; ++i) {
    // With 40 rays they sit 9 degrees apart, each moved by up to about 3.4 degrees.
    const double a = 2 * kPi * i / b.rays + rng.Range(-0.06, 0.06);
    const double len = b.radius * rng.Range(0.82, 1.0);
    const QPointF dir(std::cos(a), std::sin(a) + 0.12);  // sparks sag a little
    const int sparks = 14;
    for (int s = 1; s <= sparks; ++s) {
      const double t = static_cast<double>(s) / sparks;
      // Sparks run from 6% of the ray length out to its full length, with a droop growing as t² on
      // top of the tilt in dir; with len 60 the last spark drops a further 7.2 units, and the end
      // spark below lands on it.
      const QPointF at = b.centre + dir * (len * (0.06 + 0.94 * t)) + QPointF(0, len * 0.12 * t * t);
      QColor c = Mix(b.colour, b.tip, t);
      c.setAlpha(static_cast<int>(90 + 150 * t));
      p.setBrush(c);
      const double r = 0.7 + 0.9 * t;
      p.drawEllipse(at, r, r);
    }
    const QPointF end = b.centre + dir * len + QPointF(0, len * 0.12);
    p.setBrush(QColor(255, 255, 240, 230));
    p.drawEllipse(end, 1.4, 1.4);
  }
  QRadialGradient core(b.centre, b.radius * 0.3);
  core.setColorAt(0, QColor(255, 255, 240, 220));
  core.setColorAt(1, QColor(255, 255, 240, 0));
  p.setBrush(core);
  p.drawEllipse(b.centre, b.radius * 0.3, b.radius * 0.3);
}

// A row of low houses and a pagoda, black against the sky, with lit windows.
void DrawTown(QPainter& p, Rng& rng, double ground) {
  const QColor night(12, 12, 28);
  p.setBrush(night);
  QPainterPath hills;
  hills.moveTo(0, ground);
  hills.cubicTo(120, ground - 40, 220, ground - 10, 330, ground - 30);
  hills.cubicTo(420, ground - 46, 520, ground - 8, 622, ground - 28);
  hills.lineTo(622, ground + 10);
  hills.lineTo(0, ground + 10);
  hills.closeSubpath();
  p.drawPath(hills);
  // Pagoda: five roofs narrowing upwards.
  const double px = 96, base = ground - 20;
  for (int k = 0; k < 5; ++k) {
    const double w = 46 - 6 * k, y = base - 18 * k;
    QPainterPath roof;
    roof.moveTo(px - w / 2 - 6, y - 10);
    roof.quadTo(px, y - 17, px + w / 2 + 6, y - 10);
    roof.lineTo(px + w / 2 - 2, y - 6);
    roof.lineTo(px - w / 2 + 2, y - 6);
    roof.closeSubpath();
    p.drawPath(roof);
    p.drawRect(QRectF(px - w / 2 + 6, y - 7, w - 12, 8));
  }
  p.drawRect(QRectF(px - 1.5, base - 110, 3, 24));
  // Houses with lit windows.
  for (int i = 0; i < 14; ++i) {
    // Fourteen houses at a 32-unit pitch from x 170 to 586 before jitter; a window takes one more
    // draw only when the lit test passes, so later draws depend on earlier outcomes.
    const double x = 170 + i * 32 + rng.Range(-6, 6);
    const double hw = rng.Range(12, 18), hh = rng.Range(14, 24);
    const double y = ground - hh - 4;
    p.setBrush(night);
    p.drawRect(QRectF(x - hw, y, 2 * hw, hh + 14));
    QPainterPath roof;
    roof.moveTo(x - hw - 5, y + 1);
    roof.lineTo(x, y - 10);
    roof.lineTo(x + hw + 5, y + 1);
    roof.closeSubpath();
    p.drawPath(roof);
    if (rng.Uniform() < 0.8) {
      p.setBrush(QColor(255, 200, 90));
      p.drawRect(QRectF(x - 4 + rng.Range(-4, 4), y + 5, 4, 4));
    }
  }
}

void DrawTitle(QPainter& p, const QString& text, const QFont& font, QPointF centre,
               QColor fill_top, QColor fill_bottom, QColor outline) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF box = path.boundingRect();
  path.translate(centre - box.center());
  const QRectF at = path.boundingRect();
  // Soft halo, then a dark outline, then a gradient fill.
  for (int k = 4; k >= 1; --k) {
    QColor halo = fill_top;
    halo.setAlpha(18);
    p.setPen(QPen(halo, 4.0 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  p.setPen(QPen(outline, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  QLinearGradient fill(at.topLeft(), at.bottomLeft());
  fill.setColorAt(0, fill_top);
  fill.setColorAt(1, fill_bottom);
  p.setBrush(fill);
  p.drawPath(path);
}

}  // namespace

// The painter scale of kSS * scale maps frame units of scale 1 onto the supersampled canvas; the
// painter's scope ends before Reduce reads it. Random draws go to stars, then bursts, then town.
QImage DrawEndPicture(const CjkFonts& fonts, int scale) {
  constexpr int kSS = 2;
  Rng rng(0x656E645F736B79ull);
  QImage big = NewCanvas(kFrameWidth * scale, kFrameHeight * scale, kSS, Qt::black);
  {
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSS * scale, kSS * scale);
    p.setPen(Qt::NoPen);
    const double horizon = 440;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(6, 8, 34));
    sky.setColorAt(0.65, QColor(26, 22, 74));
    sky.setColorAt(1, QColor(70, 40, 96));
    p.fillRect(QRectF(0, 0, kFrameWidth, horizon), sky);
    DrawStars(p, rng, 260, horizon);

    // Plus adds the bursts' colours to what lies under them, so overlapping glows brighten towards
    // white instead of hiding each other; SourceOver returns before the town so silhouettes cover
    // the sky.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    const Burst bursts[] = {
        {{92, 190}, 62, QColor(255, 90, 70), QColor(255, 220, 120), 40},
        {{520, 180}, 70, QColor(80, 200, 255), QColor(220, 250, 255), 44},
        {{318, 268}, 88, QColor(255, 200, 60), QColor(255, 250, 200), 56},
        {{190, 330}, 44, QColor(120, 255, 140), QColor(240, 255, 200), 32},
        {{454, 326}, 48, QColor(255, 110, 200), QColor(255, 220, 240), 34},
        {{570, 60}, 34, QColor(255, 170, 60), QColor(255, 240, 170), 26},
        {{40, 56}, 30, QColor(170, 130, 255), QColor(230, 220, 255), 24},
    };
    for (const Burst& b : bursts) DrawBurst(p, b, rng);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    DrawTown(p, rng, horizon);
    // The band that carries the prompt: pale, plain, edged with gold lines.
    const QRectF band(0, 444, kFrameWidth, 48);
    p.fillRect(band, QColor(246, 242, 228));
    p.fillRect(QRectF(0, 444, kFrameWidth, 2), QColor(200, 160, 60));
    p.fillRect(QRectF(0, 490, kFrameWidth, 2), QColor(200, 160, 60));
    p.fillRect(QRectF(0, 492, kFrameWidth, 12), QColor(12, 12, 28));

    QFont title = MakeFont(fonts.serif, 76, true);
    title.setHintingPreference(QFont::PreferNoHinting);
    DrawTitle(p, QStringLiteral("おめでとう！"), title, QPointF(311, 76),
              QColor(255, 240, 160), QColor(240, 160, 40), QColor(90, 30, 10));
    QFont sub = MakeFont(fonts.sans, 22, true);
    sub.setHintingPreference(QFont::PreferNoHinting);
    DrawTitle(p, QStringLiteral("すべての牌を取りました"), sub, QPointF(311, 138),
              QColor(255, 255, 255), QColor(220, 230, 255), QColor(20, 20, 60));
  }
  return Reduce(big, kSS).convertToFormat(QImage::Format_RGB32);
}

}  // namespace gen_art
