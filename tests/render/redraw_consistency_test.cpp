// Long random games: after every removal, undo, hint and assist mark, the
// partial redraws must leave the owner map naming only top tiles, and, with
// no tile marked, the same frame and owner map as a fresh full draw of the
// same board, except where the redraw rules themselves paint differently
// (see NotchPixel).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/deal.h"
#include "model/history.h"
#include "model/pairs.h"
#include "model/pair_change.h"
#include "render_fakes.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

struct Mark {
    int col, row;
    TileId tile;
};

struct CountingSink : PresentSink {
    int count = 0;
    void Presented(const Picture&) override { ++count; }
};

// How a game picks the pairs it removes.
enum class Choice {
    MatchingPairs,   // pairs from FindPairs, as the player removes them
    AnyFreeTiles,    // any two free tiles: reaches shapes real games seldom do
};

// Two renderers at scale k over one board: live_ follows the game by
// partial redraws, ref_ draws the whole board afresh to compare.
class Table {
public:
    Table(std::uint32_t seed, int k) : k_(k), rng_(seed) {
        live_.StartUp(&floor_);
        ref_.StartUp(&floor_);
        live_.SetScale(k);
        ref_.SetScale(k);
        FillSyntheticSheet(live_.Sheet());
        FillSyntheticSheet(ref_.Sheet());
    }

    void Deal(std::int32_t game) {
        board_ = DealtGame(game);
        removed_ = 0;
        marks_.clear();
        live_.FullDraw(nullptr);
        Check("deal " + std::to_string(game));
    }

    // Keeps one of the special cells on the board for the whole game, so
    // that the cells beside it change while it is there.
    void Protect(int special) { protected_ = special; }

    void Play(Choice choice, int steps) {
        for (int i = 0; i < steps && !HasFailure(); ++i) {
            const int roll = int(rng_() % 20);
            if (roll < 11) {
                if (!Remove(choice) && removed_ > 0) Undo();
            } else if (roll < 14 && removed_ > 0) {
                Undo();
            } else if (roll < 16) {
                ShowHint();
            } else if (roll < 18) {
                MarkPartners();
            } else {
                ClearMarks();
            }
        }
        ClearMarks();
    }

    int comparisons = 0;
    int notchCases = 0;
    std::string notchExample;
    // How often a stack changed in the situations the redraw rules single out.
    std::map<std::string, int> seen;

private:
    static bool HasFailure() { return ::testing::Test::HasFailure(); }

    bool Usable(int col, int row) const {
        return board_.Height(col, row) > 0 && board_.IsFree(col, row) &&
               !(row == SpecialRow && col == protected_);
    }

    bool PickPair(Choice choice, BoardPos& a, BoardPos& b) {
        PairList list;
        if (choice == Choice::MatchingPairs) {
            FindPairs(board_, list);
            int n = 0;
            for (int i = 0; i < list.count; ++i) {
                const PairRecord& p = list.records[i];
                if (Usable(p.first.col, p.first.row) && Usable(p.second.col, p.second.row)) list.records[n++] = p;
            }
            list.count = n;
        } else {
            BoardPos free[TileCount];
            int n = 0;
            for (int row = 0; row < Rows; ++row)
                for (int col = 0; col < Cols; ++col)
                    if (Usable(col, row)) free[n++] = {std::int16_t(col), std::int16_t(row)};
            if (n < 2) return false;
            // With a special cell kept, the middle-row tiles nearest it go
            // first, so that the walk soon reaches the cells beside it; the
            // partner is often the next nearest, else any free tile.
            const int target2 = protected_ == LeftEnd ? 0 : protected_ == Apex ? 11 : 22; // twice the column
            const auto nearest = [&](int skip) {
                int best = -1;
                for (int i = 0; i < n; ++i)
                    if (i != skip && (free[i].row == 3 || free[i].row == 4) &&
                        (best < 0 || std::abs(2 * free[i].col - target2) < std::abs(2 * free[best].col - target2)))
                        best = i;
                return best;
            };
            int first = int(rng_() % n);
            int second = int(rng_() % (n - 1));
            if (second >= first) ++second;
            if (protected_ >= 0 && nearest(-1) >= 0) {
                first = nearest(-1);
                second = int(rng_() % (n - 1));
                if (second >= first) ++second;
                if (rng_() % 2 && nearest(first) >= 0) second = nearest(first);
            }
            list.records[0] = {free[first], free[second]};
            list.count = 1;
        }
        if (list.count == 0) return false;
        const PairRecord& p = list.records[rng_() % list.count];
        a = p.first;
        b = p.second;
        return true;
    }

