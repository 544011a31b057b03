#pragma once
// Recording fakes of what the two dialogs call in the main window, and a
// fixture with a settings file and a catalogue in a fresh directory.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "dialogs/game_select_dialog.h"
#include "dialogs/settings_dialog.h"
#include "support/temp_dir.h"
#include "settings/settings_file.h"

namespace kobanu::testing {

struct FakeForm5Host : GameSelectHost {
    std::vector<std::string> calls;
    // With verdicts known, the games in lost cannot be cleared, all others can.
    bool knowsVerdicts = false;
    std::set<std::int32_t> lost;
    void StartGame(std::int32_t n) override { calls.push_back("StartGame " + std::to_string(n)); }
    void EnableMainWindow() override { calls.push_back("EnableMainWindow"); }
    void DisableMainWindow() override { calls.push_back("DisableMainWindow"); }
    std::optional<bool> IsGameWinnable(std::int32_t n) override {
        if (!knowsVerdicts || n < 1 || n > 32000) return std::nullopt;
        return lost.count(n) == 0;
    }
};

struct FakeForm6Host : SettingsDialogHost {
    std::vector<std::string> calls;
    int interval = 1000;
    std::optional<std::string> fileDialogAnswer;
    std::vector<FileDialogRequest> fileDialogs;
    std::set<std::string> pictures{"End.bmp"};   // files the picture loader reads
    std::set<std::string> tileSheets{"Pai.bmp"}; // files the preview loader reads

    // A picture that tells which file it came from.
    static Picture PictureOf(const std::string& path) {
        return Picture(int(path.size()), 1, 0x123456);
    }

    void UpdateLevelLabel() override { calls.push_back("UpdateLevelLabel"); }
    void ShowClock(bool shown) override { calls.push_back(std::string("ShowClock ") + (shown ? "1" : "0")); }
    void NextGame() override { calls.push_back("NextGame"); }
    void LoadTileSheet() override { calls.push_back("LoadTileSheet"); }
    void LoadEndPicture() override { calls.push_back("LoadEndPicture"); }
    int TimerInterval() const override { return interval; }
    void SetTimerInterval(int ms) override {
        interval = ms;
        calls.push_back("SetTimerInterval " + std::to_string(ms));
    }
    void SetQuickRemoval(bool on) override { calls.push_back(std::string("SetQuickRemoval ") + (on ? "1" : "0")); }
    void EnableMainWindow() override { calls.push_back("EnableMainWindow"); }
    void DisableMainWindow() override { calls.push_back("DisableMainWindow"); }
    void MessageBox(const std::string& text, const std::string& title) override {
        calls.push_back("MessageBox " + title + ": " + text);
    }
    std::optional<std::string> FileDialog(const FileDialogRequest& request) override {
        fileDialogs.push_back(request);
        calls.push_back("FileDialog");
        return fileDialogAnswer;
    }
    bool LoadPicture(const std::string& path, Picture& out) override {
        calls.push_back("LoadPicture " + path);
        if (!pictures.count(path)) return false;
        out = PictureOf(path);
        return true;
    }
    bool LoadTilePreview(const std::string& path, Picture& preview, std::string&) override {
        calls.push_back("LoadTilePreview " + path);
        if (!tileSheets.count(path)) return false;
        preview = Picture(35, 50, std::uint32_t(path.size()));
        return true;
    }
};

// A settings file and a catalogue of its own for every test.
struct DialogWorld {
    TempDir dir;
    SettingsFile settings{dir / "config/vt95.ini"};
    std::unique_ptr<DifficultyCatalogue> catalogue = std::make_unique<DifficultyCatalogue>();

    DialogWorld() { catalogue->LoadCatalogue(dir.Path(), nullptr); }
    void Rate(std::initializer_list<std::pair<int, int>> ratings) {
        for (auto [g, l] : ratings) catalogue->RateGame(g, std::int16_t(l));
    }
};

} // namespace kobanu::testing
