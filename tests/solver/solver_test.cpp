// The solver against the board model: every winning line is played on the
// model itself, and every "cannot be cleared" on a small enough position is
// checked by a plain search over the moves the pair search offers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/deal.h"
#include "model/pairs.h"
#include "solver/board_bits.h"
#include "solver/solver.h"
#include "solver/verdicts.h"

using namespace kobanu;

namespace {

// Plays the line on the model: each pair two free top tiles of one class.
::testing::AssertionResult ClearsTheBoard(Board b, const SolveResult& r) {
    for (int m = 0; m < r.moveCount; ++m) {
        const PairRecord& p = r.moves[std::size_t(m)];
        const BoardPos x = p.first, y = p.second;
        if (x == y || !InBoard(x.col, x.row) || !InBoard(y.col, y.row) || b.Height(x.col, x.row) == 0 ||
            b.Height(y.col, y.row) == 0)
            return ::testing::AssertionFailure() << "move " << m << " names an empty cell";
        if (!b.IsFree(x.col, x.row) || !b.IsFree(y.col, y.row))
            return ::testing::AssertionFailure() << "move " << m << " takes a tile that is not free";
        if (ClassOf(b.TopTile(x.col, x.row)) != ClassOf(b.TopTile(y.col, y.row)))
            return ::testing::AssertionFailure() << "move " << m << " pairs two classes";
        b.RemoveTop(x.col, x.row);
        b.RemoveTop(y.col, y.row);
    }
    if (b.TilesLeft() != 0) return ::testing::AssertionFailure() << b.TilesLeft() << " tiles left";
    return ::testing::AssertionSuccess();
}

// Whether any order of the pairs FindPairs offers clears the board; the
// heights alone are the position, since tiles only leave the tops.
bool PlainSearch(Board& b, std::unordered_set<std::string>& dead) {
    if (b.TilesLeft() == 0) return true;
    const std::string key(reinterpret_cast<const char*>(b.heights), sizeof b.heights);
    if (dead.count(key)) return false;
    PairList list;
    const int n = FindPairs(b, list);
    for (int i = 0; i < n; ++i) {
        const PairRecord p = list.records[std::size_t(i)];
        const TileId a = b.TopTile(p.first.col, p.first.row), c = b.TopTile(p.second.col, p.second.row);
        b.RemoveTop(p.first.col, p.first.row);
        b.RemoveTop(p.second.col, p.second.row);
        const bool ok = PlainSearch(b, dead);
        b.PushTile(p.second.col, p.second.row, c);
        b.PushTile(p.first.col, p.first.row, a);
        if (ok) return true;
    }
    dead.insert(key);
    return false;
}

// Random legal play on the model until at most `left` tiles remain or no
// pair is left.
Board PlayDown(Board b, int left, std::mt19937& rng) {
    while (b.TilesLeft() > left) {
        PairList list;
        const int n = FindPairs(b, list);
        if (n == 0) break;
        const PairRecord p = list.records[std::size_t(std::uniform_int_distribution<int>(0, n - 1)(rng))];
        b.RemoveTop(p.first.col, p.first.row);
        b.RemoveTop(p.second.col, p.second.row);
    }
    return b;
}

// A deal with every stack cut to a random height: any shape the layout
// allows, reachable by play or not.
Board CutStacks(std::int32_t game, std::mt19937& rng) {
    Board b = DealtGame(game);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            while (b.Height(c, r) > std::uniform_int_distribution<int>(0, LayoutTable[r][c])(rng)) b.RemoveTop(c, r);
    return b;
}

void SwapTiles(Board& b, BoardPos x, int xs, BoardPos y, int ys) {
    TileId& a = b.stacks[x.row][x.col][xs];
    TileId& c = b.stacks[y.row][y.col][ys];
    std::swap(a, c);
    b.locCol[a] = std::uint8_t(x.col);
    b.locRow[a] = std::uint8_t(x.row);
    b.locCol[c] = std::uint8_t(y.col);
    b.locRow[c] = std::uint8_t(y.row);
}

// Where each tile lies: cell and slot.
struct Spot {
    BoardPos cell;
    int slot;
};
std::vector<Spot> SpotsOfClass(const Board& b, int cls) {
    std::vector<Spot> out;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            for (int s = 0; s < b.Height(c, r); ++s)
                if (ClassOf(b.stacks[r][c][s]) == cls) out.push_back({{std::int16_t(c), std::int16_t(r)}, s});
    return out;
}

} // namespace

