/*
 * Draws the 42 tile faces for one scale. Shapes are painted in face units of scale 1 through a
 * painter scaled by kSS * scale onto a supersampled ivory canvas and reduced; glyphs are then
 * drawn straight onto the reduced face at the final size, and Finish widens every face to the
 * sheet width. DrawAllFaces stores them in sheet order: characters 0–8, circles 9–17, bamboo
 * 18–26, winds 27–30, dragons 31–33, flowers 34–37, seasons 38–41. Shape helpers draw with the
 * caller's pen and reset any pen they set to NoPen, so fills stay borderless.
 */
#include "tile_faces.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace gen_art {

namespace {

constexpr int kSS = 4;  // shapes are drawn 4x and averaged down
constexpr double kPi = 3.14159265358979323846;

// Ivory face, slightly warmer towards the bottom so a tile reads as a
// rounded surface without a drawn border (the game adds edge and side).
const QColor kIvoryTop(251, 248, 236);
const QColor kIvoryBottom(241, 236, 218);
// kIvory lies between the gradient's two ends and is the tone coins, petals and eyes use for their
// ivory cut-outs, so those cut-outs are flat on the graded ground.
const QColor kIvory(247, 243, 229);

const QColor kRed(208, 26, 34);
const QColor kRedDark(140, 10, 20);
const QColor kRedLight(240, 110, 100);
const QColor kGreen(0, 128, 66);
const QColor kGreenDark(0, 78, 40);
const QColor kGreenLight(90, 190, 120);
const QColor kBlue(26, 66, 176);
const QColor kBlueDark(14, 34, 100);
const QColor kNavy(18, 24, 70);
const QColor kInk(24, 22, 26);

using ShapeFn = std::function<void(QPainter&)>;

// Draws `shapes` (in face pixel units of scale 1) supersampled over the
// ivory ground, for a face `scale` times as large.
QImage FaceWithShapes(const ShapeFn& shapes, int scale) {
  // The gradient below paints over the canvas fill; the painter scale lets every shape helper work
  // in 1x face coordinates.
  QImage big = NewCanvas(kFaceWidth * scale, kFaceHeight * scale, kSS, kIvory);
  {
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSS * scale, kSS * scale);
    QLinearGradient ground(0, 0, 0, kFaceHeight);
    ground.setColorAt(0, kIvoryTop);
    ground.setColorAt(1, kIvoryBottom);
    p.fillRect(QRectF(0, 0, kFaceWidth, kFaceHeight), ground);
    p.setPen(Qt::NoPen);
    // A null ShapeFn leaves the plain ground, which the glyph-only faces use.
    if (shapes) shapes(p);
  }
  // The painter's scope ends before Reduce reads the canvas.
  return Reduce(big, kSS).convertToFormat(QImage::Format_RGB32);
}

// Widens a face to kSheetWidth * scale by copying its last drawn column, x = kFaceWidth * scale -
// 1, into every column beyond it, so the extra columns carry the face's right edge; the height
// stays kFaceHeight * scale.
QImage Finish(const QImage& face35, int scale) {
  const int drawn = kFaceWidth * scale;
  QImage out(kSheetWidth * scale, kFaceHeight * scale, QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      out.setPixel(x, y, face35.pixel(std::min(x, drawn - 1), y));
    }
  }
  return out;
}

// A character of `pixel_size` at scale 1, hinted for its size at `scale`,
// centred on a point given in face units of scale 1.
void Glyph(QImage& face, const QString& text, const QString& family, int pixel_size, QPointF centre,
           QColor colour, int scale) {
  // Glyphs skip the supersampling: the font gets pixel_size * scale and the centre is scaled, so
  // at scale 3 a 25-pixel numeral at (17.5, 12.5) is drawn with a 75-pixel font at (52.5, 37.5).
  DrawGlyphCentred(face, text, MakeFont(family, pixel_size * scale, true), centre * scale, colour);
}

void Disc(QPainter& p, QPointF c, double r, QColor col) {
  p.setBrush(col);
  p.drawEllipse(c, r, r);
}

