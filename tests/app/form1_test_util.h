/*
 * Builds a TForm1 main window on a fake platform and fake drawing, with its config and data
 * folders inside a temporary directory, and drives it with simulated mouse clicks. Start must run
 * before Click, ClickCell or Status, because they all go through form or draw as Start left them.
 * WriteIni puts text at the ini path under the config folder that Start hands to the window, so it
 * must run before Start to be there at construction.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "shell/form1.h"
#include "support/fakes.h"

namespace kobanu::test {

// A main window on fakes, in its own temporary folders.
struct Form1Fixture : ::testing::Test {
    TempDir home;
    FakePlatform platform;
    FakeDraw draw;
    std::unique_ptr<TForm1> form;

    std::string ConfigDir() const { return (home.path / "config").string(); }
    std::string DataDir() const { return (home.path / "data").string(); }
    std::string IniPath() const { return ConfigDir() + "/vt95.ini"; }

    void WriteIni(const std::string& text) {
        std::filesystem::create_directories(ConfigDir());
        std::ofstream(IniPath()) << text;
    }

    void Start(std::vector<std::string> args = {}) {
        // Only the data folder is created here; the config folder exists only if WriteIni ran
        // first.
        std::filesystem::create_directories(DataDir());
        StartOptions o;
        o.configDir = ConfigDir();
        o.dataDir = DataDir();
        o.args = std::move(args);
        o.drawOverride = &draw;
        form = std::make_unique<TForm1>(platform, o);
        form->CreateDialogs();
    }

    // A left (or other) press and release on a tile, through the guarded entry points.
    void Click(TileId t, MouseButton b = MouseButton::Left) {
        form->BoardPress(b, t, 0, 1, 1);
        form->BoardRelease(b, t, 0, 1, 1);
    }
    void ClickCell(int col, int row, MouseButton b = MouseButton::Left) { Click(form->board.TopTile(col, row), b); }
    void ClickBackground(MouseButton b = MouseButton::Left) { Click(NoTile, b); }

    // The pair is the kind and detail of the last status the fake draw recorded, so it reflects
    // only drawing done since the previous call.
    std::pair<int, int> Status() const { return {draw.lastKind, draw.lastDetail}; }
};

} // namespace kobanu::test
