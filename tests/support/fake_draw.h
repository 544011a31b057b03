#pragma once
// A recording fake of the renderer's draw requests: every request in order,
// for tests of the game and of the window logic without a frame.
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/draw_requests.h"

namespace kobanu::test {

// Hit test convention of the fake: a click at (X, 0) in a 1 x 1 control is
// on tile X (255 for the background).
struct FakeDraw : DrawRequests {
    struct Call {
        std::string what;
        int a = 0, b = 0, c = 0, d = 0;
        friend bool operator==(const Call&, const Call&) = default;
        // For the messages of failed comparisons.
        friend void PrintTo(const Call& c, std::ostream* os) {
            *os << c.what << "(" << c.a << ", " << c.b << ", " << c.c << ", " << c.d << ")";
        }
    };
    std::vector<Call> calls;
    std::uint32_t colour = StatusWhite;
    std::optional<Status> lastStatus;
    std::uint32_t lastStatusColour = StatusWhite;
    int fullDraws = 0;
    int endScreens = 0;

    void FullDraw(ProgressSink* p) override {
        ++fullDraws;
        colour = StatusWhite;
        if (p) {
            p->Advance(2);
            for (int i = 0; i < 8; ++i) p->Advance(3);
            p->Advance(5);
        }
        calls.push_back({"FullDraw"});
    }
    void RedrawTile(int col, int row, TileId tile, TileLook look) override {
        calls.push_back({"RedrawTile", col, row, tile, int(look)});
    }
    void RedrawChangedCell(CellChange change, int col, int row, TileId top) override {
        calls.push_back({"Changed", int(change), col, row, top});
    }
    void ShowStatus(Status status) override {
        lastStatus = status;
        lastStatusColour = colour;
        calls.push_back({"ShowStatus", int(status)});
    }
    void SetStatusColour(std::uint32_t c) override { colour = c; }
    std::uint32_t StatusColour() const override { return colour; }
    void Present() override { calls.push_back({"Present"}); }
    TileId TileAt(int X, int Y, int W, int H) const override {
        return (Y == 0 && X >= 0 && X < TileCount) ? TileId(X) : NoTile;
    }
    void ShowEndScreen() override {
        ++endScreens;
        calls.push_back({"EndScreen"});
    }
    void SetCursor(int col, int row) override {
        cursor = {col, row};
        calls.push_back({"Cursor", col, row});
    }
    void SetPaused(bool on) override {
        paused = on;
        calls.push_back({"Paused", int(on)});
    }
    std::pair<int, int> cursor{-1, -1};
    bool paused = false;
    std::vector<Call> Take() { return std::exchange(calls, {}); }
};

} // namespace kobanu::test