// ---------------------------------------------------------------- circles

// One coin of the circles suit: a coloured ring, an ivory gap, a coloured
// core with a light eye. Small coins drop the eye so they stay solid at 1x.
void Coin(QPainter& p, QPointF c, double r, QColor col) {
  // Layers from the outside in: a darker rim 0.7 wide, the body, an ivory ring out to 0.66 r, a
  // core out to 0.45 r and the eye. At r 6.5 these reach 6.5, 5.8, 4.29, 2.925 and an ivory eye of
  // 1.105; the seven's 5.2 coins and every coin of the eight (5.8) and nine (5.4) fall under 6 and
  // get a lighter body-coloured eye.
  const QColor dark = col.darker(160);
  Disc(p, c, r, dark);
  Disc(p, c, r - 0.7, col);
  Disc(p, c, r * 0.66, kIvory);
  Disc(p, c, r * 0.45, col);
  if (r >= 6.0) {
    Disc(p, c, r * 0.17, kIvory);
  } else {
    Disc(p, c, r * 0.16, col.lighter(150));
  }
}

// The one of circles: a large ornate coin.
void BigCoin(QPainter& p) {
  // Rim, body and an ivory disc out to 12.6, then twelve leaves every 30 degrees whose ellipses
  // span 7 to 12 from the centre, between the ivory's edge and the red core of 6.8.
  const QPointF c(17.5, 25);
  Disc(p, c, 15.5, kBlueDark);
  Disc(p, c, 14.8, kBlue);
  Disc(p, c, 12.6, kIvory);
  // A wreath of green leaves between the rim and the red core.
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    p.save();
    p.translate(c);
    p.rotate(a * 180 / kPi);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(9.5, 0), 2.5, 1.4);
    p.restore();
  }
  Disc(p, c, 6.8, kRedDark);
  Disc(p, c, 6.2, kRed);
  Disc(p, c, 4.2, kIvory);
  Disc(p, c, 2.9, kRed);
  Disc(p, c, 1.1, kIvory);
}

// Positions and radii are face units of scale 1; an n outside 1 to 9 leaves coins empty and gives
// a plain face.
QImage CirclesFace(int n, int scale) {
  return FaceWithShapes([n](QPainter& p) {
    struct C {
      double x, y, r;
      QColor col;
    };
    std::vector<C> coins;
    switch (n) {
      case 1:
        BigCoin(p);
        return;
      case 2:
        coins = {{17.5, 13, 9, kGreen}, {17.5, 37, 9, kBlue}};
        break;
      case 3:
        coins = {{8, 9.5, 6.5, kBlue}, {17.5, 25, 6.5, kRed}, {27, 40.5, 6.5, kGreen}};
        break;
      case 4:
        coins = {{10, 14, 7.2, kBlue}, {25, 14, 7.2, kGreen},
                 {10, 36, 7.2, kGreen}, {25, 36, 7.2, kBlue}};
        break;
      case 5:
        coins = {{8.5, 10, 6.5, kBlue}, {26.5, 10, 6.5, kGreen}, {17.5, 25, 6.5, kRed},
                 {8.5, 40, 6.5, kGreen}, {26.5, 40, 6.5, kBlue}};
        break;
      case 6:
        coins = {{10.5, 9, 6.3, kGreen}, {24.5, 9, 6.3, kGreen},
                 {10.5, 27.5, 6.3, kRed}, {24.5, 27.5, 6.3, kRed},
                 {10.5, 41, 6.3, kRed}, {24.5, 41, 6.3, kRed}};
        break;
      case 7:
        coins = {{7, 6.5, 5.2, kGreen}, {17.5, 11, 5.2, kGreen}, {28, 15.5, 5.2, kGreen},
                 {10.5, 29.5, 6.2, kRed}, {24.5, 29.5, 6.2, kRed},
                 {10.5, 42.5, 6.2, kRed}, {24.5, 42.5, 6.2, kRed}};
        break;
      case 8:
        // Two columns at x 10.5 and 24.5, four rows at y 7, 19, 31 and 43.
        for (int row = 0; row < 4; ++row) {
          for (int col = 0; col < 2; ++col) {
            coins.push_back({10.5 + 14.0 * col, 7.0 + 12 * row, 5.8, kBlue});
          }
        }
        break;
      case 9: {
        const QColor rows[3] = {kBlue, kRed, kGreen};
        for (int row = 0; row < 3; ++row) {
          for (int col = 0; col < 3; ++col) {
            // Columns at x 6.5, 17.5 and 28.5, rows at y 9, 25 and 41, one colour per row: blue,
            // red, green.
            coins.push_back({6.5 + 11.0 * col, 9.0 + 16 * row, 5.4, rows[row]});
          }
        }
        break;
      }
    }
    // Coins are drawn in list order, so a later coin covers an earlier one wherever they overlap.
    for (const C& c : coins) Coin(p, QPointF(c.x, c.y), c.r, c.col);
  }, scale);
}

