// The frame at scale k against the frame at scale 1. Everything but the
// pictures is drawn k times as large, block for block: given pictures that
// are themselves the 1x pictures enlarged block for block, the k frame and
// owner map are exactly the 1x ones enlarged. With the real art, the k = 2
// frame reduced to half lies close to the 1x frame.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "model/deal.h"
#include "model/history.h"
#include "model/pairs.h"
#include "model/pair_change.h"
#include "render/picture_scaling.h"
#include "render_fakes.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

// Every pixel repeated as a k x k block.
Picture Blocks(const Picture& p, int k) {
    Picture out(p.width * k, p.height * k);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.At(x, y) = p.At(x / k, y / k);
    return out;
}

// A game played on two boards at once, drawn at scale 1 and at k.
struct TwoScales {
    int k;
    Board board1, boardK;
    RecordingPainter painter;
    RecordingSink sink1, sinkK;
    Picture floor = PatternedFloor();
    std::map<std::string, Picture> files;
    Renderer one{board1, painter, sink1};
    Renderer big{boardK, painter, sinkK};
    MoveHistory history{};
    int removed = 0;

    explicit TwoScales(int scale) : k(scale) {
        // The floor drawn "for scale k" is the 1x floor in blocks.
        files["floor@" + std::to_string(k) + "x.bmp"] = Blocks(floor, k);
        big.SetPictureLoader([this](const std::string& path, Picture& out) {
            const auto it = files.find(path);
            if (it == files.end()) return false;
            out = it->second;
            return true;
        });
        one.StartUp(&floor, "floor.bmp");
        big.StartUp(&floor, "floor.bmp");
        big.SetScale(k);
        FillSyntheticSheet(one.Sheet());
        TileSheet& sheet = big.Sheet();
        for (int f = 0; f < FaceCount; ++f)
            for (int i = 0; i < sheet.FaceRows(); ++i)
                for (int j = 0; j < sheet.Columns(); ++j) sheet.At(f, i, j) = one.Sheet().At(f, i / k, j / k);
    }

    void Deal(std::int32_t game) {
        board1 = boardK = DealtGame(game);
        removed = 0;
        one.FullDraw(nullptr);
        big.FullDraw(nullptr);
    }
    void Mark(BoardPos c, TileLook look) {
        one.RedrawTile(c.col, c.row, board1.TopTile(c.col, c.row), look);
        big.RedrawTile(c.col, c.row, boardK.TopTile(c.col, c.row), look);
    }
    // The pair at entries removed, removed + 1 taken off or put back, on both
    // boards, each cell redrawn as it changes.
    void ChangePair(CellChange change) {
        const auto apply = change == CellChange::Removed ? TakePairOff : PutPairBack;
        apply(board1, history, removed, RedrawAroundEach(one, change));
        one.Present();
        apply(boardK, history, removed, RedrawAroundEach(big, change));
        big.Present();
    }
    void ShowPair(TileLook look) {
        RedrawPairTiles(board1, history, one, look, removed);
        one.Present();
        RedrawPairTiles(boardK, history, big, look, removed);
        big.Present();
    }

    // The k frame and owner map are the 1x ones, block for block.
    ::testing::AssertionResult SameBlockForBlock() const {
        const FrameBuffer& a = one.Buffer();
        const FrameBuffer& b = big.Buffer();
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                if (b.Owner(x, y) != a.Owner(x / k, y / k))
                    return ::testing::AssertionFailure() << "owner at " << x << "," << y << " is " << int(b.Owner(x, y))
                                                         << ", at 1x " << int(a.Owner(x / k, y / k));
                if (big.Frame().At(x, y) != one.Frame().At(x / k, y / k))
                    return ::testing::AssertionFailure() << "pixel at " << x << "," << y << " is 0x" << std::hex
                                                         << big.Frame().At(x, y) << ", at 1x 0x"
                                                         << one.Frame().At(x / k, y / k);
            }
        return ::testing::AssertionSuccess();
    }
};

