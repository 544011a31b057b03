#pragma once
// TForm1: the main window's logic. It owns the whole run's state and holds
// every handler of the main window; the Qt layer only forwards input here and
// mirrors `ui` (and the dialogs' states) into real widgets.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/form5.h"
#include "catalogue/form6.h"
#include "model/board.h"
#include "model/deal.h"
#include "model/draw_requests.h"
#include "model/history.h"
#include "model/pairs.h"
#include "platform/platform.h"
#include "render/renderer.h"
#include "shell/controls.h"
#include "shell/handler_error.h"
#include "shell/settings_file.h"

namespace kobanu {

inline constexpr const char* ApplicationTitle = "Tessaro";
inline constexpr const char* SettingsFileName = "vt95.ini";

struct SmallDialogState {
    bool shown = false;
    DialogPlace place;
};

struct StartOptions {
    std::string configDir;          // where "vt95.ini" lives
    std::string dataDir;            // the application directory
    std::vector<std::string> args;  // command-line parameters; args[0] a record file
    DrawRequests* drawOverride = nullptr; // tests: a recording fake instead of the renderer
    // The command-line tool deals a given game (and generator state) instead
    // of the remembered one.
    std::optional<std::int32_t> startGame;
    std::optional<std::int32_t> startState;
};

class TForm1 : private CatalogueProgress, private Form5Host, private Form6Host {
public:
    // Construction is the start-up sequence.
    TForm1(Platform& platform, StartOptions options);
    // Entry creates the dialogs after the main window is complete: they read
    // their places from the settings file it opened.
    void CreateDialogs();
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Runs a handler; an error that escapes it goes to the standard error
    // report and the program goes on. Returns false when one did.
    template <class F> bool Run(F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            platform_.ErrorReport(e.what());
            return false;
        }
    }

    // ---- guarded entry points for the platform: a disabled control or a
    // disabled main window does nothing, as in the window.
    bool Invoke(Ctl control);
    void BoardPress(MouseButton button, int X, int Y, int W, int H);
    void BoardRelease(MouseButton button, int X, int Y, int W, int H);

    // ---- board input and tool bar / menu handlers
    void VimgMouseDown(MouseButton button, int X, int Y, int W, int H);
    void VimgMouseUp(MouseButton button, int X, int Y, int W, int H);
    void NewButtonClick();
    void PrevButtonClick();
    void RestartButtonClick();
    void HintButtonClick();
    void AssistButtonClick(); // the button has already toggled its own down state
    void P_assistClick();
    void LevelButtonClick();
    void CancelButtonClick();
    void Exit1Click();
    void Help2Click();
    void P_verClick();
    void RecButtonClick();
    void PlayButtonClick();
    void StepButtonClick();
    void StopButtonClick();
    void Timer1Timer();
    // The close request of the main window; true when the window closes.
    bool FormClose();

    // ---- Form3 (version) and Form4 (game over)
    void Form3Button1Click();
    void Form4AgnButtonClick();
    void Form4NewButtonClick();
    void Form4RetButtonClick();
    void Form4EndButtonClick();

    // ---- operations
    void RestartGame();
    void DealGame();
    void DealWithProgress();
    void StartPlayback(const std::string& path);
    void PlaybackTick();
    // Writes the current game as a record file; false (message shown) on failure.
    bool SaveRecord(const std::string& path);
    // The start folder of the record file dialogs.
    std::string RecDir() const;
    std::string DefaultRecordName() const;
    // A file name as the player gave it, resolved against the application directory.
    std::string ResolvePath(const std::string& name) const;

    // ---- state, read by the Qt layer and the tests
    Platform& platform_;
    StartOptions options_;
    MainWindowState ui;
    ProgressWindowState progress;
    SmallDialogState form3, form4;
    // The game selection and settings dialogs; created by CreateDialogs.
    std::unique_ptr<TForm5> form5;
    std::unique_ptr<TForm6> form6;
    bool dialogsCreated = false;
    bool closing = false;

    Board board;
    DealGenerator gen;
    std::int32_t GameNumber = 1;
    std::int32_t DealSeed = BaseSeed;
    MoveHistory history{};
    std::int16_t RemovedCount = 0;
    std::uint8_t SelectionCount = 0;
    TileId PressedTile = NoTile;
    bool NoMovesLeft = false;
    bool BoardCleared = false;
    bool RecordSaved = false;
    bool PlaybackRunning = false;
    bool HintMode = false;
    std::int16_t HintIndex = 0;
    bool AssistOn = false;
    PairList pairs;
    std::int16_t PlaybackLength = 0;
    bool gameDealt = false; // false after a failed command-line playback
    std::string playbackError; // why the last playback was refused or stopped, empty if it was not

    std::unique_ptr<SettingsFile> settings;
    DifficultyCatalogue catalogue;
    Picture background;
    std::unique_ptr<Renderer> renderer;
    DrawRequests* draw = nullptr;

    std::int16_t LevelOfGame(std::int32_t game) const;

    // Form5Host / Form6Host
    void StartGame(std::int32_t n) override;
    void NextGame() override;
    void UpdateLevelLabel() override;
    void LoadTileSheet() override;
    void LoadEndPicture() override;

private:
    void EnableMainWindow() override { ui.windowEnabled = true; }
    void DisableMainWindow() override { ui.windowEnabled = false; }
    int TimerInterval() const override { return ui.timerInterval; }
    void SetTimerInterval(int ms) override { ui.timerInterval = ms; }
    void MessageBox(const std::string& text, const std::string& title) override {
        platform_.MessageBox(text, title, Buttons::Ok);
    }
    std::optional<std::string> FileDialog(const FileDialogRequest& r) override { return platform_.FileDialog(r); }
    bool LoadPicture(const std::string& path, Picture& out) override {
        return platform_.LoadPicture(ResolvePath(path), out);
    }
    bool LoadTilePreview(const std::string& path, Picture& preview) override {
        return Renderer::LoadTilePreview(ResolvePath(path), preview);
    }

    // CatalogueProgress
    void Advance(int amount) override;
    void ShowLabel3(bool visible) override;

    void ProgressOpen(const std::string& label1, int maximum);
    void ProgressClose();
    void SetEnabled(std::initializer_list<Ctl> controls, bool on);
    void RemoveConfirmedPair();
    void EndOfGameClick();
    void NoPairLeft();
    void Select(TileId t, int col, int row);
    void MarkCandidates(int mode);
    void ShowHintPair(int mode);
    void EndHintMode();
    void ShowGameSelection(std::int32_t n);
    void ShowSettingsDialog(bool endOfGame);
    void ReportUnclearable(bool openSelection);
    std::optional<std::string> RecordFileDialog(FileDialogKind kind, const char* title);
    void EnableGameControls(bool on);
    // One recorded pair, checked against the board first; false when it does not fit.
    bool ReplayNextPair();
};

} // namespace kobanu
