// Keyboard play: a cursor on the board that the arrow keys move from tile to
// tile, and two keys that click the tile under it.
#include "game/game.h"

namespace kobanu {

void Game::CursorInput(CursorKey key) {
    const bool click = key == CursorKey::LeftClick || key == CursorKey::RightClick;
    const MouseButton button = key == CursorKey::RightClick ? MouseButton::Right : MouseButton::Left;
    if (boardCleared_) {
        // The end screen has no tiles: a click key goes on as any click does.
        if (click) {
            Press(NoTile);
            Release(button, NoTile);
        }
        return;
    }
    const std::optional<BoardPos> here = NearestNonEmptyCell(board_, cursorCell_);
    if (!here) return;
    if (!cursorShown_) {
        cursorShown_ = true;
        MoveCursorTo(*here);
        return;
    }
    if (click) {
        const TileId t = board_.TopTile(here->col, here->row);
        Press(t);
        Release(button, t);
        return;
    }
    const CursorDirection direction = key == CursorKey::Left    ? CursorDirection::Left
                                      : key == CursorKey::Right ? CursorDirection::Right
                                      : key == CursorKey::Up    ? CursorDirection::Up
                                                                : CursorDirection::Down;
    if (const std::optional<BoardPos> next = CellToward(board_, *here, direction)) MoveCursorTo(*next);
}

void Game::HideCursor() {
    if (!cursorShown_) return;
    cursorShown_ = false;
    draw_->SetCursor(-1, -1);
    // The end screen is no frame: nothing of the board to take the cursor off.
    if (!boardCleared_) draw_->Present();
}

void Game::MoveCursorTo(BoardPos cell) {
    cursorCell_ = cell;
    draw_->SetCursor(cell.col, cell.row);
    draw_->Present();
}

void Game::KeepCursorOnATile(bool present) {
    if (!cursorShown_ || board_.Height(cursorCell_.col, cursorCell_.row) > 0) return;
    if (const std::optional<BoardPos> p = NearestNonEmptyCell(board_, cursorCell_)) {
        cursorCell_ = *p;
        draw_->SetCursor(p->col, p->row);
        if (present) draw_->Present();
        return;
    }
    cursorShown_ = false;
    draw_->SetCursor(-1, -1);
}

} // namespace kobanu
