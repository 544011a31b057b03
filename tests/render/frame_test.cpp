#include <gtest/gtest.h>

#include <map>

#include "model/deal.h"
#include "render/picture_scaling.h"
#include "render/status_line.h"
#include "render_fakes.h"
#include "text/texts.h"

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

// The window is shown the frame itself; only the cursor is laid over a copy.
TEST(Present, ShowsTheFrameAndLaysTheCursorOverACopy) {
    RenderRig g;
    g.r.Buffer().ResetOwnerMap();
    g.r.Buffer().PutPixel(5, 5, 0x0000FF, 1);
    g.r.Present();
    EXPECT_EQ(&g.r.PresentedPicture(), &g.r.Frame());
    EXPECT_EQ(g.sink.last.At(5, 5), 0xFF0000u);

    // (cursor_outline_test.cpp looks at the outline itself)
    g.r.SetCursor(0, 0);
    g.r.Present();
    EXPECT_NE(&g.r.PresentedPicture(), &g.r.Frame());
    EXPECT_EQ(g.r.PresentedPicture(), g.sink.last);
    g.r.SetCursor(-1, -1);
    g.r.Present();
    EXPECT_EQ(&g.r.PresentedPicture(), &g.r.Frame());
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

// An end picture named by its file is read when the end screen first
// shows, once; one that no longer reads then gives the plain screen.
TEST(EndScreen, AnEndPictureFileIsReadWhenFirstShown) {
    const Picture end(300, 200, 0x112233);
    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable);
        RenderRig g;
        int reads = 0;
        g.r.SetPictureLoader([&](const std::string& path, Picture& out) {
            ++reads;
            if (!readable || path != "d/End.bmp") return false;
            out = end;
            return true;
        });
        g.r.SetEndPictureFile("d/End.bmp");
        EXPECT_TRUE(g.r.HasEndPicture());
        EXPECT_TRUE(g.r.EndPicture().Empty());
        g.r.FullDraw(nullptr);
        EXPECT_EQ(reads, 0);
        g.r.ShowEndScreen();
        g.r.Present();
        g.r.ShowEndScreen();
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(g.sink.last, readable ? end : Picture(FrameWidth, FrameHeight, 0x009600));
        EXPECT_EQ(g.r.HasEndPicture(), readable);
        EXPECT_TRUE(g.r.LoadEndPicture()); // nothing left to read
    }
}

// ---- the frame at scale k

TEST(HitTest, AtEveryScaleAControlPointFindsItsFramePixel) {
    for (int k = 1; k <= MaxScale; ++k) {
        RenderRig g(k);
        FrameBuffer& fb = g.r.Buffer();
        ASSERT_EQ(fb.Width(), FrameWidth * k);
        ASSERT_EQ(fb.Height(), FrameHeight * k);
        fb.ResetOwnerMap();
        fb.PutPixel(100 * k, 3 * k, 0, 8);         // a board pixel's top-left frame pixel
        fb.PutPixel(100 * k + k - 1, 3 * k, 0, 9); // ... and its top-right one
        fb.PutPixel(FrameWidth * k - 1, FrameHeight * k - 1, 0, 10);
        fb.PutPixel(100 * k, 2 * k, 0, 11);
        struct Case {
            int X, Y, W, H;
            TileId want;
        };
        const Case cases[] = {
            {100, 3, FrameWidth, FrameHeight, 8},                     // a control of board size
            {100 * k + k - 1, 3 * k, FrameWidth * k, FrameHeight * k, TileId(k == 1 ? 8 : 9)}, // pixel for pixel
            {621, 503, FrameWidth, FrameHeight, TileId(k == 1 ? 10 : 255)},
            {FrameWidth * k - 1, FrameHeight * k - 1, FrameWidth * k, FrameHeight * k, 10},
            {FrameWidth * k, 3, FrameWidth * k, FrameHeight * k, 255}, // just outside
            {50, 1, FrameWidth / 2, FrameHeight / 2, 11},              // a half-size control
            {2000000000, 3, 2000000000, 504, 255},                     // no overflow
        };
        for (const Case& c : cases)
            EXPECT_EQ(g.r.TileAt(c.X, c.Y, c.W, c.H), c.want)
                << "scale " << k << ": " << c.X << "," << c.Y << " in " << c.W << "x" << c.H;
    }
}