// ---------------------------------------------------------------- bamboo

struct StickColours {
  QColor body, dark, light;
};
const StickColours kGreenStick{kGreen, kGreenDark, kGreenLight};
const StickColours kRedStick{kRed, kRedDark, kRedLight};
const StickColours kBlueStick{kBlue, kBlueDark, QColor(110, 150, 230)};

// A bamboo stick standing in `r` (whole pixels keep its sides crisp): a lit
// left side, a node across the middle and darker caps at both ends.
void Stick(QPainter& p, const QRectF& r, const StickColours& c) {
  // Paints the dark rounded body, then the body colour inset by 1 so a 1-unit dark outline stays,
  // a 1-unit light strip inside the left edge, and finally the dark node and caps on top. The node
  // is 1.5 high and sticks out 0.5 on each side; the 0.6-high caps sit 1.5 in from top and bottom,
  // symmetric about the centre.
  const double w = r.width();
  p.setBrush(c.dark);
  p.drawRoundedRect(r, w * 0.3, w * 0.3);
  p.setBrush(c.body);
  p.drawRect(r.adjusted(1, 1, -1, -1));
  p.setBrush(c.light);
  p.drawRect(QRectF(r.left() + 1, r.top() + 1.5, 1, r.height() - 3));
  // Node: a dark ring with a slight bulge.
  const double cy = r.center().y();
  p.setBrush(c.dark);
  p.drawRoundedRect(QRectF(r.left() - 0.5, cy - 0.75, w + 1, 1.5), 0.6, 0.6);
  // End caps.
  p.drawRect(QRectF(r.left(), r.top() + 1.5, w, 0.6));
  p.drawRect(QRectF(r.left(), r.bottom() - 2.1, w, 0.6));
}

// Rotates about centre; w and h are the unrotated width and height, so the stick is drawn centred
// on the origin.
void TiltedStick(QPainter& p, QPointF centre, double w, double h, double degrees,
                 const StickColours& c) {
  p.save();
  p.translate(centre);
  p.rotate(degrees);
  Stick(p, QRectF(-w / 2, -h / 2, w, h), c);
  p.restore();
}

