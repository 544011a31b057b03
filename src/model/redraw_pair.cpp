/*
 * Applies one of four integer modes to history entries k and k + 1, changing each entry's cell and
 * redrawing around it before the next entry, then presents once.
 */
#include "model/redraw_pair.h"

namespace kobanu {

void RedrawPair(Board& board, const MoveHistory& history, DrawRequests& draw, int mode, int k) {
    for (int e = k; e <= k + 1 && e < TileCount; ++e) {
        if (e < 0) continue;
        const MoveEntry& m = history[e];
        if (!InBoard(m.col, m.row)) continue;
        // Read before any change: the tile removed, the tile a put-back one covers, or the tile
        // redrawn.
        const TileId top = board.TopTile(m.col, m.row);
        switch (mode) {
        case 0:
            if (board.RemoveTop(m.col, m.row)) draw.RedrawChangedCell(0, m.col, m.row, top);
            break;
        case 1:
            if (m.tile >= 0 && m.tile < TileCount && board.PushTile(m.col, m.row, TileId(m.tile)))
                draw.RedrawChangedCell(1, m.col, m.row, top);
            break;
        case 2:
        case 3:
            draw.RedrawTile(m.col, m.row, top, mode == 2 ? 1 : 0);
            break;
        // Any other mode changes nothing but still presents.
        default:
            break;
        }
    }
    draw.Present();
}

} // namespace kobanu
