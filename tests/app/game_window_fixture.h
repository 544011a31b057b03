#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "ui/game_window.h"
#include "support/fakes.h"

namespace kobanu::test {

// A main window on fakes, in its own temporary folders.
struct GameWindowFixture : ::testing::Test {
    TempDir home;
    FakePlatform platform;
    FakeDraw draw;
    std::unique_ptr<GameWindow> window;
    std::string assetDir;                      // none: the solver decides every deal
    VerdictService* verdictService = nullptr;  // none: answered at once

    std::string ConfigDir() const { return (home.path / "config").string(); }
    std::string DataDir() const { return (home.path / "data").string(); }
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

    std::optional<kobanu::Status> Status() const { return draw.lastStatus; }
};

} // namespace kobanu::test
