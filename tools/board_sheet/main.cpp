// Draws every board in a folder of boards onto one sheet: each tile a block
// seen from above with its sides, higher levels raised up and to the left,
// the board's name, its tiles and the share of its first deals that can be
// cleared.
//   board_sheet LAYOUT_DIR OUT.png [DEALS]
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "boards/board_library.h"
#include "model/deal.h"
#include "solver/solver.h"

using namespace kobanu;

namespace {

constexpr int CellW = 420, CellH = 340, Columns = 4;
constexpr double UnitX = 9.0, UnitY = 11.5; // a half tile
constexpr int Lift = 4;                     // how far a level is raised

int Share(const Layout& layout, int deals) {
    const LayoutRules rules(layout);
    int won = 0;
    for (int g = 1; g <= deals; ++g)
        won += SolveLayout(rules, DealPlaces(rules.PlaceCount(), SeedForGame(g))).verdict == SolveVerdict::Winnable;
    return (won * 100 + deals / 2) / deals;
}

void DrawBoard(QPainter& p, const Layout& layout, QRectF area) {
    int maxX = 0, maxY = 0, maxZ = 0;
    for (const TilePlace& t : layout.places) {
        maxX = std::max(maxX, t.x + 2);
        maxY = std::max(maxY, t.y + 2);
        maxZ = std::max(maxZ, t.z);
    }
    const double w = maxX * UnitX + maxZ * Lift + 6, h = maxY * UnitY + maxZ * Lift + 6;
    const double scale = std::min({1.6, area.width() / w, area.height() / h});
    p.save();
    p.translate(area.center().x() - w * scale / 2 + maxZ * Lift * scale, area.center().y() - h * scale / 2 + maxZ * Lift * scale);
    p.scale(scale, scale);
    std::vector<TilePlace> order = layout.places;
    // Lower levels first; on a level, the tiles further right and further
    // down last, so that each covers the sides of those behind it.
    std::sort(order.begin(), order.end(), [](const TilePlace& a, const TilePlace& b) {
        return std::tie(a.z, a.y, a.x) < std::tie(b.z, b.y, b.x);
    });
    for (const TilePlace& t : order) {
        const double x = t.x * UnitX - t.z * Lift, y = t.y * UnitY - t.z * Lift;
        const QRectF face(x, y, 2 * UnitX - 1, 2 * UnitY - 1);
        const QColor side = QColor::fromHsv(30 + 25 * t.z, 120, 150);
        p.setPen(Qt::NoPen);
        p.setBrush(side);
        p.drawRect(face.translated(3, 3));
        p.setBrush(QColor::fromHsv(40, 25 + 12 * t.z, 245));
        p.setPen(QPen(QColor(70, 60, 50), 0.8));
        p.drawRoundedRect(face, 2, 2);
    }
    p.restore();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: board_sheet LAYOUT_DIR OUT.png [DEALS]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int deals = argc > 3 ? std::max(1, std::atoi(argv[3])) : 200;
    std::vector<BoardEntry> boards = ListBoards({argv[1], "", {}});
    const int rows = (int(boards.size()) + Columns - 1) / Columns;
    QImage sheet(CellW * Columns, CellH * rows, QImage::Format_RGB32);
    sheet.fill(QColor(24, 84, 60));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(18);
    p.setFont(font);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const BoardEntry& b = boards[i];
        const QRectF cell((int(i) % Columns) * CellW, (int(i) / Columns) * CellH, CellW, CellH);
        p.setPen(QColor(40, 110, 80));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(Qt::white);
        std::string caption = b.name + "  " + std::to_string(b.layout.places.size()) + " tiles";
        if (b.Playable()) caption += ", " + std::to_string(Share(b.layout, deals)) + "% winnable";
        p.drawText(cell.adjusted(10, 6, -10, 0), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(caption));
        DrawBoard(p, b.layout, cell.adjusted(16, 40, -16, -12));
    }
    p.end();
    if (!sheet.save(argv[2])) {
        std::fprintf(stderr, "board_sheet: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%zu boards, share over the first %d deals\n", boards.size(), deals);
    return 0;
}