// The one of bamboo: a small bird on a branch of bamboo, the suit's
// traditional emblem.
void Bird(QPainter& p) {
  // Tail feathers fanning down to the right, behind the body.
  const QColor tail_cols[3] = {kBlue, kGreen, kBlue};
  // Three tail feathers pivot at (20, 31) at -68, -48 and -28 degrees, each an outlined ellipse
  // with a red spot 11.5 along; drawn first so the body covers their roots.
  for (int i = 0; i < 3; ++i) {
    p.save();
    p.translate(20, 31);
    p.rotate(-68 + 20 * i);
    p.setBrush(kGreenDark);
    p.drawEllipse(QRectF(-2.6, 0, 5.2, 15));
    p.setBrush(tail_cols[i]);
    p.drawEllipse(QRectF(-1.9, 0.6, 3.8, 13.8));
    p.setBrush(kRed);
    p.drawEllipse(QPointF(0, 11.5), 1.7, 1.7);
    p.setBrush(kIvory);
    p.drawEllipse(QPointF(0, 11.5), 0.6, 0.6);
    p.restore();
  }
  // Body.
  QPainterPath body;
  body.moveTo(9, 18);
  body.cubicTo(3, 26, 7, 37, 16, 37);
  body.cubicTo(24, 37, 27, 30, 24, 24);
  body.cubicTo(21, 18, 15, 20, 14, 15);
  body.closeSubpath();
  p.setBrush(kGreenDark);
  p.drawPath(body);
  p.save();
  // The same body path shrunk to 0.88 about (16, 28) is filled green over the dark one, leaving a
  // dark rim.
  p.translate(16, 28);
  p.scale(0.88, 0.88);
  p.translate(-16, -28);
  p.setBrush(kGreen);
  p.drawPath(body);
  p.restore();
  // Wing.
  QPainterPath wing;
  wing.moveTo(12, 25);
  wing.cubicTo(15, 22, 22, 24, 25, 31);
  wing.cubicTo(20, 31, 14, 31, 12, 25);
  p.setBrush(kBlue);
  p.drawPath(wing);
  // Breast.
  p.setBrush(kRed);
  p.drawEllipse(QRectF(7.5, 23, 6, 9));
  // Head.
  Disc(p, QPointF(11, 13), 5.2, kGreenDark);
  Disc(p, QPointF(11, 13), 4.5, kRed);
  // Crest.
  p.setBrush(kBlue);
  for (int i = 0; i < 3; ++i) {
    p.save();
    p.translate(12, 8.8);
    p.rotate(-20 + 22 * i);
    p.drawEllipse(QRectF(-0.7, -4.5, 1.4, 4.5));
    p.restore();
  }
  // Beak and eye.
  QPainterPath beak;
  beak.moveTo(6.9, 11.8);
  beak.lineTo(2.5, 14);
  beak.lineTo(7.0, 15);
  beak.closeSubpath();
  p.setBrush(QColor(232, 160, 20));
  p.drawPath(beak);
  Disc(p, QPointF(10.5, 12.3), 1.7, kIvory);
  Disc(p, QPointF(10.2, 12.3), 0.9, kInk);
  // Legs on a short perch.
  p.setBrush(kRedDark);
  p.drawRect(QRectF(13, 36, 1, 6));
  p.drawRect(QRectF(17, 36, 1, 6));
  p.setBrush(QColor(120, 80, 40));
  p.drawRoundedRect(QRectF(5, 42, 22, 2), 1, 1);
}

QImage BambooFace(int n, int scale) {
  return FaceWithShapes([n](QPainter& p) {
    const StickColours& G = kGreenStick;
    const StickColours& R = kRedStick;
    // Column and row places on whole pixels.
    const double col3[3] = {4, 15, 26};  // 5 wide
    // Two 20-high rows at 3–23 and 27–47, symmetric about y 25.
    const double row2[2] = {3, 27};      // 20 high
    // Three 14-high rows at 2–16, 18–32 and 34–48, 2 apart.
    const double row3[3] = {2, 18, 34};  // 14 high
    switch (n) {
      case 1:
        Bird(p);
        break;
      case 2:
        Stick(p, QRectF(14.5, 3, 6, 20), kBlueStick);
        Stick(p, QRectF(14.5, 27, 6, 20), G);
        break;
      case 3:
        Stick(p, QRectF(14.5, 3, 6, 20), G);
        Stick(p, QRectF(7.5, 27, 6, 20), G);
        Stick(p, QRectF(21.5, 27, 6, 20), G);
        break;
      case 4:
        for (double y : row2) {
          Stick(p, QRectF(7.5, y, 6, 20), G);
          Stick(p, QRectF(21.5, y, 6, 20), G);
        }
        break;
      case 5:
        for (double y : row2) {
          Stick(p, QRectF(4, y, 6, 20), G);
          Stick(p, QRectF(25, y, 6, 20), G);
        }
        Stick(p, QRectF(14.5, 15, 6, 20), R);
        break;
      case 6:
        for (double y : row2) {
          for (double x : col3) Stick(p, QRectF(x, y, 5, 20), G);
        }
        break;
      case 7:
        Stick(p, QRectF(15, row3[0], 5, 14), R);
        for (int r = 1; r < 3; ++r) {
          for (double x : col3) Stick(p, QRectF(x, row3[r], 5, 14), G);
        }
        break;
      case 8:
        // An M over a W: upright sticks at the sides, leaning pairs inside.
        for (int half = 0; half < 2; ++half) {
          const double y = row2[half];
          const double lean = half == 0 ? 1 : -1;
          Stick(p, QRectF(2, y, 5, 20), G);
          Stick(p, QRectF(28, y, 5, 20), G);
          TiltedStick(p, QPointF(13.2, y + 10), 5, 20.5, 17 * lean, G);
          TiltedStick(p, QPointF(21.8, y + 10), 5, 20.5, -17 * lean, G);
        }
        break;
      case 9:
        for (double y : row3) {
          for (int c = 0; c < 3; ++c) Stick(p, QRectF(col3[c], y, 5, 14), c == 1 ? R : G);
        }
        break;
    }
  }, scale);
}

