#pragma once
// Where the keyboard cursor goes: from one cell to the nearest cell with a
// tile in the direction of an arrow key. Cells are compared by where their
// tiles lie on the board picture, measured in cells: the special cells of
// row 8 sit beside and above the grid, the apex between the four centre
// stacks.
#include <optional>

#include "model/board.h"

namespace kobanu {

enum class CursorDirection { Left, Right, Up, Down };

// The nearest non-empty cell that way from (col, row), or none at the edge.
std::optional<BoardPos> CellToward(const Board& board, BoardPos from, CursorDirection direction);
// The non-empty cell nearest to a place in any direction (the place itself
// when it holds a tile); none on an empty board.
std::optional<BoardPos> NearestNonEmptyCell(const Board& board, BoardPos place);

} // namespace kobanu