// The solver sees the free rule as bit sets; they must agree with the model
// on every shape of board.
TEST(BoardBits, FreeSetAgreesWithIsFree) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 400; ++trial) {
        const Board b = trial % 2 ? CutStacks(1 + trial, rng) : PlayDown(DealtGame(1 + trial), 144 - 2 * (trial % 60), rng);
        solver::Bits present{}, free{};
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                for (int s = 0; s < b.Height(c, r); ++s) solver::Set(present, solver::Places.place[r][c][s]);
        solver::FreeSet(present, free);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                for (int s = 0; s < LayoutTable[r][c]; ++s) {
                    const bool top = s + 1 == b.Height(c, r);
                    ASSERT_EQ(solver::Has(free, solver::Places.place[r][c][s]), top && b.IsFree(c, r))
                        << "trial " << trial << " row " << r << " col " << c << " slot " << s;
                }
    }
}

// The whole method rests on this: taking a tile never makes another tile
// stop being free, the special cells included.
TEST(BoardBits, TakingATileNeverBlocksAnother) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 150; ++trial) {
        const Board b = CutStacks(100 + trial, rng);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                if (b.Height(c, r) == 0 || !b.IsFree(c, r)) continue;
                for (int r2 = 0; r2 < Rows; ++r2)
                    for (int c2 = 0; c2 < Cols; ++c2) {
                        if ((r2 == r && c2 == c) || b.Height(c2, r2) == 0) continue;
                        Board after = b;
                        after.RemoveTop(c2, r2);
                        ASSERT_TRUE(after.IsFree(c, r)) << "taking (" << r2 << "," << c2 << ") blocks (" << r << ","
                                                        << c << ") in trial " << trial;
                    }
            }
    }
}

TEST(Solver, DealsAreDecidedAndLinesClearTheModel) {
    // Game 12 cannot be cleared; 84 and 204 need the search to show it.
    const std::vector<std::int32_t> lost = {12, 76, 84, 182, 200, 204};
    int winnable = 0;
    for (std::int32_t game = 1; game <= 80; ++game) {
        const Board b = DealtGame(game);
        const SolveResult r = SolveBoard(b);
        ASSERT_NE(r.verdict, SolveVerdict::Undecided) << "game " << game;
        const bool expectLost = std::find(lost.begin(), lost.end(), game) != lost.end();
        EXPECT_EQ(r.verdict == SolveVerdict::NotWinnable, expectLost) << "game " << game;
        if (r.verdict == SolveVerdict::Winnable) {
            ++winnable;
            EXPECT_EQ(r.moveCount, 72);
            EXPECT_TRUE(ClearsTheBoard(b, r)) << "game " << game;
        } else {
            EXPECT_EQ(r.moveCount, 0);
        }
    }
    EXPECT_EQ(winnable, 78);
    for (std::int32_t game : {84, 204}) EXPECT_EQ(SolveBoard(DealtGame(game)).verdict, SolveVerdict::NotWinnable);
}