TEST(StatusLine, AtEveryScaleTheLineIsClearedToTheRightEdgeAndTheTextScaled) {
    for (int k = 1; k <= 3; ++k) {
        RenderRig g(k);
        g.r.ShowStatus(Status::ClickOnASecondTile);
        ASSERT_EQ(g.painter.calls.size(), 1u);
        const TextCall& call = g.painter.calls[0];
        EXPECT_EQ(call.x, StatusX * k);
        EXPECT_EQ(call.y, StatusY * k);
        EXPECT_EQ(call.scale, k);
        EXPECT_EQ(call.targetWidth, FrameWidth * k);
        EXPECT_EQ(call.bg, std::optional<std::uint32_t>(0x009600));
        // The painter of this rig draws nothing: what shows is the cleared line.
        for (int y = StatusY * k; y < (StatusY + StatusLineHeight) * k; ++y)
            for (int x = StatusX * k; x < FrameWidth * k; ++x) ASSERT_EQ(g.At(x, y), FillColour) << k << ": " << x << "," << y;
        EXPECT_EQ(g.At(StatusX * k - 1, StatusY * k), g.Floor(StatusX * k - 1, StatusY * k));
        EXPECT_EQ(g.At(StatusX * k, (StatusY + StatusLineHeight) * k), g.Floor(StatusX * k, (StatusY + StatusLineHeight) * k));
        EXPECT_EQ(g.sink.last, g.r.Frame());
    }
}

TEST(EndScreen, AtScaleKTheEndPictureIsEnlargedAndThePromptMovesWithIt) {
    struct Case {
        int k;
        Picture end;
        int factor; // how many times the end picture is enlarged
    };
    const Case cases[] = {
        {2, Picture(300, 200, 0x112233), 2},
        {3, Picture(FrameWidth, FrameHeight, 0x445566), 3},
        {3, Picture(1000, 800, 0x778899), 1}, // already larger than the frame at 1: no need
        {4, Picture(1000, 800, 0x778899), 2},
    };
    for (const Case& c : cases) {
        RenderRig g(c.k);
        g.r.SetEndPicture(c.end);
        g.r.ShowEndScreen();
        ASSERT_EQ(g.painter.calls.size(), 1u);
        const TextCall& call = g.painter.calls[0];
        EXPECT_EQ(call.x, 250 * c.factor);
        EXPECT_EQ(call.y, 460 * c.factor);
        EXPECT_EQ(call.scale, c.factor);
        EXPECT_EQ(g.sink.last, Picture(c.end.width * c.factor, c.end.height * c.factor, c.end.pixels[0]))
            << c.k << " " << c.end.width;
        EXPECT_EQ(g.r.EndPicture(), c.end); // the picture as loaded stays
    }
    // Without an end picture: a plain screen the size of the frame.
    RenderRig g(2);
    g.r.ShowEndScreen();
    EXPECT_EQ(g.sink.last, Picture(FrameWidth * 2, FrameHeight * 2, 0x009600));
    EXPECT_EQ(g.painter.calls.back().x, 500);
    EXPECT_EQ(g.painter.calls.back().scale, 2);
}

namespace {

// Faces of one colour each: enlarged to any scale they stay the same, so
// a sheet made for a new scale draws exactly as the one filled at it.
void FillFlatSheet(TileSheet& sheet) {
    for (int f = 0; f < FaceCount; ++f)
        for (int i = 0; i < sheet.FaceRows(); ++i)
            for (int j = 0; j < sheet.Columns(); ++j) sheet.At(f, i, j) = 0x400000u | std::uint32_t(f * 6) << 8;
}

// A dealt board drawn at scale k, with one free tile selected and the
// status line shown red.
struct MarkedGame : RenderRig {
    int col = 0, row = 0;
    explicit MarkedGame(int k) {
        FillFlatSheet(r.Sheet());
        r.SetScale(k);
        board = DealtGame(4711);
        r.FullDraw(nullptr);
        for (int i = 0; i < Cols * GridRows; ++i) {
            col = i % Cols;
            row = i / Cols;
            if (board.Height(col, row) > 0 && board.IsFree(col, row)) break;
        }
        r.RedrawTile(col, row, board.TopTile(col, row), TileLook::Highlighted);
        r.SetStatusColour(StatusRed);
        r.ShowStatus(Status::GameOver);
    }
};

} // namespace

