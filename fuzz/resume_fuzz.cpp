// libFuzzer target: any bytes as the kept game "resume.rcd", taken through
// every check a start makes before it resumes one (the file read, its game
// number against its deal, its pairs against the board), then its pairs taken
// off the dealt board as the start does. Nothing may crash or read out of
// bounds; a refusal always has a message and leaves the output alone; what is
// accepted reads back the same when written again and leaves a board that
// is neither untouched nor cleared.
//   Build: CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz && cmake --build build-fuzz --target resume_fuzz
//   Run:   build-fuzz/resume_fuzz -max_total_time=300
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/board.h"
#include "model/deal.h"
#include "model/draw_requests.h"
#include "model/pair_change.h"
#include "model/pairs.h"
#include "record/record_file.h"
#include "record/resume_file.h"

using namespace kobanu;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "resume_fuzz: %s\n", what);
    std::abort();
}

// Takes the redraws of the pairs taken off, insisting on cells of the board.
struct CheckingDraw : DrawRequests {
    void FullDraw(ProgressSink*) override {}
    void RedrawTile(int col, int row, TileId, TileLook) override {
        if (!InBoard(col, row)) Fail("RedrawTile outside the board");
    }
    void RedrawChangedCell(CellChange, int col, int row, TileId top) override {
        if (!InBoard(col, row) || top == NoTile) Fail("RedrawChangedCell bad request");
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
           a.entries == b.entries;
}

bool IsHex16(const std::string& s) {
    if (s.size() != 16) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A start reads no more than the limit; longer inputs are that prefix.
    const std::string bytes(reinterpret_cast<const char*>(data), size < ResumeFileLimit ? size : ResumeFileLimit);

    // The fingerprint that marks a kept game as taken: the same bytes, the same mark.
    const std::string mark = ResumeFingerprint(bytes);
    if (!IsHex16(mark) || mark != ResumeFingerprint(std::string(bytes))) Fail("fingerprint unstable or malformed");

    ResumeData sentinel;
    sentinel.record.gameNumber = -7;
    sentinel.record.entries[3] = {9, 9, 9};
    sentinel.extras.undos = -5;
    ResumeData kept = sentinel;
    std::string error;
    if (!DecodeResume(bytes, kept, error)) {
        if (error.empty()) Fail("refusal without a message");
        if (!SameRecord(kept.record, sentinel.record) || !(kept.extras == sentinel.extras)) Fail("refusal changed the output");
        return 0;
    }
    const RecordFile& rec = kept.record;
    if (rec.removedCount <= 0 || rec.removedCount >= TileCount || rec.removedCount % 2 != 0)
        Fail("accepted a game that is untouched, cleared or halfway through a pair");
    if (rec.gameNumber < 1 || rec.gameNumber > MaxGameNumber) Fail("accepted a game number out of range");
    // The line after the record is read whole or the file is refused.
    if (kept.haveExtras != (bytes.size() > std::size_t(RecordFileSize))) Fail("extras line taken in part");
    const ResumeExtras& x = kept.extras;
    if (x.timeMs < 0 || x.undos < 0 || x.hints < 0) Fail("negative clock or tally");

    // Written again, it reads back the same.
    ResumeData again;
    if (!DecodeResume(EncodeResume(rec, x), again, error)) Fail("a kept game does not read back");
    if (!SameRecord(again.record, rec) || !(again.extras == x) || !again.haveExtras) Fail("a kept game changed on the way");

    // The start's checks, then its pairs taken off the deal at once.
    error.clear();
    const bool itsGame = RecordIsItsNumberedGame(rec, error);
    if (!itsGame) {
        if (error.empty()) Fail("number refused without a message");
        return 0;
    }
    error.clear();
    const bool fits = RecordFitsItsDeal(rec, error);
    if (!fits && error.empty()) Fail("pairs refused without a message");
    Board board = DealtBoard(rec.dealSeed);
    if (!(board == DealtBoard(SeedForGame(rec.gameNumber)))) Fail("its number deals another board");
    CheckingDraw draw;
    int k = 0;
    for (; k < rec.removedCount; k += 2) {
        std::string why;
        if (!CheckReplayPair(board, rec.entries[std::size_t(k)], rec.entries[std::size_t(k + 1)], k / 2 + 1, why)) {
            if (fits) Fail("a pair of a fitting game does not fit");
            return 0;
        }
        TakePairOff(board, rec.entries, k, RedrawAroundEach(draw, CellChange::Removed));
    }
    if (!fits) Fail("every pair fits but the game was refused");
    if (board.TilesLeft() != TileCount - rec.removedCount || board.TilesLeft() == 0) Fail("tiles left do not match");
    PairList pairs;
    FindPairs(board, pairs);
    return 0;
}
