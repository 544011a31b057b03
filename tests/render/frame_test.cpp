#include <gtest/gtest.h>

#include "model/deal.h"
#include "render_fakes.h"

using namespace kobanu;
using namespace kobanu::test;

TEST(FrameStartUp, FloorComesFromTheBackgroundOrTheFill) {
    Board board;
    RecordingPainter painter;
    RecordingSink sink;
    Renderer r(board, painter, sink);

    r.StartUp(nullptr);
    EXPECT_EQ(sink.count, 1);
    EXPECT_EQ(sink.last, Picture(FrameWidth, FrameHeight, 0x009600));
    EXPECT_EQ(r.StatusColour(), StatusWhite);

    // A small background shows the fill beyond its edges.
    Picture small(10, 20, 0xABCDEF);
    r.StartUp(&small);
    EXPECT_EQ(r.Frame().At(9, 19), 0xABCDEFu);
    EXPECT_EQ(r.Frame().At(10, 5), 0x009600u);
    EXPECT_EQ(r.Frame().At(5, 20), 0x009600u);
    EXPECT_EQ(r.Buffer().BackgroundAt(9, 19), 0xEFCDABu); // read back as 0xBBGGRR

    // A large one gives its top-left 622 x 504.
    Picture large(700, 600);
    for (int y = 0; y < large.height; ++y)
        for (int x = 0; x < large.width; ++x) large.At(x, y) = std::uint32_t(x * 1000 + y);
    r.StartUp(&large);
    EXPECT_EQ(r.Frame().At(621, 503), 621u * 1000 + 503);
    EXPECT_EQ(r.Frame().At(0, 0), 0u);
    EXPECT_EQ(sink.last, r.Frame());
}

TEST(HitTest, ScalesTheControlPointIntoTheFrame) {
    RenderRig g;
    FrameBuffer& fb = g.r.Buffer();
    fb.ResetOwnerMap();
    fb.PutPixel(100, 502, 0, 7);
    fb.PutPixel(100, 3, 0, 8);
    fb.PutPixel(621, 503, 0, 9);
    struct Case {
        int X, Y, W, H;
        TileId want;
    };
    const Case cases[] = {
        {100, 495, 622, 496, 7},   // design size: row 495 is frame row 502
        {100, 494, 622, 496, 255}, // ... and row 494 frame row 501
        {200, 3, 1244, 504, 8},    // twice the width: X = 2x
        {201, 3, 1244, 504, 8},    // truncated
        {199, 3, 1244, 504, 255},
        {621, 503, 622, 504, 9},
        {622, 503, 622, 504, 255}, // just outside
        {100, 504, 622, 504, 255},
        {-1, 3, 622, 504, 255},
        {100, -1, 622, 504, 255},
        {100, 3, 0, 504, 255},
        {100, 3, 622, -5, 255},
        {2000000000, 3, 2000000000, 504, 255}, // no overflow
    };
    for (const Case& c : cases) EXPECT_EQ(g.r.TileAt(c.X, c.Y, c.W, c.H), c.want) << c.X << "," << c.Y << " in " << c.W << "x" << c.H;
}

TEST(StatusLine, PaddedTextsInTheStatusColour) {
    RenderRig g;
    struct Case {
        Status status;
        const char* text;
    };
    const std::string blank(28, ' ');
    const Case cases[] = {
        {SelectionPrompt(0), "Click On A Tile            "}, {SelectionPrompt(1), "Click On A Second Tile     "},
        {SelectionPrompt(2), "Click On Selected Tile     "}, {SelectionPrompt(3), nullptr},
        {Status::NotFreeTile, "This Is Not Free Tile      "},
        {Status::NotMatchedTile, "Not Matched Tile .         "}, {Status::GameOver, "*** Game Over ***          "},
        {Status::ClickRightButton, "Click Right Button         "}, {Status::Blank, nullptr},
    };
    for (const Case& c : cases) {
        g.painter.calls.clear();
        const int presents = g.sink.count;
        g.r.ShowStatus(c.status);
        ASSERT_EQ(g.painter.calls.size(), 1u);
        const TextCall& call = g.painter.calls[0];
        const std::string want = c.text ? c.text : blank;
        EXPECT_EQ(call.text, want) << int(c.status);
        EXPECT_EQ(call.text.size(), c.text ? 27u : 28u);
        EXPECT_EQ(call.x, 465);
        EXPECT_EQ(call.y, 110);
        EXPECT_EQ(call.style, TextStyle::Status);
        EXPECT_EQ(call.rgb, 0xFFFFFFu);
        EXPECT_EQ(call.bg, std::optional<std::uint32_t>(0x009600));
        EXPECT_EQ(call.targetWidth, FrameWidth);
        EXPECT_EQ(g.sink.count, presents + 1);
    }
}