TEST(ScaleChange, DrawsWhatIsShownAsIfDrawnAtTheNewScaleFromTheStart) {
    for (auto [from, to] : {std::pair{1, 2}, {2, 3}, {3, 1}, {1, 4}, {4, 2}}) {
        MarkedGame changed(from);
        const MarkedGame fresh(to);
        const int presents = changed.sink.count;
        changed.r.SetScale(to);
        ASSERT_EQ(changed.r.Scale(), to);
        EXPECT_TRUE(changed.r.Frame() == fresh.r.Frame()) << from << " to " << to;
        // The selected tile is still marked.
        const int k = to;
        const int h = changed.board.Height(changed.col, changed.row);
        const int x = (CellBaseX(changed.col) - 5 * h + 20) * k, y = (CellBaseY(changed.row) - 5 * h + 20) * k;
        const TileId top = changed.board.TopTile(changed.col, changed.row);
        const std::uint32_t face = 0x400000u | std::uint32_t(changed.board.Face(top) * 6) << 8;
        EXPECT_EQ(changed.At(x, y), face ^ 0xC0) << from << " to " << to;
        EXPECT_EQ(changed.Owner(x, y), top);
        // Presented once; the status line drawn again in the colour it was shown in.
        EXPECT_EQ(changed.sink.count, presents + 1);
        EXPECT_EQ(changed.sink.last, changed.r.Frame());
        const TextCall& call = changed.painter.calls.back();
        EXPECT_EQ(call.text, StatusText(Status::GameOver));
        EXPECT_EQ(call.scale, to);
        EXPECT_EQ(call.rgb, 0xFF0000u);
    }
}

// A renderer made at the scale the window will show draws the frame a
// renderer made at 1 draws once changed to that scale, and never presents
// a frame of another size.
TEST(ScaleChange, MadeAtAScaleDrawsAsChangedToIt) {
    for (int k : {2, 3}) {
        const Board board = DealtGame(4711);
        const Picture floor = PatternedFloor();
        RecordingPainter painter;
        RecordingSink sink, changedSink;
        Renderer made(board, painter, sink, k);
        Renderer changed(board, painter, changedSink);
        ASSERT_EQ(made.Scale(), k);
        EXPECT_EQ(made.PresentedPicture().width, FrameWidth * k);
        made.StartUp(&floor);
        changed.StartUp(&floor);
        changed.SetScale(k);
        FillFlatSheet(made.Sheet());
        FillFlatSheet(changed.Sheet());
        made.FullDraw(nullptr);
        changed.FullDraw(nullptr);
        EXPECT_TRUE(made.Frame() == changed.Frame()) << k;
        EXPECT_EQ(sink.last, changedSink.last) << k;
        EXPECT_EQ(sink.last.width, FrameWidth * k);
    }
}

TEST(ScaleChange, TheEndScreenStaysAndNothingHappensWithoutAChange) {
    MarkedGame g(1);
    g.r.SetEndPicture(Picture(FrameWidth, FrameHeight, 0x123456));
    g.r.ShowEndScreen();
    g.r.SetScale(3);
    EXPECT_EQ(g.sink.last, Picture(FrameWidth * 3, FrameHeight * 3, 0x123456));
    EXPECT_EQ(g.painter.calls.back().text, "     Push mouse button     ");
    EXPECT_EQ(g.painter.calls.back().scale, 3);
    // The next present shows the board, at the new scale.
    g.r.Present();
    EXPECT_EQ(g.sink.last.width, FrameWidth * 3);
    EXPECT_EQ(g.sink.last, g.r.Frame());

    const int presents = g.sink.count;
    g.r.SetScale(3);
    EXPECT_EQ(g.sink.count, presents);
    g.r.SetScale(9); // beyond the largest scale: the largest
    EXPECT_EQ(g.r.Scale(), MaxScale);
    g.r.SetScale(0);
    EXPECT_EQ(g.r.Scale(), 1);
}