    void DropMarksAt(int col, int row) {
        std::erase_if(marks_, [&](const Mark& m) { return m.col == col && m.row == row; });
    }

    bool Remove(Choice choice) {
        BoardPos a, b;
        if (!PickPair(choice, a, b)) return false;
        history_[removed_] = {a.col, a.row, board_.TopTile(a.col, a.row)};
        history_[removed_ + 1] = {b.col, b.row, board_.TopTile(b.col, b.row)};
        if (rng_() % 2) { // selected first, as the player does it
            live_.RedrawTile(a.col, a.row, board_.TopTile(a.col, a.row), TileLook::Highlighted);
            live_.RedrawTile(b.col, b.row, board_.TopTile(b.col, b.row), TileLook::Highlighted);
        }
        Note(a.col, a.row, false);
        Note(b.col, b.row, false);
        TakePairOff(board_, history_, removed_, RedrawAroundEach(live_, CellChange::Removed));
        live_.Present();
        if (board_.Height(a.col, a.row) == 0 || board_.Height(b.col, b.row) == 0) ++seen["a cell emptied"];
        DropMarksAt(a.col, a.row);
        DropMarksAt(b.col, b.row);
        removed_ += 2;
        Check("remove " + Pos(a) + " " + Pos(b));
        return true;
    }

    void Undo() {
        removed_ -= 2;
        const MoveEntry e0 = history_[removed_], e1 = history_[removed_ + 1];
        const std::string what = "undo " + Pos(e0) + " " + Pos(e1);
        DropMarksAt(e0.col, e0.row);
        DropMarksAt(e1.col, e1.row);
        PutPairBack(board_, history_, removed_, RedrawAroundEach(live_, CellChange::PutBack));
        live_.Present();
        Note(e0.col, e0.row, true);
        Note(e1.col, e1.row, true);
        Check(what + " put back");
        RedrawPairTiles(board_, history_, live_, TileLook::Highlighted, removed_);
        live_.Present();
        marks_.push_back({e0.col, e0.row, TileId(e0.tile)});
        marks_.push_back({e1.col, e1.row, TileId(e1.tile)});
        // Both restored tiles are seen highlighted in this repaint.
        for (const MoveEntry& e : {e0, e1}) {
            EXPECT_EQ(board_.TopTile(e.col, e.row), e.tile) << what;
            const auto [x, y] = FaceOrigin(e.col, e.row);
            EXPECT_EQ(SwapRB(live_.Frame().At((x + 10) * k_, (y + 1) * k_)),
                      live_.Sheet().At(board_.Face(TileId(e.tile)), k_, 10 * k_) ^ 0xC0)
                << what << " shows " << Pos(e) << " highlighted";
        }
        Check(what + " highlighted");
        RedrawPairTiles(board_, history_, live_, TileLook::Normal, removed_);
        live_.Present();
        DropMarksAt(e0.col, e0.row);
        DropMarksAt(e1.col, e1.row);
        Check(what + " normal again");
    }

    void ShowHint() {
        BoardPos a, b;
        if (!PickPair(Choice::MatchingPairs, a, b)) return;
        for (const BoardPos p : {a, b}) {
            const TileId t = board_.TopTile(p.col, p.row);
            live_.RedrawTile(p.col, p.row, t, TileLook::Highlighted);
            marks_.push_back({p.col, p.row, t});
        }
        live_.Present();
        Check("hint " + Pos(a) + " " + Pos(b));
    }

    // The assist: stripes on the free partners of one free tile.
    void MarkPartners() {
        BoardPos a, b;
        if (!PickPair(Choice::AnyFreeTiles, a, b)) return;
        const MatchClass cls = ClassOf(board_.TopTile(a.col, a.row));
        for (int row = 0; row < Rows; ++row)
            for (int col = 0; col < Cols; ++col)
                if (Usable(col, row) && !(col == a.col && row == a.row) && ClassOf(board_.TopTile(col, row)) == cls) {
                    live_.RedrawTile(col, row, board_.TopTile(col, row), TileLook::Striped);
                    marks_.push_back({col, row, board_.TopTile(col, row)});
                }
        live_.Present();
        Check("assist " + Pos(a));
    }