// Positions reached by play, small enough for a plain search to settle: the
// two must agree, and a winning line must clear the model. Random play from
// the deal nearly always loses, so most positions follow a winning line part
// of the way before a few random moves.
TEST(Solver, AgreesWithPlainSearchOnPlayedDownPositions) {
    std::mt19937 rng(2024);
    int won = 0, lost = 0;
    for (int trial = 0; trial < 160; ++trial) {
        const int left = 40 + 2 * (trial % 9); // 40..56 tiles
        Board b = DealtGame(1 + trial * 37 % 3000);
        if (trial % 4 != 0) {
            const SolveResult line = SolveBoard(b);
            const int randomMoves = std::uniform_int_distribution<int>(0, 6)(rng);
            for (int m = 0; m < line.moveCount && b.TilesLeft() > left + 2 * randomMoves; ++m) {
                b.RemoveTop(line.moves[std::size_t(m)].first.col, line.moves[std::size_t(m)].first.row);
                b.RemoveTop(line.moves[std::size_t(m)].second.col, line.moves[std::size_t(m)].second.row);
            }
        }
        b = PlayDown(b, left, rng);
        const SolveResult r = SolveBoard(b);
        ASSERT_NE(r.verdict, SolveVerdict::Undecided) << "trial " << trial;
        std::unordered_set<std::string> dead;
        Board copy = b;
        const bool plain = PlainSearch(copy, dead);
        ASSERT_EQ(r.verdict == SolveVerdict::Winnable, plain) << "trial " << trial << " with " << b.TilesLeft();
        if (plain) {
            ++won;
            EXPECT_TRUE(ClearsTheBoard(b, r)) << "trial " << trial;
        } else {
            ++lost;
        }
    }
    // Both answers must have been put to the test.
    EXPECT_GE(won, 20);
    EXPECT_GE(lost, 20);
}

// Larger positions from random play: lines still clear the model.
TEST(Solver, PositionsAfterRandomPlay) {
    std::mt19937 rng(99);
    int decided = 0;
    for (int trial = 0; trial < 120; ++trial) {
        const Board b = PlayDown(DealtGame(5000 + trial), 144 - 2 * std::uniform_int_distribution<int>(1, 50)(rng), rng);
        const SolveResult r = SolveBoard(b);
        ASSERT_NE(r.verdict, SolveVerdict::Undecided);
        ++decided;
        if (r.verdict == SolveVerdict::Winnable) {
            EXPECT_EQ(r.moveCount * 2, b.TilesLeft());
            EXPECT_TRUE(ClearsTheBoard(b, r)) << "trial " << trial;
        }
    }
    EXPECT_EQ(decided, 120);
}

// The two patterns of the deal's quick test make any deal impossible; the
// solver must say so on boards built to show them.
TEST(Solver, UnclearablePatternsAreNotWinnable) {
    for (std::int32_t game = 1; game <= 12; ++game) {
        // Three tiles of one class in one grid stack.
        Board three = DealtGame(game);
        {
            const BoardPos cell{4, 2}; // row 2, column 4: three high
            const int cls = ClassOf(three.stacks[cell.row][cell.col][0]);
            const auto spots = SpotsOfClass(three, cls);
            int slot = 1;
            for (const Spot& s : spots)
                if (!(s.cell == cell) && slot < 3) SwapTiles(three, s.cell, s.slot, cell, slot++);
        }
        ASSERT_TRUE(IsUnclearable(three)) << "game " << game;
        EXPECT_EQ(SolveBoard(three).verdict, SolveVerdict::NotWinnable) << "game " << game;

        // Three partners of the Apex tile in the four centre stacks.
        Board apex = DealtGame(game);
        {
            const int cls = ClassOf(apex.TopTile(Apex, SpecialRow));
            auto inCentre = [](BoardPos p) { return (p.row == 3 || p.row == 4) && (p.col == 5 || p.col == 6); };
            for (;;) {
                const auto spots = SpotsOfClass(apex, cls);
                int there = 0;
                const Spot* outside = nullptr;
                for (const Spot& s : spots) {
                    if (inCentre(s.cell)) ++there;
                    else if (s.cell.row != SpecialRow) outside = &s;
                }
                if (there == 3 || outside == nullptr) break;
                // The first centre slot not holding the class already.
                BoardPos to{5, 3};
                int slot = 0;
                for (int k = 0; k < 16; ++k) {
                    to = {std::int16_t(5 + k / 8), std::int16_t(3 + k / 4 % 2)};
                    slot = k % 4;
                    if (ClassOf(apex.stacks[to.row][to.col][slot]) != cls) break;
                }
                SwapTiles(apex, outside->cell, outside->slot, to, slot);
            }
        }
        ASSERT_TRUE(IsUnclearable(apex)) << "game " << game;
        EXPECT_EQ(SolveBoard(apex).verdict, SolveVerdict::NotWinnable) << "game " << game;

        // Two of the Apex class in one centre stack.
        Board two = DealtGame(game);
        {
            const BoardPos apexCell{Apex, SpecialRow}, to{6, 4};
            const int cls = ClassOf(two.TopTile(Apex, SpecialRow));
            int slot = 0;
            for (const Spot& s : SpotsOfClass(two, cls))
                if (!(s.cell == apexCell) && !(s.cell == to) && slot < 2) SwapTiles(two, s.cell, s.slot, to, slot++);
        }
        ASSERT_TRUE(IsUnclearable(two)) << "game " << game;
        EXPECT_EQ(SolveBoard(two).verdict, SolveVerdict::NotWinnable) << "game " << game;
    }
}

