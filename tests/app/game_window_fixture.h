#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "model/pairs.h"
#include "ui/game_window.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace kobanu::test {

// A main window on fakes, in its own temporary folders.
struct GameWindowFixture : ::testing::Test {
    kobanu::testing::TempDir home;
    FakePlatform platform;
    FakeDraw draw;
    std::unique_ptr<GameWindow> window;
    std::string assetDir;                      // none: the solver decides every deal
    VerdictService* verdictService = nullptr;  // none: answered at once
    BoardJudgingService* judgingService = nullptr; // none: other boards are not judged
    std::string picturesNotCopied;             // what the start could not copy into the folder

    std::string ConfigDir() const { return home / "config"; }
    std::string DataDir() const { return home / "data"; }
    std::string IniPath() const { return ConfigDir() + "/vt95.ini"; }

    void WriteIni(const std::string& text) {
        std::filesystem::create_directories(ConfigDir());
        std::ofstream(IniPath()) << text;
    }

    void Start(std::vector<std::string> args = {}) {
        std::filesystem::create_directories(DataDir());
        StartOptions o;
        o.configDir = ConfigDir();
        o.dataDir = DataDir();
        o.args = std::move(args);
        o.drawOverride = &draw;
        o.assetDir = assetDir;
        o.verdictService = verdictService;
        o.judgingService = judgingService;
        o.picturesNotCopied = picturesNotCopied;
        window = std::make_unique<GameWindow>(platform, o);
        window->CreateDialogs();
    }

    // A left (or other) press and release on a tile, through the guarded entry points.
    void Click(TileId t, MouseButton b = MouseButton::Left) {
        window->BoardPress(b, t, 0, 1, 1);
        window->BoardRelease(b, t, 0, 1, 1);
    }
    void ClickCell(int col, int row, MouseButton b = MouseButton::Left) { Click(window->CurrentGame().GetBoard().TopTile(col, row), b); }
    void ClickBackground(MouseButton b = MouseButton::Left) { Click(NoTile, b); }

    // Takes off the first pair the hint would show, as a player does: select
    // one, select the other, confirm on the first.
    void RemoveFirstPair() {
        PairList pairs;
        ASSERT_GT(FindPairs(window->CurrentGame().GetBoard(), pairs), 0);
        const PairRecord p = pairs.records[0];
        const TileId first = window->CurrentGame().GetBoard().TopTile(p.first.col, p.first.row);
        Click(first);
        ClickCell(p.second.col, p.second.row);
        Click(first);
    }

    // Leaves only the given tiles on the board, one high each, as if the rest
    // had been removed.
    void LeaveOnly(std::vector<std::pair<TileId, BoardPos>> tiles) {
        Board b = window->CurrentGame().GetBoard();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                while (b.Height(c, r)) b.RemoveTop(c, r);
        for (auto [t, p] : tiles) {
            b.heights[p.row][p.col] = 1;
            b.stacks[p.row][p.col][0] = t;
            b.locCol[t] = std::uint8_t(p.col);
            b.locRow[t] = std::uint8_t(p.row);
        }
        window->MutableGame().PlacePosition(b, int(TileCount - tiles.size()));
    }

    std::optional<kobanu::Status> Status() const { return draw.lastStatus; }
};

} // namespace kobanu::test
