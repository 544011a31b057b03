#include "icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace gen_art {

namespace {

constexpr int kIcon = 21;
constexpr int kSS = 8;
constexpr double kPi = 3.14159265358979323846;

using IconFn = std::function<void(QPainter&)>;

// The icon drawn in a 21-unit square, `scale` pixels to the unit.
QImage Icon(const IconFn& draw, int scale) {
  QImage big = NewTransparentCanvas(kIcon * scale, kIcon * scale, kSS);
  {
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSS * scale, kSS * scale);
    p.setPen(Qt::NoPen);
    draw(p);
  }
  return Reduce(big, kSS).convertToFormat(QImage::Format_ARGB32);
}

// Disabled look: the shape in flat grey over a white copy one unit (`scale`
// pixels) down and right, the usual etched style of a greyed tool button.
QImage Greyed(const QImage& icon, int scale) {
  QImage out(icon.size(), QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  auto alpha_at = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= icon.width() || y >= icon.height()) return 0;
    return qAlpha(icon.pixel(x, y));
  };
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      const double top = alpha_at(x, y) / 255.0;
      const double under = alpha_at(x - scale, y - scale) / 255.0;
      // Grey (128) over white (255), composited by coverage.
      const double a = top + under * (1 - top);
      if (a <= 0) continue;
      const double v = (128 * top + 255 * under * (1 - top)) / a;
      const int c = static_cast<int>(std::lround(v));
      out.setPixel(x, y, qRgba(c, c, c, static_cast<int>(std::lround(a * 255))));
    }
  }
  return out;
}