// ---------------------------------------------------------------- honours

const QString kNumerals[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

// Numeral at 25 pixels centred on y 12.5, 萬 at 23 pixels on y 37; both glyphs go onto the reduced
// face.
QImage CharacterFace(int n, const CjkFonts& fonts, int scale) {
  QImage face = FaceWithShapes(nullptr, scale);
  // The numeral is what tells these nine apart: it gets the larger share.
  Glyph(face, kNumerals[n - 1], fonts.sans, 25, QPointF(17.5, 12.5), kNavy, scale);
  Glyph(face, QStringLiteral("萬"), fonts.serif, 23, QPointF(17.5, 37), kRed, scale);
  return face;
}

QImage BigCharacterFace(const QString& ch, const QString& family, int pixel_size, QColor colour,
                        int scale) {
  QImage face = FaceWithShapes(nullptr, scale);
  Glyph(face, ch, family, pixel_size, QPointF(17.5, 25), colour, scale);
  return face;
}

QImage WhiteDragonFace(int scale) {
  return FaceWithShapes([](QPainter& p) {
    // A double frame in blue: thick outside, thin inside.
    QPainterPath outer;
    // Each path holds two nested rectangles, and QPainterPath's default odd-even fill paints only
    // between them: a 2-unit outer frame and a 1-unit inner one.
    outer.addRect(QRectF(4, 5, 27, 40));
    outer.addRect(QRectF(6, 7, 23, 36));
    p.setBrush(kBlue);
    p.drawPath(outer);
    QPainterPath inner;
    inner.addRect(QRectF(8, 9, 19, 32));
    inner.addRect(QRectF(9, 10, 17, 30));
    p.setBrush(kBlue.lighter(130));
    p.drawPath(inner);
  }, scale);
}

// ---------------------------------------------------------------- flowers

void Petal(QPainter& p, QPointF c, double angle, double dist, double len, double wid,
           QColor fill, QColor edge) {
  // In the rotated frame the petal starts dist from c along the angle, len long and wid wide; the
  // edge ellipse, 0.4 larger all round, goes under it.
  p.save();
  p.translate(c);
  p.rotate(angle);
  p.setBrush(edge);
  p.drawEllipse(QRectF(dist - 0.4, -wid / 2 - 0.4, len + 0.8, wid + 0.8));
  p.setBrush(fill);
  p.drawEllipse(QRectF(dist, -wid / 2, len, wid));
  p.restore();
}

const QColor kBranch(110, 66, 34);

void PlumPicture(QPainter& p) {
  QPainterPath branch;
  branch.moveTo(3, 29);
  branch.cubicTo(10, 24, 16, 20, 31, 4);
  QPen pen(kBranch, 2.0, Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(branch);
  p.setPen(Qt::NoPen);
  const QColor pink(238, 104, 142), pink_edge(176, 36, 84);
  // All five edge circles are drawn before any fill, so fills cover the edges where petals overlap
  // and the edge colour shows only outside. Each petal circle sits 0.55 r out with radius 0.5 r,
  // spanning 0.05 r to 1.05 r from c.
  auto blossom = [&](QPointF c, double r) {
    for (int i = 0; i < 5; ++i) {
      p.save();
      p.translate(c);
      p.rotate(-90 + 72 * i);
      p.setBrush(pink_edge);
      p.drawEllipse(QPointF(r * 0.55, 0), r * 0.5 + 0.4, r * 0.5 + 0.4);
      p.restore();
    }
    for (int i = 0; i < 5; ++i) {
      p.save();
      p.translate(c);
      p.rotate(-90 + 72 * i);
      p.setBrush(pink);
      p.drawEllipse(QPointF(r * 0.55, 0), r * 0.5, r * 0.5);
      p.restore();
    }
    Disc(p, c, r * 0.28, QColor(250, 206, 60));
    Disc(p, c, r * 0.12, kRedDark);
  };
  blossom(QPointF(15, 16), 8.5);
  blossom(QPointF(27.5, 7), 4.5);
  Disc(p, QPointF(7, 26), 2.0, pink_edge);
  Disc(p, QPointF(7, 26), 1.4, pink);
}

void OrchidPicture(QPainter& p) {
  // Long leaves sweeping up from the root.
  auto leaf = [&](QPointF a, QPointF c1, QPointF c2, QPointF b, double w) {
    QPainterPath path;
    path.moveTo(a);
    path.cubicTo(c1, c2, b);
    QPen pen(kGreen, w, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
  };
  // All three leaves start at the root (17, 30) and are stroked with a round-capped pen that leaf
  // resets to NoPen each time.
  leaf({17, 30}, {12, 22}, {6, 18}, {3, 9}, 1.6);
  leaf({17, 30}, {20, 20}, {26, 14}, {32, 12}, 1.6);
  leaf({17, 30}, {15, 24}, {13, 20}, {10, 21}, 1.4);
  const QColor violet(140, 64, 176), violet_edge(80, 26, 110);
  const QPointF c(18, 13);
  // Three violet petals point up and to the upper sides (-90, -20, -160); two shorter, paler ones
  // point to the lower sides (40, 140).
  Petal(p, c, -90, 0.5, 8.5, 4.2, violet, violet_edge);
  Petal(p, c, -20, 0.5, 8.0, 4.0, violet, violet_edge);
  Petal(p, c, -160, 0.5, 8.0, 4.0, violet, violet_edge);
  Petal(p, c, 40, 0.5, 6.0, 3.6, QColor(200, 140, 220), violet_edge);
  Petal(p, c, 140, 0.5, 6.0, 3.6, QColor(200, 140, 220), violet_edge);
  Disc(p, c + QPointF(0, 1), 2.2, QColor(250, 220, 70));
  Disc(p, c + QPointF(0, 1.5), 1.0, kRed);
}

void ChrysanthemumPicture(QPainter& p) {
  // Leaves first, under the bloom.
  p.setBrush(kGreenDark);
  p.drawEllipse(QRectF(3, 21, 12, 7));
  p.drawEllipse(QRectF(20, 21, 12, 7));
  p.setBrush(kGreen);
  p.drawEllipse(QRectF(4, 22, 10, 5));
  p.drawEllipse(QRectF(21, 22, 10, 5));
  const QPointF c(17.5, 14);
  const QColor gold(246, 186, 24), edge(200, 104, 0);
  // Sixteen outer petals every 22.5 degrees, then ten shorter, paler ones every 36 degrees offset
  // by 18, drawn over them.
  for (int i = 0; i < 16; ++i) Petal(p, c, i * 22.5, 2.5, 9.5, 3.0, gold, edge);
  for (int i = 0; i < 10; ++i) {
    Petal(p, c, 18 + i * 36, 1.5, 5.5, 2.6, QColor(250, 214, 80), edge);
  }
  Disc(p, c, 3.2, edge);
  Disc(p, c, 2.3, QColor(230, 130, 10));
}

void BambooPicture(QPainter& p) {
  // A culm is two sticks stacked, each half the span, so each half gets its own node and the caps
  // meet at the joint: culm(9, 4, 30) gives two 13-high sticks.
  auto culm = [&](double x, double top, double bottom) {
    Stick(p, QRectF(x, top, 4, (bottom - top) / 2), kGreenStick);
    Stick(p, QRectF(x, top + (bottom - top) / 2, 4, (bottom - top) / 2), kGreenStick);
  };
  culm(9, 4, 30);
  culm(20, 1, 30);
  auto leaf = [&](QPointF base, double angle, double len) {
    p.save();
    p.translate(base);
    p.rotate(angle);
    p.setBrush(kGreenDark);
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(len * 0.3, -len * 0.22, len * 0.7, -len * 0.16, len, 0);
    path.cubicTo(len * 0.7, len * 0.16, len * 0.3, len * 0.22, 0, 0);
    p.drawPath(path);
    p.restore();
  };
  leaf({13, 10}, -25, 12);
  leaf({13, 12}, 10, 11);
  leaf({20, 8}, 200, 11);
  leaf({24, 17}, -15, 10);
  leaf({24, 19}, 25, 9);
  leaf({9, 20}, 160, 8);
}

const QString kFlowerNames[4] = {"梅", "蘭", "菊", "竹"};

QImage FlowerFace(int i, const CjkFonts& fonts, int scale) {
  QImage face = FaceWithShapes([i](QPainter& p) {
    switch (i) {
      case 0: PlumPicture(p); break;
      case 1: OrchidPicture(p); break;
      case 2: ChrysanthemumPicture(p); break;
      case 3: BambooPicture(p); break;
    }
  }, scale);
  // The pictures keep above about y 30, so the 16-pixel name centred on y 40.5 sits below them.
  Glyph(face, kFlowerNames[i], fonts.sans, 16, QPointF(17.5, 40.5), kGreenDark, scale);
  return face;
}

// ---------------------------------------------------------------- seasons

// Each season shows its name over a small framed scene; the frame marks the
// class, the scene tells the four apart.
void SeasonScene(QPainter& p, int i) {
  // The dark-red frame spans x 4–31, y 28–47; each scene is clipped to its 1-unit inset, so shapes
  // may overrun (the spring hill starts at x -6), and restore drops the clip afterwards.
  const QRectF frame(4, 28, 27, 19);
  p.setBrush(kRedDark);
  p.drawRect(frame);
  const QRectF inner = frame.adjusted(1, 1, -1, -1);
  p.save();
  p.setClipRect(inner);
  switch (i) {
    case 0: {  // spring: a cherry tree on a green hill
      p.fillRect(inner, QColor(214, 236, 250));
      p.setBrush(QColor(110, 180, 80));
      p.drawEllipse(QRectF(-6, 40, 47, 16));
      p.setBrush(kBranch);
      p.drawRect(QRectF(17, 36, 2, 7));
      p.setBrush(QColor(236, 120, 160));
      p.drawEllipse(QPointF(18, 34), 7.5, 5);
      p.setBrush(QColor(250, 180, 200));
      p.drawEllipse(QPointF(16, 33), 3, 2);
      break;
    }
    case 1: {  // summer: the sun over waves
      p.fillRect(inner, QColor(170, 214, 250));
      // The sea, drawn next from y 39, hides the sun's lower part.
      Disc(p, QPointF(17.5, 36), 5.5, QColor(226, 46, 30));
      p.setBrush(kBlue);
      p.drawRect(QRectF(0, 39, 35, 10));
      p.setBrush(QColor(110, 160, 240));
      for (int k = 0; k < 4; ++k) p.drawEllipse(QRectF(3 + 7.5 * k, 38, 7, 3));
      break;
    }
    case 2: {  // autumn: a full moon over pampas grass
      p.fillRect(inner, QColor(40, 40, 96));
      Disc(p, QPointF(23, 34.5), 4.5, QColor(250, 212, 80));
      QPen pen(QColor(214, 150, 60), 1.1, Qt::SolidLine, Qt::RoundCap);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      for (int k = 0; k < 5; ++k) {
        QPainterPath g;
        g.moveTo(8 + 3 * k, 47);
        // Five stems rise from the frame's bottom edge at x 8 to 20 and curve out to tips at x 4
        // to 20, every other one 2 lower; the pen is reset afterwards.
        g.quadTo(8 + 3 * k, 38, 4 + 4 * k, 32 + (k % 2) * 2);
        p.drawPath(g);
      }
      p.setPen(Qt::NoPen);
      break;
    }
    case 3: {  // winter: a snowy mountain under falling snow
      p.fillRect(inner, QColor(150, 176, 214));
      QPainterPath hill;
      hill.moveTo(0, 47);
      hill.lineTo(17.5, 31);
      hill.lineTo(35, 47);
      hill.closeSubpath();
      p.setBrush(QColor(44, 70, 130));
      p.drawPath(hill);
      QPainterPath cap;
      cap.moveTo(12, 36);
      cap.lineTo(17.5, 31);
      cap.lineTo(23, 36);
      cap.lineTo(20, 35);
      cap.lineTo(17.5, 37);
      cap.lineTo(15, 35);
      cap.closeSubpath();
      p.setBrush(Qt::white);
      p.drawPath(cap);
      for (QPointF s : {QPointF(7, 32), QPointF(27, 33), QPointF(9, 38), QPointF(28, 39)}) {
        Disc(p, s, 0.9, Qt::white);
      }
      break;
    }
  }
  p.restore();
}

const QString kSeasonNames[4] = {"春", "夏", "秋", "冬"};
const QColor kSeasonInk[4] = {QColor(206, 40, 110), QColor(200, 40, 20), QColor(190, 92, 0),
                              QColor(24, 60, 150)};

QImage SeasonFace(int i, const CjkFonts& fonts, int scale) {
  QImage face = FaceWithShapes([i](QPainter& p) { SeasonScene(p, i); }, scale);
  // The 23-pixel name sits on y 13.5, above the frame that starts at y 28.
  Glyph(face, kSeasonNames[i], fonts.serif, 23, QPointF(17.5, 13.5), kSeasonInk[i], scale);
  return face;
}

}  // namespace

// Every face passes through Finish, so all 42 share the sheet width; the indices set here are the
// sheet order.
std::array<QImage, kFaceCount> DrawAllFaces(const CjkFonts& fonts, int scale) {
  std::array<QImage, kFaceCount> faces;
  for (int n = 1; n <= 9; ++n) {
    // n runs 1 to 9, filling characters 0–8, circles 9–17 and bamboo 18–26 in one pass.
    faces[n - 1] = Finish(CharacterFace(n, fonts, scale), scale);
    faces[9 + n - 1] = Finish(CirclesFace(n, scale), scale);
    faces[18 + n - 1] = Finish(BambooFace(n, scale), scale);
  }
  const QString winds[4] = {"東", "南", "西", "北"};
  for (int i = 0; i < 4; ++i) {
    faces[27 + i] = Finish(BigCharacterFace(winds[i], fonts.serif, 31, kInk, scale), scale);
  }
  faces[31] = Finish(WhiteDragonFace(scale), scale);
  faces[32] = Finish(BigCharacterFace(QStringLiteral("發"), fonts.serif, 32, kGreen, scale), scale);
  faces[33] = Finish(BigCharacterFace(QStringLiteral("中"), fonts.serif, 32, kRed, scale), scale);
  for (int i = 0; i < 4; ++i) {
    // Flowers fill 34–37 and seasons 38–41, in kFlowerNames and kSeasonNames order.
    faces[34 + i] = Finish(FlowerFace(i, fonts, scale), scale);
    faces[38 + i] = Finish(SeasonFace(i, fonts, scale), scale);
  }
  return faces;
}

}  // namespace gen_art