TEST(Solver, SmallBoards) {
    struct Case {
        const char* name;
        std::vector<std::pair<BoardPos, TileId>> tiles; // pushed in order
        SolveVerdict verdict;
        int moves;
    };
    const std::vector<Case> cases = {
        {"empty board", {}, SolveVerdict::Winnable, 0},
        {"last pair, both free", {{{0, 0}, 8}, {{11, 7}, 9}}, SolveVerdict::Winnable, 1},
        {"last pair in one stack", {{{5, 3}, 8}, {{5, 3}, 9}}, SolveVerdict::NotWinnable, 0},
        {"one tile alone", {{{0, 0}, 8}}, SolveVerdict::NotWinnable, 0},
        {"three of a class", {{{0, 0}, 8}, {{11, 0}, 9}, {{0, 7}, 10}}, SolveVerdict::NotWinnable, 0},
        // The Apex covers the centre: its partner under it can never be free
        // with it.
        {"apex over its partner", {{{5, 3}, 8}, {{Apex, SpecialRow}, 9}}, SolveVerdict::NotWinnable, 0},
        {"apex beside its partner", {{{0, 3}, 8}, {{Apex, SpecialRow}, 9}}, SolveVerdict::Winnable, 1},
        // The far end blocks the near end while row 3 reaches column 11, and
        // the near end blocks (3,11) while (3,10) is there: the pair in row 3
        // and the pair of ends wait for each other.
        {"near end locked behind far end",
         {{{10, 3}, 20}, {{11, 3}, 21}, {{FarRightEnd, SpecialRow}, 8}, {{NearRightEnd, SpecialRow}, 9}},
         SolveVerdict::NotWinnable, 0},
        {"near end freed by clearing column 11",
         {{{11, 3}, 20}, {{0, 0}, 21}, {{FarRightEnd, SpecialRow}, 8}, {{NearRightEnd, SpecialRow}, 9}},
         SolveVerdict::Winnable, 2},
        // Likewise the left end blocks (3,0) while (3,1) is there, and (3,1)
        // waits for (3,0) or its own partner (3,2) to go.
        {"left end locked", {{{0, 3}, 20}, {{1, 3}, 8}, {{2, 3}, 9}, {{LeftEnd, SpecialRow}, 21}},
         SolveVerdict::NotWinnable, 0},
        {"left end freed by clearing (3,1)", {{{0, 3}, 20}, {{1, 3}, 8}, {{LeftEnd, SpecialRow}, 21}, {{11, 0}, 9}},
         SolveVerdict::Winnable, 2},
        {"two classes crossing", {{{3, 1}, 8}, {{3, 1}, 12}, {{4, 1}, 13}, {{4, 1}, 9}}, SolveVerdict::NotWinnable, 0},
        {"two classes side by side", {{{3, 1}, 8}, {{3, 1}, 12}, {{4, 1}, 9}, {{4, 1}, 13}}, SolveVerdict::Winnable, 2},
    };
    for (const Case& k : cases) {
        Board b;
        for (const auto& [cell, tile] : k.tiles) ASSERT_TRUE(b.PushTile(cell.col, cell.row, tile)) << k.name;
        const SolveResult r = SolveBoard(b);
        EXPECT_EQ(r.verdict, k.verdict) << k.name;
        EXPECT_EQ(r.moveCount, k.moves) << k.name;
        if (r.verdict == SolveVerdict::Winnable) EXPECT_TRUE(ClearsTheBoard(b, r)) << k.name;
    }
}