// The frame, its owner map and the presented copy are made when the scale
// changes; drawing, redrawing and presenting write into them in place.
// While paused every Present shows the floor and the word alone: no face,
// no mark, no cursor. The board drawn meanwhile comes back whole.
TEST(PauseScreen, TheFloorAndOneWordUntilTheBoardComesBackWhole) {
    const auto floorAtScale = [](const Renderer& r) {
        Picture p(r.Buffer().Width(), r.Buffer().Height());
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) p.At(x, y) = SwapRB(r.Buffer().BackgroundAt(x, y));
        return p;
    };
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        MarkedGame g(k), unpaused(k);
        for (MarkedGame* m : {&g, &unpaused}) {
            m->r.SetCursor(m->col, m->row);
            m->r.Present();
        }
        g.painter.calls.clear();
        g.r.SetPaused(true);
        EXPECT_TRUE(g.r.Paused());
        EXPECT_EQ(g.sink.last, floorAtScale(g.r));
        ASSERT_EQ(g.painter.calls.size(), 1u);
        const TextCall& word = g.painter.calls[0];
        EXPECT_EQ(word.text, "一時停止中");
        EXPECT_EQ(word.style, TextStyle::Paused);
        EXPECT_EQ(word.scale, k);
        // Centred by the painter's measure (the fake's: 8 pixels a byte, 13 high).
        EXPECT_EQ(word.x, (FrameWidth * k - int(word.text.size()) * 8 * k) / 2);
        EXPECT_EQ(word.y, (FrameHeight * k - 13 * k) / 2);
        EXPECT_EQ(word.targetWidth, FrameWidth * k);

        // The board moves on underneath: still nothing of it shows.
        for (MarkedGame* m : {&g, &unpaused}) {
            m->r.RedrawTile(m->col, m->row, m->board.TopTile(m->col, m->row), TileLook::Normal);
            m->r.ShowStatus(Status::ClickOnATile);
        }
        EXPECT_EQ(g.sink.last, floorAtScale(g.r));
        EXPECT_NE(g.r.Frame(), g.sink.last);

        g.r.SetPaused(false);
        EXPECT_FALSE(g.r.Paused());
        EXPECT_EQ(g.sink.last, unpaused.sink.last);
        EXPECT_EQ(g.r.PresentedPicture(), unpaused.r.PresentedPicture());
    }
    // A new scale while paused: the floor at that scale.
    MarkedGame g(1);
    g.r.SetPaused(true);
    g.r.SetScale(3);
    EXPECT_EQ(g.sink.last.width, FrameWidth * 3);
    EXPECT_EQ(g.sink.last, floorAtScale(g.r));
    g.r.SetPaused(false);
    EXPECT_EQ(g.sink.last, g.r.Frame());
}

// The word on the paused board is the core's, in the language of the run.
TEST(PauseScreen, TheWordSpeaksTheLanguageOfTheRun) {
    SetLanguage(Language::English);
    MarkedGame g(1);
    g.painter.calls.clear();
    g.r.SetPaused(true);
    SetLanguage(Language::Japanese);
    ASSERT_EQ(g.painter.calls.size(), 1u);
    EXPECT_EQ(g.painter.calls[0].text, "Paused");
}

TEST(ScaleChange, DrawingAllocatesNothing) {
    for (int k = 1; k <= 3; ++k) {
        MarkedGame g(k);
        const std::uint32_t* frame = g.r.Frame().pixels.data();
        const std::uint8_t* owners = g.r.Buffer().OwnerRow(0);
        const std::uint32_t* presented = g.r.PresentedPicture().pixels.data();
        g.r.FullDraw(nullptr);
        g.r.RedrawTile(g.col, g.row, g.board.TopTile(g.col, g.row), TileLook::Striped);
        g.r.RedrawChangedCell(CellChange::Removed, g.col, g.row, g.board.TopTile(g.col, g.row));
        g.r.ShowStatus(Status::ClickOnATile);
        g.r.Present();
        EXPECT_EQ(g.r.Frame().pixels.data(), frame) << k;
        EXPECT_EQ(g.r.Buffer().OwnerRow(0), owners) << k;
        EXPECT_EQ(g.r.PresentedPicture().pixels.data(), presented) << k;
    }
}

