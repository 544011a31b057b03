#pragma once
// Records made by really playing a deal, for the record tests.
#include "model/board.h"
#include "model/deal.h"
#include "model/draw_requests.h"
#include "model/pairs.h"
#include "record/record_file.h"

namespace kobanu::testing {

// Takes the first pair FindPairs offers, move after move, until maxMoves or
// no pair is left. board ends in the position the record describes.
inline RecordFile PlayedRecord(std::int32_t game, int maxMoves, Board& board) {
    RecordFile rec;
    rec.gameNumber = game;
    DealGenerator gen;
    gen.state = SeedForGame(game);
    rec.dealSeed = DealBoard(board, gen);
    PairList pairs;
    int count = 0;
    while (count / 2 < maxMoves && FindPairs(board, pairs) > 0) {
        const PairRecord p = pairs.records[0];
        for (BoardPos pos : {p.first, p.second}) {
            rec.entries[count++] = {pos.col, pos.row, std::int16_t(board.TopTile(pos.col, pos.row))};
            board.RemoveTop(pos.col, pos.row);
        }
    }
    rec.removedCount = std::int16_t(count);
    return rec;
}

// Counts what the playback would ask of the renderer, and nothing else.
struct CountingDraw : DrawRequests {
    int changed = 0;
    int presents = 0;
    void FullDraw(ProgressSink*) override {}
    void RedrawTile(int, int, TileId, TileLook) override {}
    void RedrawChangedCell(CellChange, int, int, TileId) override { ++changed; }
    void ShowStatus(Status) override {}
    void SetStatusColour(std::uint32_t) override {}
    std::uint32_t StatusColour() const override { return StatusWhite; }
    void Present() override { ++presents; }
    TileId TileAt(int, int, int, int) const override { return NoTile; }
    void ShowEndScreen() override {}
};

} // namespace kobanu::testing