TEST(StatusLine, RedUntilTheNextFullDraw) {
    RenderRig g;
    g.r.SetStatusColour(StatusRed);
    g.r.ShowStatus(Status::GameOver);
    EXPECT_EQ(g.painter.calls.back().rgb, 0xFF0000u); // red, in the picture's byte order
    g.r.FullDraw(nullptr);
    EXPECT_EQ(g.r.StatusColour(), StatusWhite);
    g.r.ShowStatus(Status::ClickOnATile);
    EXPECT_EQ(g.painter.calls.back().rgb, 0xFFFFFFu);
}

TEST(FullDraw, AdvancesProgressAndPresentsOnce) {
    RenderRig g;
    DealGenerator gen;
    DealBoard(g.board, gen);
    RecordingProgress progress;
    const int presents = g.sink.count;
    g.r.FullDraw(&progress);
    EXPECT_EQ(progress.steps, (std::vector<int>{2, 3, 3, 3, 3, 3, 3, 3, 3, 5}));
    EXPECT_EQ(g.sink.count, presents + 1);
    EXPECT_EQ(g.sink.last, g.r.Frame());
    // No tile reaches the bottom strip; every tile is seen somewhere.
    for (int y = 480; y < FrameHeight; ++y)
        for (int x = 0; x < FrameWidth; ++x) ASSERT_EQ(g.Owner(x, y), FloorOwner) << x << "," << y;
    bool seen[TileCount] = {};
    for (int y = 0; y < FrameHeight; ++y)
        for (int x = 0; x < FrameWidth; ++x)
            if (g.Owner(x, y) != FloorOwner) seen[g.Owner(x, y)] = true;
    int visible = 0;
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Cols; ++col)
            if (g.board.Height(col, row) > 0) {
                ++visible;
                EXPECT_TRUE(seen[g.board.TopTile(col, row)]) << col << "," << row;
            }
    EXPECT_EQ(visible, 88); // the non-empty cells of a fresh deal
    g.r.FullDraw(nullptr); // no progress window: fine
}

TEST(Present, CopiesTheFrameOnlyWhenAsked) {
    RenderRig g;
    g.r.Buffer().ResetOwnerMap();
    g.r.Buffer().PutPixel(5, 5, 0x0000FF, 1);
    EXPECT_NE(g.r.PresentedPicture(), g.r.Frame());
    g.r.Present();
    EXPECT_EQ(g.r.PresentedPicture(), g.r.Frame());
    EXPECT_EQ(g.sink.last.At(5, 5), 0xFF0000u);
}

TEST(EndScreen, PromptOnACopyOfTheEndPicture) {
    RenderRig g;
    const Picture frameBefore = g.r.Frame();
    Picture end(300, 200, 0x112233);
    g.r.SetEndPicture(end);
    g.r.ShowEndScreen();
    ASSERT_EQ(g.painter.calls.size(), 1u);
    const TextCall& call = g.painter.calls[0];
    EXPECT_EQ(call.text, "     Push mouse button     ");
    EXPECT_EQ(call.x, 250);
    EXPECT_EQ(call.y, 460);
    EXPECT_EQ(call.style, TextStyle::EndScreen);
    EXPECT_EQ(call.rgb, 0x000000u);
    EXPECT_EQ(call.bg, std::optional<std::uint32_t>(0xFFFFFF));
    EXPECT_EQ(call.targetWidth, 300);
    EXPECT_EQ(g.sink.last, end);
    EXPECT_EQ(g.r.PresentedPicture(), end);
    EXPECT_EQ(g.r.EndPicture(), end);
    EXPECT_EQ(g.r.Frame(), frameBefore);
    // The next present shows the board again.
    g.r.Present();
    EXPECT_EQ(g.sink.last, frameBefore);
}

TEST(EndScreen, WithoutAnEndPictureAPlainScreen) {
    RenderRig g;
    g.r.ShowEndScreen();
    ASSERT_EQ(g.painter.calls.size(), 1u);
    EXPECT_EQ(g.painter.calls[0].targetWidth, FrameWidth);
    EXPECT_EQ(g.painter.calls[0].targetFirstPixel, 0x009600u);
    EXPECT_EQ(g.sink.last, Picture(FrameWidth, FrameHeight, 0x009600));
}
