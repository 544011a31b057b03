#pragma once
// What the play controller asks of the renderer. The real renderer is
// render/renderer.h; tests use a recording fake.
#include <cstdint>

#include "model/board.h"
#include "platform/platform.h"

namespace kobanu {

inline constexpr std::uint32_t StatusWhite = 0xFFFFFF; // 0xBBGGRR
inline constexpr std::uint32_t StatusRed = 0x0000FF;

// The texts of the status line.
enum class Status : std::uint8_t {
    ClickOnATile,
    ClickOnASecondTile,
    ClickOnSelectedTile,
    NotFreeTile,
    NotMatchedTile,
    GameOver,
    ClickRightButton,
    Blank,
    DemoRunning,  // the solver plays the deal; STOP ends it
    DemoStopped,  // STOP pressed during the demo; PLAY goes on
    DemoCleared,  // the demo took the last pair: the player did not clear it
};

// The prompt while 0, 1 or 2 tiles are selected; blank for any other count.
constexpr Status SelectionPrompt(int selectionCount) {
    switch (selectionCount) {
    case 0: return Status::ClickOnATile;
    case 1: return Status::ClickOnASecondTile;
    case 2: return Status::ClickOnSelectedTile;
    default: return Status::Blank;
    }
}

// How a tile is drawn: as it lies, highlighted (a selected tile, a hint
// pair, a replayed pair before it goes), or striped (a free partner of the
// first selection while the assist is on).
enum class TileLook : std::uint8_t { Normal = 0, Highlighted = 1, Striped = 2 };

// What just happened to a cell's stack: its top tile was taken off, or a
// tile was put back on it.
enum class CellChange : std::uint8_t { Removed = 0, PutBack = 1 };

struct DrawRequests {
    virtual ~DrawRequests() = default;
    // Whole board after a deal; advances the progress bar, then Presents.
    virtual void FullDraw(ProgressSink* progress) = 0;
    // Release the tile's pixels around the cell and redraw its top in a look.
    virtual void RedrawTile(int col, int row, TileId tile, TileLook look) = 0;
    // The redraw around a cell whose stack just changed; top is the tile
    // removed, or the tile the one put back now covers (NoTile if none).
    virtual void RedrawChangedCell(CellChange change, int col, int row, TileId top) = 0;
    virtual void ShowStatus(Status status) = 0;
    virtual void SetStatusColour(std::uint32_t bbggrr) = 0;
    virtual std::uint32_t StatusColour() const = 0;
    virtual void Present() = 0;
    // Hit test: X, Y in a control of W x H pixels.
    virtual TileId TileAt(int X, int Y, int W, int H) const = 0;
    virtual void ShowEndScreen() = 0;
    // The keyboard cursor: an outline on the top tile of a cell, laid over
    // the presented picture from the next Present on, so the frame and its
    // owner map stay as the incremental redraws left them. (-1, -1) takes it
    // away. Something that draws no board may ignore it.
    virtual void SetCursor(int col, int row) {}
    // While paused, every Present shows the floor and one word instead of
    // the board: no face, mark or cursor can be seen. The board goes on
    // being drawn underneath and comes back whole when the pause ends.
    virtual void SetPaused(bool paused) {}
};

} // namespace kobanu
