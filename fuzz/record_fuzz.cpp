// libFuzzer target: any bytes as a record file, then the playback of what is
// accepted on the deal of its seed. Nothing may crash, read out of bounds or
// loop, and every answer must be consistent with the others.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/board.h"
#include "model/deal.h"
#include "model/draw_requests.h"
#include "model/pairs.h"
#include "model/pair_change.h"
#include "model/layout.h"
#include "record/record_file.h"

using namespace kobanu;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "record_fuzz: %s\n", what);
    std::abort();
}

// Takes every request as the renderer would, insisting only on what the
// renderer relies on: cells inside the board, a real tile for a removal.
struct CheckingDraw : DrawRequests {
    void FullDraw(ProgressSink*) override {}
    void RedrawTile(int col, int row, TileId, TileLook look) override {
        if (!InBoard(col, row) || int(look) > int(TileLook::Striped)) Fail("RedrawTile outside the board");
    }
    void RedrawChangedCell(CellChange change, int col, int row, TileId top) override {
        if (!InBoard(col, row) || top == NoTile || int(change) > int(CellChange::PutBack))
            Fail("RedrawChangedCell bad request");
    }
    void ShowStatus(Status) override {}
    void SetStatusColour(std::uint32_t) override {}
    std::uint32_t StatusColour() const override { return StatusWhite; }
    void Present() override {}
    TileId TileAt(int, int, int, int) const override { return NoTile; }
    void ShowEndScreen() override {}
};

bool SameRecord(const RecordFile& a, const RecordFile& b) {
    return a.gameNumber == b.gameNumber && a.dealSeed == b.dealSeed && a.removedCount == b.removedCount &&
           a.entries == b.entries && a.board == b.board;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    RecordFile sentinel;
    sentinel.gameNumber = -7;
    sentinel.entries[5] = {9, 9, 9};
    RecordFile rec = sentinel;
    std::string error;
    if (!DecodeRecord(bytes, rec, error)) {
        if (error.empty()) Fail("refusal without a message");
        if (!SameRecord(rec, sentinel)) Fail("refusal changed the output");
        return 0;
    }
    if (rec.gameNumber < 1 || rec.gameNumber > MaxGameNumber || rec.removedCount < 0 ||
        rec.removedCount > TileCount || rec.removedCount % 2 != 0)
        Fail("accepted a head out of range");

    // What is read back from our own bytes is what was read from these.
    const std::string again = EncodeRecord(rec);
    RecordFile back;
    if (!DecodeRecord(again, back, error) || !SameRecord(back, rec)) Fail("round trip differs");
    for (std::size_t i = 0; i < 10; ++i)
        if (again[i] != bytes[i]) Fail("head bytes differ");

    if (rec.board) {
        // A record of another board: a board that can be played, moves on
        // its places, checked on its own deal; the classic reader refuses it.
        if (!LayoutProblem(rec.board->layout).empty()) Fail("accepted a board that cannot be played");
        if (rec.removedCount > int(rec.board->layout.places.size())) Fail("more moves than places");
        std::string why;
        const bool fits = BoardRecordFitsItsDeal(rec, why);
        if (!fits && why.empty()) Fail("misfit without a message");
        return 0;
    }

    // The playback: each pair checked, highlighted, then taken off.
    Board board;
    DealGenerator gen;
    gen.state = rec.dealSeed;
    if (DealBoard(board, gen) != rec.dealSeed) Fail("deal seed not kept");
    CheckingDraw draw;
    int k = 0;
    bool misfit = false;
    for (; k < rec.removedCount; k += 2) {
        if (!CheckReplayPair(board, rec.entries[k], rec.entries[k + 1], k / 2 + 1, error)) {
            if (error != "記録の " + std::to_string(k / 2 + 1) + " 手目がこの配置に合いません")
                Fail("misfit message");
            misfit = true;
            break;
        }
        const int before = board.TilesLeft();
        RedrawPairTiles(board, rec.entries, draw, TileLook::Highlighted, k);
        TakePairOff(board, rec.entries, k, RedrawAroundEach(draw, CellChange::Removed));
        if (board.TilesLeft() != before - 2) Fail("a checked pair did not take two tiles");
    }
    if (board.TilesLeft() != TileCount - k) Fail("tiles left do not match the moves");
    // STOP redraws the next pair normal, whatever those entries hold.
    if (k < TileCount) RedrawPairTiles(board, rec.entries, draw, TileLook::Normal, k);
    PairList pairs;
    FindPairs(board, pairs);

    // The helper the program uses agrees with the loop above.
    Board other;
    DealGenerator gen2;
    gen2.state = rec.dealSeed;
    DealBoard(other, gen2);
    int reached = -1;
    std::string error2;
    const bool whole = ReplayRecordOnBoard(other, rec, draw, reached, error2);
    if (whole == misfit || reached != k || !(other == board)) Fail("ReplayRecordOnBoard disagrees");
    return 0;
}