    void ClearMarks() {
        if (marks_.empty()) return;
        for (const Mark& m : marks_) {
            ASSERT_EQ(board_.TopTile(m.col, m.row), m.tile);
            live_.RedrawTile(m.col, m.row, m.tile, TileLook::Normal);
        }
        marks_.clear();
        live_.Present();
        Check("marks cleared");
    }

    // Called before a removal and after an undo, with the changed tile on top.
    void Note(int col, int row, bool undo) {
        const auto present = [&](int s) { return board_.Height(s, SpecialRow) > 0; };
        if (row == SpecialRow) {
            const char* names[] = {"apex", "far right end", "near right end", "left end"};
            ++seen[names[col]];
            if (col == NearRightEnd && present(FarRightEnd)) ++seen["near right end behind the far one"];
            return;
        }
        if (col == 0 && (row == 3 || row == 4) && present(LeftEnd)) ++seen["column 0 beside the left end"];
        if (col == 11 && (row == 3 || row == 4) && present(NearRightEnd)) ++seen["column 11 beside the near end"];
        if (col >= 4 && col <= 7 && row >= 2 && row <= 5 && present(Apex)) ++seen["around the apex"];
        if (row == GridRows - 1) ++seen["row 7"];
        if (col == Cols - 1) ++seen["column 11"];
        if (undo && board_.Height(col, row) == 1) ++seen["a cell refilled from empty"];
    }

    std::pair<int, int> FaceOrigin(int col, int row) const {
        const int h = board_.Height(col, row);
        if (row == SpecialRow) {
            const int level = col == Apex ? ApexLevel : h;
            return {SpecialX[col] + 20 - 5 * level, 225 - 5 * level};
        }
        return {CellBaseX(col) - 5 * h, CellBaseY(row) - 5 * h};
    }

    std::string Around(int x, int y) const {
        std::ostringstream o;
        o << " heights:";
        for (int row = 0; row < GridRows; ++row)
            for (int col = 0; col < Cols; ++col) {
                const int bx = CellBaseX(col), by = CellBaseY(row);
                if (x >= bx - 30 && x <= bx + 45 && y >= by - 30 && y <= by + 60)
                    o << " (" << col << "," << row << ")=" << board_.Height(col, row);
            }
        return o.str();
    }

    template <class P> static std::string Pos(const P& p) {
        return "(" + std::to_string(p.col) + "," + std::to_string(p.row) + ")";
    }

    // The one place where the redraw rules and the full draw paint a pixel
    // differently. The full draw casts the row-7 shadows from right to left,
    // so the corner region of an empty (c - 1, 7), painted plain, cuts a
    // notch into the left end of the band below an occupied (c, 7). A redraw
    // paints the phantom patch (c, 8) in one go, band and corner together, and
    // leaves the band whole.
    bool NotchPixel(int x, int y) const {
        const int dy = y - CellBaseY(GridRows) * k_;
        for (int c = 1; c < Cols; ++c) {
            const int dx = x - CellBaseX(c) * k_;
            if (dx < -6 * k_ || dx >= 7 * k_ || dy < -6 * k_ || dy >= 7 * k_ || !(live_.Mask().At(dx, dy) & ShadeAbove))
                continue;
            if (board_.Height(c, GridRows - 1) == 0 || board_.Height(c - 1, GridRows - 1) > 0) continue;
            const std::uint32_t floor = live_.Buffer().BackgroundAt(x, y);
            return ref_.Frame().At(x, y) == SwapRB(floor) && live_.Frame().At(x, y) == SwapRB(Dimmed(floor));
        }
        return false;
    }

