/*
 * Checks recorded pairs against the deal they claim before a record is played or accepted.
 * CheckReplayPair is the per-pair test for the classic board. RecordFitsItsDeal runs it on a
 * private board dealt from the seed. ReplayRecordOnBoard runs it on the caller's board and draws
 * each removal. BoardRecordFitsItsDeal does the same for a record of another board, working on a
 * vector of tiles indexed by place number.
 */
#include <algorithm>
#include <vector>

#include "model/deal.h"
#include "model/pair_change.h"
#include "record/record_file.h"
#include "text/texts.h"

namespace kobanu {

namespace {

// An entry that names a cell of the layout holding exactly that tile on top.
bool NamesTopTile(const Board& board, const MoveEntry& e) {
    // The InBoard test comes first, so the table is never indexed outside the grid; a cell whose
    // table entry is 0 is refused.
    if (!InBoard(e.col, e.row) || LayoutTable[e.row][e.col] == 0) return false;
    if (e.tile < 0 || e.tile >= TileCount) return false;
    const TileId top = board.TopTile(e.col, e.row);
    return top != NoTile && top == TileId(e.tile);
}

} // namespace

bool CheckReplayPair(const Board& board, const MoveEntry& a, const MoveEntry& b, int moveNumber,
                     std::string& error) {
    // Both entries are tested on the board before either is removed. Requiring different cells
    // stops one stack from supplying both tiles.
    const bool fits = NamesTopTile(board, a) && NamesTopTile(board, b) &&
                      !(a.col == b.col && a.row == b.row) && board.IsFree(a.col, a.row) &&
                      board.IsFree(b.col, b.row) &&
                      ClassOf(TileId(a.tile)) == ClassOf(TileId(b.tile));
    if (!fits) error = Say(Text::RecordMoveDoesNotFit, {std::to_string(moveNumber)});
    return fits;
}

bool RecordFitsItsDeal(const RecordFile& rec, std::string& error) {
    Board board;
    DealGenerator gen;
    gen.state = rec.dealSeed;
    DealBoard(board, gen);
    // The count is clamped to 0..TileCount, so a damaged count cannot index past the history.
    // Because the loop needs k + 1 < end, an odd trailing entry is ignored; entries 4 and 5 are
    // move 3.
    const int end = rec.removedCount < 0 ? 0 : (rec.removedCount > TileCount ? TileCount : rec.removedCount);
    for (int k = 0; k + 1 < end; k += 2) {
        const MoveEntry& a = rec.entries[k];
        const MoveEntry& b = rec.entries[k + 1];
        if (!CheckReplayPair(board, a, b, k / 2 + 1, error)) return false;
        // Removing the pair keeps the private board at the position the next pair is checked
        // against.
        board.RemoveTop(a.col, a.row);
        board.RemoveTop(b.col, b.row);
    }
    return true;
}

bool ReplayRecordOnBoard(Board& board, const RecordFile& rec, DrawRequests& draw, int& reached,
                         std::string& error, int from) {
    if (from < 0) from = 0;
    // A start of 5 becomes 4, so a replay always begins on a pair boundary. If the first pair
    // fails, reached stays at that start.
    from -= from % 2;
    // The count is trusted only as far as the history reaches.
    const int end = rec.removedCount < 0 ? 0 : (rec.removedCount > TileCount ? TileCount : rec.removedCount);
    reached = from;
    for (int k = from; k + 1 < end; k += 2) {
        if (!CheckReplayPair(board, rec.entries[k], rec.entries[k + 1], k / 2 + 1, error)) return false;
        TakePairOff(board, rec.entries, k, RedrawAroundEach(draw, CellChange::Removed));
        draw.Present();
        reached = k + 2;
    }
    return true;
}

bool BoardRecordFitsItsDeal(const RecordFile& rec, std::string& error) {
    // A record with no board of its own is checked against the classic deal.
    if (!rec.board) return RecordFitsItsDeal(rec, error);
    const LayoutRules rules(rec.board->layout);
    std::vector<TileId> tiles = DealPlaces(rules.PlaceCount(), rec.dealSeed);
    // A negative count makes end negative, so no pairs are checked.
    const int end = std::min<int>(rec.removedCount, rules.PlaceCount());
    auto holds = [&](const MoveEntry& e) {
        return e.row == PlaceEntryRow && e.col >= 0 && e.col < rules.PlaceCount() &&
               tiles[std::size_t(e.col)] != NoTile && tiles[std::size_t(e.col)] == TileId(e.tile);
    };
    for (int k = 0; k + 1 < end; k += 2) {
        const MoveEntry& a = rec.entries[k];
        const MoveEntry& b = rec.entries[k + 1];
        const bool fits = holds(a) && holds(b) && a.col != b.col && rules.IsFree(a.col, tiles) &&
                          rules.IsFree(b.col, tiles) && ClassOf(TileId(a.tile)) == ClassOf(TileId(b.tile));
        if (!fits) {
            error = Say(Text::RecordMoveDoesNotFit, {std::to_string(k / 2 + 1)});
            return false;
        }
        // Marking both places empty makes a later entry naming them fail holds, and IsFree then
        // sees them as gone.
        tiles[std::size_t(a.col)] = tiles[std::size_t(b.col)] = NoTile;
    }
    return true;
}

} // namespace kobanu