class ScaledFrame : public ::testing::TestWithParam<int> {};

// Edges, faces, marks, sides, shade bands, floor patches, floor shadows and
// the shadow of the apex, through full draws, removals and undos.
TEST_P(ScaledFrame, IsTheScale1FrameEnlargedBlockForBlock) {
    TwoScales t(GetParam());
    std::mt19937 rng(9);
    for (std::int32_t game : {3, 27182}) {
        t.Deal(game);
        ASSERT_TRUE(t.SameBlockForBlock()) << "deal " << game;
        for (int step = 0; step < 50; ++step) {
            PairList pairs;
            FindPairs(t.board1, pairs);
            if (pairs.count > 0 && rng() % 10 < 7) {
                const PairRecord p = pairs.records[rng() % pairs.count];
                // Marked first, as a hint or a selection shows them, or striped as the assist does.
                const TileLook look = rng() % 2 ? TileLook::Highlighted : TileLook::Striped;
                t.Mark(p.first, look);
                t.Mark(p.second, look);
                ASSERT_TRUE(t.SameBlockForBlock()) << "marked, step " << step;
                t.history[t.removed] = {p.first.col, p.first.row, t.board1.TopTile(p.first.col, p.first.row)};
                t.history[t.removed + 1] = {p.second.col, p.second.row, t.board1.TopTile(p.second.col, p.second.row)};
                t.ChangePair(CellChange::Removed);
                t.removed += 2;
                ASSERT_TRUE(t.SameBlockForBlock()) << "removed, step " << step;
            } else if (t.removed > 0) {
                t.removed -= 2;
                t.ChangePair(CellChange::PutBack);
                t.ShowPair(TileLook::Highlighted);
                ASSERT_TRUE(t.SameBlockForBlock()) << "put back, step " << step;
                t.ShowPair(TileLook::Normal);
            }
        }
        ASSERT_TRUE(t.SameBlockForBlock()) << "end of game " << game;
    }
}

// With the art drawn for 2x, the frame reduced to half looks like the 1x
// frame: the same tiles in the same places, the pictures close (the
// characters differ most, being hinted for each size).
TEST(ScaledFrame, AtTwiceTheScaleHalvedItLiesCloseToTheScale1Frame) {
    const std::string sheet = std::string(KOBANU_SOURCE_DIR) + "/assets/Pai.bmp";
    Board board = DealtGame(555);
    RecordingPainter painter;
    RecordingSink sink1, sink2;
    // A smooth floor, as the real one is: the patterned floor of the other
    // tests jumps from 255 to 0 every 85 pixels, which no enlargement keeps.
    Picture floor(FrameWidth, FrameHeight);
    for (int y = 0; y < FrameHeight; ++y)
        for (int x = 0; x < FrameWidth; ++x) floor.At(x, y) = std::uint32_t(x * 255 / FrameWidth) << 16 | std::uint32_t(y / 2) << 8 | 0x40;
    Renderer one(board, painter, sink1), two(board, painter, sink2);
    for (Renderer* r : {&one, &two}) {
        r->StartUp(&floor);
        ASSERT_TRUE(r->LoadTileSheet(sheet));
    }
    two.SetScale(2);
    for (Renderer* r : {&one, &two}) {
        r->FullDraw(nullptr);
        r->RedrawTile(0, 0, board.TopTile(0, 0), TileLook::Highlighted);
    }
    Picture halved;
    ReduceByBoxes(two.Frame(), 2, halved);
    const double mean = MeanDifference(halved, one.Frame());
    EXPECT_LT(mean, 4.0);
    RecordProperty("mean_difference", std::to_string(mean));
    // Owners: every 1x pixel's owner owns its whole 2 x 2 block.
    for (int y = 0; y < FrameHeight; ++y)
        for (int x = 0; x < FrameWidth; ++x)
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i)
                    ASSERT_EQ(two.Buffer().Owner(2 * x + i, 2 * y + j), one.Buffer().Owner(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(AtScale, ScaledFrame, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "x"; });

} // namespace