    void Check(const std::string& what) {
        // Every owned pixel belongs to a tile that is the top of its cell now.
        const int width = live_.Buffer().Width(), height = live_.Buffer().Height();
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* o = live_.Buffer().OwnerRow(y);
            for (int x = 0; x < width; ++x) {
                if (o[x] == FloorOwner) continue;
                if (o[x] >= TileCount) FAIL() << what << ": owner " << int(o[x]) << " at " << x << "," << y;
                const BoardPos p = board_.Location(o[x]);
                if (board_.TopTile(p.col, p.row) != o[x])
                    FAIL() << what << ": pixel " << x << "," << y << " still owned by tile " << int(o[x])
                           << ", which is not on top of " << Pos(p);
            }
        }
        // A larger frame is compared with the full draw at every k-th
        // chance only: each comparison draws the whole board afresh.
        if (!marks_.empty() || chances_++ % k_ != 0) return;
        ref_.Buffer().CopyBackgroundToFrame();
        ref_.FullDraw(nullptr);
        ++comparisons;
        bool notched = false;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* lo = live_.Buffer().OwnerRow(y);
            const std::uint8_t* ro = ref_.Buffer().OwnerRow(y);
            const std::uint32_t* lp = live_.Frame().Row(y);
            const std::uint32_t* rp = ref_.Frame().Row(y);
            for (int x = 0; x < width; ++x) {
                if (lo[x] != ro[x])
                    FAIL() << what << ": owner at " << x << "," << y << " is " << int(lo[x]) << ", full draw " << int(ro[x]);
                if (lp[x] == rp[x]) continue;
                if (!NotchPixel(x, y))
                    FAIL() << what << ": pixel " << x << "," << y << " of tile " << int(lo[x]) << " at "
                           << (lo[x] < TileCount ? Pos(board_.Location(lo[x])) : std::string("floor")) << std::hex
                           << " redrawn 0x" << lp[x] << ", full draw 0x" << rp[x] << std::dec << Around(x / k_, y / k_);
                if (!notched && notchExample.empty()) {
                    std::ostringstream s;
                    s << what << ": first at " << x << "," << y;
                    notchExample = s.str();
                }
                notched = true;
            }
        }
        notchCases += notched;
    }

    int k_;
    int chances_ = 0;
    std::mt19937 rng_;
    Board board_;
    MoveHistory history_{};
    int removed_ = 0;
    int protected_ = -1;
    std::vector<Mark> marks_;
    RecordingPainter painter_;
    CountingSink liveSink_, refSink_;
    Picture floor_ = PatternedFloor();
    Renderer live_{board_, painter_, liveSink_};
    Renderer ref_{board_, painter_, refSink_};
};

} // namespace

// The same games at every scale, so that the larger frames meet the same
// situations; they play fewer of the games of matching pairs.
constexpr int MatchingGames[] = {0, 5, 3, 2};

class RedrawConsistency : public ::testing::TestWithParam<int> {};

TEST_P(RedrawConsistency, MatchingPairsHintsAndUndo) {
    const int k = GetParam();
    Table table(20240611, k);
    const std::int32_t games[] = {1, 4711, 12345, 20000, 31999};
    for (int g = 0; g < MatchingGames[k]; ++g) {
        table.Deal(games[g]);
        table.Play(Choice::MatchingPairs, 200);
        if (HasFailure()) return;
    }
    EXPECT_GT(table.comparisons, 50 * MatchingGames[k] / k);
    RecordProperty("comparisons", table.comparisons);
    RecordProperty("notch_cases", table.notchCases);
    RecordProperty("notch_example", table.notchExample);
}

TEST_P(RedrawConsistency, AnyFreeTilesAroundEverySpecialCell) {
    const int k = GetParam();
    Table table(77, k);
    const int keep[] = {LeftEnd, Apex, NearRightEnd, FarRightEnd, -1};
    std::int32_t game = 100;
    for (int special : keep) {
        table.Protect(special);
        table.Deal(game += 997);
        table.Play(Choice::AnyFreeTiles, 260);
        if (HasFailure()) return;
    }
    EXPECT_GT(table.comparisons, 150 / k);
    for (const char* situation : {"apex", "far right end", "near right end", "left end",
                                  "near right end behind the far one", "column 0 beside the left end",
                                  "column 11 beside the near end", "around the apex", "row 7", "column 11",
                                  "a cell emptied", "a cell refilled from empty"})
        EXPECT_GT(table.seen[situation], 0) << situation;
    // The notch shows up whenever a row-7 tile goes before its right-hand neighbour.
    EXPECT_GT(table.notchCases, 0);
    RecordProperty("comparisons", table.comparisons);
    RecordProperty("notch_cases", table.notchCases);
}

INSTANTIATE_TEST_SUITE_P(AtScale, RedrawConsistency, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "x"; });