// Nothing no play can reach is judged.
TEST(Solver, BoardsOutsideTheRulesAreUndecided) {
    Board high = DealtGame(3);
    high.heights[0][0] = 2; // the layout allows one tile there
    high.stacks[0][0][1] = high.stacks[7][0][0];
    high.heights[7][0] = 0;
    EXPECT_EQ(SolveBoard(high).verdict, SolveVerdict::Undecided);

    Board twice = DealtGame(3);
    twice.stacks[0][1][0] = twice.stacks[0][0][0];
    EXPECT_EQ(SolveBoard(twice).verdict, SolveVerdict::Undecided);

    Board wild = DealtGame(3);
    wild.stacks[0][0][0] = 200;
    EXPECT_EQ(SolveBoard(wild).verdict, SolveVerdict::Undecided);
}

// When the budget runs out the answer is "undecided", never a guess; with
// the ordinary budget the same deal is decided.
TEST(Solver, SpentBudgetSaysUndecided) {
    const Board b = DealtGame(84); // needs the search to prove it lost
    SolveOptions tight;
    tight.maxNodes = 1;
    const SolveResult r = SolveBoard(b, tight);
    EXPECT_EQ(r.verdict, SolveVerdict::Undecided);
    EXPECT_EQ(r.moveCount, 0);
    EXPECT_EQ(SolveBoard(b).verdict, SolveVerdict::NotWinnable);
}

TEST(Solver, SameAnswerOnEveryThread) {
    const Board b = DealtGame(7); // needs the search
    const SolveResult here = SolveBoard(b);
    SolveResult there;
    std::thread t([&] { there = SolveBoard(b); });
    t.join();
    ASSERT_EQ(here.verdict, SolveVerdict::Winnable);
    ASSERT_EQ(there.verdict, here.verdict);
    ASSERT_EQ(there.moveCount, here.moveCount);
    for (int m = 0; m < here.moveCount; ++m) EXPECT_EQ(there.moves[std::size_t(m)], here.moves[std::size_t(m)]);
}

TEST(Verdicts, RoundTripAndBitLayout) {
    const std::string path = ::testing::TempDir() + "kobanu_verdicts_test.bin";
    Verdicts v;
    v.set(0);     // game 1
    v.set(8);     // game 9
    v.set(31999); // game 32000
    ASSERT_TRUE(SaveVerdicts(path, v));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char bytes[VerdictsFileSize + 1];
    const std::size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    ASSERT_EQ(n, std::size_t(VerdictsFileSize));
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[VerdictsFileSize - 1], 0x80);

    Verdicts back;
    ASSERT_TRUE(LoadVerdicts(path, back));
    EXPECT_EQ(back, v);
    EXPECT_TRUE(IsWinnableGame(back, 9));
    EXPECT_FALSE(IsWinnableGame(back, 2));
    EXPECT_FALSE(IsWinnableGame(back, 0));
    EXPECT_FALSE(IsWinnableGame(back, 32001));

    // A file of the wrong size is refused and changes nothing.
    f = std::fopen(path.c_str(), "ab");
    std::fputc(0, f);
    std::fclose(f);
    Verdicts untouched;
    untouched.set(5);
    EXPECT_FALSE(LoadVerdicts(path, untouched));
    EXPECT_TRUE(untouched.test(5));
    EXPECT_FALSE(LoadVerdicts(path + ".missing", untouched));
    std::remove(path.c_str());
    // A pipe or a device of endless bytes is refused at once.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    EXPECT_FALSE(LoadVerdicts(path, untouched));
    std::remove(path.c_str());
    EXPECT_FALSE(LoadVerdicts("/dev/zero", untouched));
    EXPECT_TRUE(untouched.test(5));
}

// The committed verdicts agree with the solver on a sample of games.
TEST(Verdicts, CommittedFileMatchesTheSolver) {
    Verdicts v;
    if (!LoadVerdicts(std::string(KOBANU_SOURCE_DIR) + "/assets/verdicts.bin", v))
        GTEST_SKIP() << "assets/verdicts.bin not generated yet";
    for (std::int32_t game : {1, 2, 12, 76, 84, 204, 1000, 16000, 32000})
        EXPECT_EQ(IsWinnableGame(v, game), SolveBoard(DealtGame(game)).verdict == SolveVerdict::Winnable)
            << "game " << game;
}
