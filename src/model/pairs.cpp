/*
 * Collects the free occupied cells and their top tile's class in scan order, then pairs every two
 * of one class, capping the list at MaxPairs.
 */
#include "model/pairs.h"

namespace kobanu {

int FindPairs(const Board& board, PairList& list) {
    BoardPos cand[TileCount];
    MatchClass cls[TileCount];
    int n = 0;
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Cols; ++col)
            if (board.Height(col, row) > 0 && board.IsFree(col, row)) {
                cand[n] = {std::int16_t(col), std::int16_t(row)};
                cls[n] = ClassOf(board.TopTile(col, row));
                ++n;
            }
    int count = 0;
    for (int a = 0; a < n; ++a)
        for (int p = a + 1; p < n; ++p)
            if (cls[a] == cls[p] && count < MaxPairs) list.records[count++] = {cand[a], cand[p]};
    list.count = count;
    return count;
}

} // namespace kobanu
