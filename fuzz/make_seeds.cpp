// Writes seed records for the fuzzer: real games played on real deals, so
// that mutations start from files that pass every check and replay far.
//   make_seeds DIR
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "model/board.h"
#include "model/deal.h"
#include "model/pairs.h"
#include "record/record_file.h"

using namespace kobanu;

namespace {

// Plays up to maxMoves moves, taking a random offered pair each time (the
// first one when rng is null). Returns the record of the game so far.
RecordFile Play(std::int32_t game, int maxMoves, std::mt19937* rng) {
    RecordFile rec;
    rec.gameNumber = game;
    DealGenerator gen;
    gen.state = SeedForGame(game);
    Board board;
    rec.dealSeed = DealBoard(board, gen);
    PairList pairs;
    int count = 0;
    while (count / 2 < maxMoves && FindPairs(board, pairs) > 0) {
        const int pick = rng ? int((*rng)() % unsigned(pairs.count)) : 0;
        const PairRecord p = pairs.records[pick];
        for (BoardPos pos : {p.first, p.second}) {
            rec.entries[count++] = {pos.col, pos.row, std::int16_t(board.TopTile(pos.col, pos.row))};
            board.RemoveTop(pos.col, pos.row);
        }
    }
    rec.removedCount = std::int16_t(count);
    return rec;
}

bool Save(const std::filesystem::path& dir, const std::string& name, const RecordFile& rec) {
    const bool ok = WriteRecordFile((dir / name).string(), rec) == RecordIo::Ok;
    if (!ok) std::fprintf(stderr, "make_seeds: cannot write %s\n", name.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    bool ok = true;
    for (std::int32_t game : {1, 777, 12345, 32000}) {
        for (int moves : {0, 5, 72}) {
            const RecordFile rec = Play(game, moves, nullptr);
            ok &= Save(dir, "played_g" + std::to_string(game) + "_n" + std::to_string(rec.removedCount) + ".rcd", rec);
        }
    }
    // A cleared board: random play until some game is cleared.
    std::mt19937 rng(1);
    int cleared = 0;
    for (std::int32_t game = 1; game <= 200 && cleared < 2; ++game) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            const RecordFile rec = Play(game, 72, &rng);
            if (rec.removedCount == TileCount) {
                ok &= Save(dir, "cleared_g" + std::to_string(game) + ".rcd", rec);
                ++cleared;
                break;
            }
        }
    }
    if (cleared == 0) std::fprintf(stderr, "make_seeds: no cleared game found\n");
    // Mid-game with a tile selected: the entry above the count holds it.
    RecordFile mid = Play(4321, 20, nullptr);
    mid.entries[mid.removedCount] = mid.entries[0];
    ok &= Save(dir, "midgame_g4321_selected.rcd", mid);
    return ok ? 0 : 1;
}
