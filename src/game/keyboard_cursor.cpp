#include "game/keyboard_cursor.h"

namespace kobanu {

namespace {

// A cell's place on the picture in half cells, so that the apex (between
// columns 5 and 6, rows 3 and 4) and the ends (beside rows 3 and 4) lie on
// whole numbers.
struct HalfCells {
    int x, y;
};

HalfCells PlaceOf(BoardPos p) {
    if (p.row != SpecialRow) return {2 * p.col, 2 * p.row};
    switch (p.col) {
    case Apex: return {11, 7};
    case FarRightEnd: return {26, 7};
    case NearRightEnd: return {24, 7};
    default: return {-2, 7}; // LeftEnd
    }
}

template <class F> void ForEachNonEmptyCell(const Board& board, F&& f) {
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Cols; ++col)
            if (board.Height(col, row) > 0) f(BoardPos{std::int16_t(col), std::int16_t(row)});
}

} // namespace

std::optional<BoardPos> CellToward(const Board& board, BoardPos from, CursorDirection direction) {
    const HalfCells a = PlaceOf(from);
    std::optional<BoardPos> best;
    long bestScore = 0;
    ForEachNonEmptyCell(board, [&](BoardPos p) {
        if (p == from) return;
        const HalfCells b = PlaceOf(p);
        int along = 0, across = 0;
        switch (direction) {
        case CursorDirection::Left: along = a.x - b.x; across = b.y - a.y; break;
        case CursorDirection::Right: along = b.x - a.x; across = b.y - a.y; break;
        case CursorDirection::Up: along = a.y - b.y; across = b.x - a.x; break;
        case CursorDirection::Down: along = b.y - a.y; across = b.x - a.x; break;
        }
        if (along <= 0) return;
        // Within 45 degrees of the arrow the nearest cell wins; a cell
        // further off the line only when nothing lies within that cone.
        const long distance = long(along) * along + long(across) * across;
        const bool inCone = (across < 0 ? -across : across) <= along;
        const long score = inCone ? distance : 1'000'000L + distance;
        if (!best || score < bestScore) {
            best = p;
            bestScore = score;
        }
    });
    return best;
}

std::optional<BoardPos> NearestNonEmptyCell(const Board& board, BoardPos place) {
    const HalfCells a = PlaceOf(place);
    std::optional<BoardPos> best;
    long bestDistance = 0;
    ForEachNonEmptyCell(board, [&](BoardPos p) {
        const HalfCells b = PlaceOf(p);
        const long distance = long(b.x - a.x) * (b.x - a.x) + long(b.y - a.y) * (b.y - a.y);
        if (!best || distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    });
    return best;
}

} // namespace kobanu