namespace {

// Pictures by file name, as the platform's loader would read them.
struct PictureFiles {
    std::map<std::string, Picture> files;
    PictureLoader Loader() {
        return [this](const std::string& path, Picture& out) {
            const auto it = files.find(path);
            if (it == files.end()) return false;
            out = it->second;
            return true;
        };
    }
};

Picture Enlarged(const Picture& p, int k) {
    Picture out;
    EnlargeSmoothly(p, k, out);
    return out;
}

} // namespace

TEST(LargerPictures, TheFloorAndEndPictureDrawnForAScaleAreUsedWhenTheyStandForTheirOwn) {
    const Picture floor = PatternedFloor();
    const Picture end(FrameWidth, FrameHeight, 0x203040);
    // Drawn for 2x: the enlargement with a mark in the corner that the
    // enlargement itself would not make.
    Picture floor2 = Enlarged(floor, 2), end2 = Enlarged(end, 2);
    floor2.At(0, 0) = 0x010203;
    end2.At(0, 0) = 0x010203;
    struct Case {
        const char* what;
        std::map<std::string, Picture> files;
        int k;
        Picture wantFloor, wantEnd;
    };
    const Case cases[] = {
        {"drawn for 2x", {{"d/Back_Img@2x.bmp", floor2}, {"d/End@2x.bmp", end2}}, 2, floor2, end2},
        {"drawn for 2x, as PNG", {{"d/Back_Img@2x.png", floor2}, {"d/End@2x.png", end2}}, 2, floor2, end2},
        {"none drawn for 3x", {{"d/Back_Img@2x.bmp", floor2}, {"d/End@2x.bmp", end2}}, 3, Enlarged(floor, 3),
         Enlarged(end, 3)},
        {"4x from 2x", {{"d/Back_Img@2x.bmp", floor2}, {"d/End@2x.bmp", end2}}, 4, Enlarged(floor2, 2),
         Enlarged(end2, 2)},
        {"another picture under the name",
         {{"d/Back_Img@2x.bmp", Enlarged(end, 2)}, {"d/End@2x.bmp", Enlarged(floor, 2)}},
         2,
         Enlarged(floor, 2),
         Enlarged(end, 2)},
        {"the wrong size", {{"d/Back_Img@2x.bmp", Enlarged(floor, 3)}}, 2, Enlarged(floor, 2), Enlarged(end, 2)},
    };
    for (const Case& c : cases) {
        Board board;
        RecordingPainter painter;
        RecordingSink sink;
        Renderer r(board, painter, sink);
        PictureFiles files{c.files};
        r.SetPictureLoader(files.Loader());
        r.StartUp(&floor, "d/Back_Img.bmp");
        r.SetEndPicture(end, "d/End.bmp");
        r.SetScale(c.k);
        Picture shownFloor(FrameWidth * c.k, FrameHeight * c.k);
        for (int y = 0; y < shownFloor.height; ++y)
            for (int x = 0; x < shownFloor.width; ++x) shownFloor.At(x, y) = SwapRB(r.Buffer().BackgroundAt(x, y));
        EXPECT_TRUE(shownFloor == c.wantFloor) << c.what;
        r.ShowEndScreen();
        EXPECT_TRUE(sink.last == c.wantEnd) << c.what;
    }
    // An end picture set without its file name is only ever enlarged.
    Board board;
    RecordingPainter painter;
    RecordingSink sink;
    Renderer r(board, painter, sink);
    PictureFiles files{{{"End@2x.bmp", end2}}};
    r.SetPictureLoader(files.Loader());
    r.SetEndPicture(end);
    r.SetScale(2);
    r.ShowEndScreen();
    EXPECT_TRUE(sink.last == Enlarged(end, 2));
}