void Polygon(QPainter& p, std::initializer_list<QPointF> pts, QColor fill, QColor edge,
             double edge_width = 1.0) {
  QPolygonF poly(pts);
  p.setPen(QPen(edge, edge_width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(fill);
  p.drawPolygon(poly);
  p.setPen(Qt::NoPen);
}

QLinearGradient Shine(QColor light, QColor dark, double top = 2, double bottom = 19) {
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  return g;
}

const QColor kIconBlue(30, 84, 214), kIconBlueDark(10, 40, 120), kIconBlueLight(110, 160, 250);
const QColor kIconGreen(30, 160, 50), kIconGreenDark(10, 90, 20), kIconGreenLight(120, 220, 120);

void NewIcon(QPainter& p) {
  // A black diamond cut across by a white line.
  Polygon(p, {{10.5, 1}, {20, 10.5}, {10.5, 20}, {1, 10.5}}, QColor(20, 20, 20), Qt::black, 0.5);
  p.fillRect(QRectF(3, 10, 15, 1), Qt::white);
}

void PrevIcon(QPainter& p) {
  QPolygonF tri({{4, 10.5}, {16.5, 3}, {16.5, 18}});
  p.setPen(QPen(kIconBlueDark, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Shine(kIconBlueLight, kIconBlue, 3, 18));
  p.drawPolygon(tri);
}

// Redo: the undo arrow mirrored, pointing the way play goes.
void NextIcon(QPainter& p) {
  p.translate(kIcon, 0);
  p.scale(-1, 1);
  PrevIcon(p);
}

// Pause: a tile lying face down (its back, so no face shows) with the two
// bars of a pause over it; the bars alone are the playback's stop.
void PauseIcon(QPainter& p) {
  // The bars are cut out of the back, so that the greyed copy keeps them.
  QPainterPath back;
  back.addRoundedRect(QRectF(3.5, 1.5, 14, 18), 2, 2);
  QPainterPath bars;
  bars.addRect(QRectF(6.8, 5.5, 2.8, 10));
  bars.addRect(QRectF(11.4, 5.5, 2.8, 10));
  p.setPen(QPen(QColor(10, 70, 30), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Shine(QColor(70, 170, 90), QColor(20, 110, 45), 2, 19));
  p.drawPath(back.subtracted(bars));
  p.setPen(Qt::NoPen);
}

void RestartIcon(QPainter& p) {
  p.setPen(QPen(kIconBlueDark, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Shine(kIconBlueLight, kIconBlue, 4, 17));
  p.drawRect(QRectF(2.5, 4.5, 3, 12));
  p.drawPolygon(QPolygonF({{6.5, 10.5}, {12.5, 4.5}, {12.5, 16.5}}));
  p.drawPolygon(QPolygonF({{12.5, 10.5}, {18.5, 4.5}, {18.5, 16.5}}));
}

void HintIcon(QPainter& p) {
  // A tile-like card behind a magnifying glass.
  p.setPen(QPen(QColor(90, 90, 90), 1.0));
  p.setBrush(QColor(252, 248, 232));
  p.drawRect(QRectF(1.5, 1.5, 11, 16));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(208, 26, 34));
  p.drawEllipse(QPointF(7, 7), 2.6, 2.6);
  p.setBrush(QColor(0, 134, 72));
  p.fillRect(QRectF(4, 12, 6, 1.5), QColor(0, 134, 72));
  // Handle.
  p.setPen(QPen(QColor(100, 60, 20), 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(15.5, 14.5), QPointF(19, 18.5));
  // Lens.
  p.setPen(QPen(QColor(50, 50, 60), 1.6));
  QRadialGradient glass(QPointF(11.5, 9), 5);
  glass.setColorAt(0, QColor(220, 240, 255, 140));
  glass.setColorAt(1, QColor(150, 200, 240, 170));
  p.setBrush(glass);
  p.drawEllipse(QPointF(12.5, 10.5), 5, 5);
  p.setPen(QPen(QColor(255, 255, 255, 220), 1.0, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(9.5, 7.5, 6, 6), 100 * 16, 70 * 16);
  p.setPen(Qt::NoPen);
}

// A light bulb: round glass over a threaded base.
void Bulb(QPainter& p, QColor glass_hi, QColor glass, QColor outline, QColor base, bool filled,
          double cy = 8.5, double r = 5.8) {
  QPainterPath shape;
  shape.moveTo(10.5 - r * 0.55, cy + r * 0.82);
  shape.arcTo(QRectF(10.5 - r, cy - r, 2 * r, 2 * r), -124, -292);
  shape.lineTo(10.5 + r * 0.45, cy + r + 1.8);
  shape.lineTo(10.5 - r * 0.45, cy + r + 1.8);
  shape.closeSubpath();
  p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (filled) {
    QRadialGradient g(QPointF(9, cy - 2), r * 1.4);
    g.setColorAt(0, glass_hi);
    g.setColorAt(1, glass);
    p.setBrush(g);
  } else {
    p.setBrush(Qt::NoBrush);
  }
  p.drawPath(shape);
  // Threaded base.
  const double top = cy + r + 2.2;
  p.setBrush(filled ? QBrush(base) : QBrush(Qt::NoBrush));
  p.drawRoundedRect(QRectF(7.5, top, 6, 3.2), 0.8, 0.8);
  p.setPen(QPen(outline, 0.8));
  p.drawLine(QPointF(7.8, top + 1.6), QPointF(13.2, top + 1.6));
  p.setPen(Qt::NoPen);
  p.setBrush(outline);
  p.drawEllipse(QPointF(10.5, top + 4.0), 1.2, 0.8);
}

void AssistUpIcon(QPainter& p) {
  Bulb(p, Qt::white, QColor(222, 226, 232), QColor(90, 90, 100), QColor(170, 170, 176), true);
}

void AssistDisabledIcon(QPainter& p) {
  Bulb(p, Qt::white, Qt::white, QColor(140, 140, 140), QColor(140, 140, 140), false);
}

void AssistDownIcon(QPainter& p) {
  const double cy = 9, r = 5.0;
  // Rays all round the glass except below it.
  p.setPen(QPen(QColor(240, 160, 0), 1.3, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 7; ++i) {
    const double a = (-180 + 30 * i) * kPi / 180;
    const QPointF d(std::cos(a), std::sin(a));
    p.drawLine(QPointF(10.5, cy) + d * (r + 1.8), QPointF(10.5, cy) + d * (r + 4.0));
  }
  p.setPen(Qt::NoPen);
  Bulb(p, QColor(255, 255, 200), QColor(255, 210, 20), QColor(170, 100, 0),
       QColor(170, 170, 176), true, cy, r);
}

void PlayIcon(QPainter& p) {
  p.setPen(QPen(kIconGreenDark, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Shine(kIconGreenLight, kIconGreen, 3, 18));
  p.drawPolygon(QPolygonF({{5, 3}, {17.5, 10.5}, {5, 18}}));
}

void StepIcon(QPainter& p) {
  p.setPen(QPen(kIconGreenDark, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Shine(kIconGreenLight, kIconGreen, 4, 17));
  p.drawRect(QRectF(3.5, 4.5, 3, 12));
  p.drawPolygon(QPolygonF({{9, 4}, {18, 10.5}, {9, 17}}));
}

void StopIcon(QPainter& p) {
  p.setPen(QPen(QColor(6, 20, 70), 1.0));
  p.setBrush(Shine(QColor(70, 100, 190), QColor(20, 40, 130), 3, 18));
  p.drawRect(QRectF(4.5, 3.5, 4, 14));
  p.drawRect(QRectF(12.5, 3.5, 4, 14));
}

void RecIcon(QPainter& p) {
  QRadialGradient g(QPointF(8.5, 8), 9);
  g.setColorAt(0, QColor(255, 120, 110));
  g.setColorAt(0.5, QColor(225, 30, 30));
  g.setColorAt(1, QColor(160, 10, 10));
  p.setPen(QPen(QColor(110, 0, 0), 1.0));
  p.setBrush(g);
  p.drawEllipse(QPointF(10.5, 10.5), 7, 7);
}

void SettingsIcon(QPainter& p) {
  // A sheet with a folded corner and lines, and a blue arrow over it.
  QPainterPath sheet;
  sheet.moveTo(2.5, 1.5);
  sheet.lineTo(11.5, 1.5);
  sheet.lineTo(15.5, 5.5);
  sheet.lineTo(15.5, 19.5);
  sheet.lineTo(2.5, 19.5);
  sheet.closeSubpath();
  p.setPen(QPen(QColor(90, 90, 90), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::white);
  p.drawPath(sheet);
  p.setBrush(QColor(210, 210, 210));
  p.drawPolygon(QPolygonF({{11.5, 1.5}, {11.5, 5.5}, {15.5, 5.5}}));
  p.setPen(Qt::NoPen);
  for (int k = 0; k < 4; ++k) p.fillRect(QRectF(4.5, 8 + 2.5 * k, 8, 1), QColor(160, 160, 170));
  // Arrow pointing right, over the sheet.
  p.setPen(QPen(kIconBlueDark, 0.9, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Shine(kIconBlueLight, kIconBlue, 8, 19));
  p.drawPolygon(QPolygonF({{7, 12}, {14, 12}, {14, 9}, {20, 14}, {14, 19}, {14, 16}, {7, 16}}));
}

void CancelIcon(QPainter& p) {
  p.setPen(QPen(QColor(120, 0, 0), 4.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5, 5), QPointF(16, 16));
  p.drawLine(QPointF(16, 5), QPointF(5, 16));
  p.setPen(QPen(QColor(230, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5, 5), QPointF(16, 16));
  p.drawLine(QPointF(16, 5), QPointF(5, 16));
  p.setPen(Qt::NoPen);
}

// A green ring, the mark of a position that can still be cleared, and a blue
// arrow bending back to it.
void BackToWinnableIcon(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kIconGreenDark, 3.4));
  p.drawEllipse(QPointF(6.5, 14.5), 3.8, 3.8);
  p.setPen(QPen(kIconGreen, 1.8));
  p.drawEllipse(QPointF(6.5, 14.5), 3.8, 3.8);
  QPainterPath arc;
  arc.moveTo(17.5, 18.5);
  arc.cubicTo(18.5, 7, 15.5, 5, 10, 5);
  p.setPen(QPen(kIconBlueDark, 3.6, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(arc);
  p.setPen(QPen(kIconBlue, 2.0, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(arc);
  Polygon(p, {{4, 5}, {11, 0.8}, {11, 9.2}}, kIconBlue, kIconBlueDark, 0.9);
}

}  // namespace

std::vector<std::pair<QString, QImage>> DrawToolIcons(int scale) {
  std::vector<std::pair<QString, QImage>> out;
  // "name.png" at scale 1, "name@2x.png" and so on beside it: the names
  // Qt's icons look for on screens with more pixels to the point.
  const QString mark = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
  auto one = [&](const QString& name, const IconFn& fn) {
    out.emplace_back(name + mark + ".png", Icon(fn, scale));
  };
  auto with_grey = [&](const QString& name, const IconFn& fn) {
    const QImage icon = Icon(fn, scale);
    out.emplace_back(name + mark + ".png", icon);
    out.emplace_back(name + "_disabled" + mark + ".png", Greyed(icon, scale));
  };
  one("new", NewIcon);
  with_grey("prev", PrevIcon);
  with_grey("next", NextIcon);
  with_grey("restart", RestartIcon);
  one("hint", HintIcon);
  one("assist_up", AssistUpIcon);
  one("assist_disabled", AssistDisabledIcon);
  one("assist_down", AssistDownIcon);
  with_grey("play", PlayIcon);
  with_grey("step", StepIcon);
  with_grey("stop", StopIcon);
  with_grey("rec", RecIcon);
  one("settings", SettingsIcon);
  one("cancel", CancelIcon);
  with_grey("back_to_winnable", BackToWinnableIcon);
  with_grey("pause", PauseIcon);
  return out;
}

namespace {

// One tile in the icon, seen like the board's: ivory face with a grey edge
// and a layered side band to the lower right.
void IconTile(QPainter& p, QRectF face, double depth) {
  const QColor edge(120, 120, 120);
  const QColor layers[5] = {QColor(150, 150, 150), QColor(150, 150, 150), QColor(120, 120, 80),
                            QColor(150, 120, 0), QColor(150, 120, 0)};
  const double radius = face.width() * 0.08;
  for (int k = 4; k >= 0; --k) {
    const double off = depth * (k + 1) / 5.0;
    p.setBrush(edge);
    p.drawRoundedRect(face.translated(off, off).adjusted(-1.5, -1.5, 1.5, 1.5), radius, radius);
    p.setBrush(layers[k]);
    p.drawRoundedRect(face.translated(off, off), radius, radius);
  }
  p.setBrush(edge);
  p.drawRoundedRect(face.adjusted(-2, -2, 2, 2), radius, radius);
  QLinearGradient ivory(face.topLeft(), face.bottomRight());
  ivory.setColorAt(0, QColor(253, 250, 240));
  ivory.setColorAt(1, QColor(238, 232, 212));
  p.setBrush(ivory);
  p.drawRoundedRect(face, radius, radius);
}

}  // namespace

QImage DrawAppIcon(const CjkFonts& fonts, int size) {
  const int ss = 4;
  QImage big = NewTransparentCanvas(size, size, ss);
  {
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(ss * size / 256.0, ss * size / 256.0);  // drawn in a 256-unit square
    p.setPen(Qt::NoPen);
    // A tile lying behind, then a stack of three with the red dragon on top.
    IconTile(p, QRectF(124, 22, 92, 128), 22);
    for (int k = 0; k < 2; ++k) {
      p.setBrush(QColor(26, 66, 176));
      p.drawEllipse(QPointF(170, 54 + 60 * k), 22, 22);
      p.setBrush(QColor(247, 243, 229));
      p.drawEllipse(QPointF(170, 54 + 60 * k), 14, 14);
      p.setBrush(QColor(26, 66, 176));
      p.drawEllipse(QPointF(170, 54 + 60 * k), 9, 9);
    }
    IconTile(p, QRectF(30, 74, 120, 160), 30);
    QFont font = MakeFont(fonts.serif, 130, true);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath glyph;
    glyph.addText(0, 0, font, QStringLiteral("中"));
    const QRectF box = glyph.boundingRect();
    glyph.translate(QPointF(90, 154) - box.center());
    // A pen of the same red thickens the strokes so the glyph holds at 64 px.
    p.setPen(QPen(QColor(208, 26, 34), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(208, 26, 34));
    p.drawPath(glyph);
  }
  return Reduce(big, ss).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace gen_art
