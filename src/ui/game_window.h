#pragma once
// GameWindow: the main window's logic. It owns the run: the game, the
// renderer, the settings file, the catalogue and the dialogs. Each command of
// a tool button, menu entry or dialog button lands in one of its handlers,
// which drives the game and keeps the controls' states (`ui`); the Qt layer
// only forwards input here and mirrors `ui` and the dialogs into widgets.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "dialogs/game_select_dialog.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/statistics_dialog.h"
#include "game/game.h"
#include "game/game_clock.h"
#include "model/draw_requests.h"
#include "platform/platform.h"
#include "render/renderer.h"
#include "ui/controls.h"
#include "platform/handler_error.h"
#include "settings/settings_file.h"
#include "solver/verdicts.h"
#include "stats/stats_journal.h"
#include "ui/modal_aware_platform.h"
#include "solver/deal_verdicts.h"
#include "ui/verdict_service.h"

namespace kobanu {

inline constexpr const char* ApplicationTitle = "Tessaro";
inline constexpr const char* SettingsFileName = "vt95.ini";
// The pictures the application directory holds from the first start on.
inline constexpr const char* DefaultTileSheet = "Pai.bmp";
inline constexpr const char* DefaultEndPicture = "End.bmp";
inline constexpr const char* DefaultBackground = "Back_Img.bmp";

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
    // The installed assets: the verdicts of the 32000 deals and the computed
    // levels a new application directory starts with; the statistics read the verdicts from there too. Empty: the solver
    // decides every deal, and a new directory starts with nothing rated.
    std::string assetDir;
    // Where the live verdict is asked; none: the solver answers at once.
    VerdictService* verdictService = nullptr;
    // The scale the window is expected to show the frame at: the renderer
    // draws at it from the start (Renderer::SetScale follows the window).
    int scale = 1;
};

// Texts of the solver's commands and of the verdict mark.
inline constexpr const char* WinnableMark = "○ クリア可能";
inline constexpr const char* LostMark = "× クリア不可能";
inline constexpr const char* LostPositionMessage = "この局面からはクリアできません";

class GameWindow : private CatalogueProgress, private GameSelectHost, private SettingsDialogHost, private GameEvents {
    // First of all members: platform_ refers to it. Modal boxes stop the clock.
    ModalAwarePlatform modalPlatform_;

public:
    // Construction is the start-up sequence.
    GameWindow(Platform& platform, StartOptions options);
    // Entry creates the dialogs after the main window is complete: they read
    // their places from the settings file it opened.
    void CreateDialogs();
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Runs a handler; an error that escapes it goes to the standard error
    // report and the program goes on. Returns false when one did. Afterwards
    // the clock follows whatever the handler changed, and a position the
    // handler left behind is judged (the live verdict).
    template <class F> bool Run(F&& f) {
        bool ok = true;
        try {
            f();
        } catch (const std::exception& e) {
            platform_.ErrorReport(e.what());
            ok = false;
        }
        UpdateClock();
        AskVerdictIfMoved();
        return ok;
    }

    // ---- guarded entry points for the platform: a disabled control or a
    // disabled main window does nothing, as in the window.
    bool Invoke(Control control);
    void BoardPress(MouseButton button, int X, int Y, int W, int H);
    void BoardRelease(MouseButton button, int X, int Y, int W, int H);
    // A key of keyboard play on the board (the arrows, the two click keys).
    void BoardKey(CursorKey key);

    // ---- board input and tool bar / menu handlers
    void OnBoardPress(MouseButton button, int X, int Y, int W, int H);
    void OnBoardRelease(MouseButton button, int X, int Y, int W, int H);
    void OnBoardKey(CursorKey key);
    void OnNewGame();
    void OnUndo();
    void OnRestart();
    void OnHint();
    void OnAssistButton(); // the button has already toggled its own down state
    void OnAssistMenu();
    void OnSettings();
    void OnCancel();
    void OnExit();
    void OnHelp();
    void OnAbout();
    void OnRecord();
    void OnPlay();
    void OnStep();
    void OnStop();
    void OnPlaybackTick();
    void OnBackToWinnable();
    void OnSafeHint();
    void OnDemo();
    // The answer of the verdict service about a position; one about any but
    // the current position is ignored.
    void OnVerdict(std::uint64_t positionId, SolveVerdict verdict);
    // The close request of the main window; true when the window closes.
    bool OnCloseRequest();
    void OnStatistics();
    void OnStatisticsClose();
    // The platform: the main window can be seen (shown, not minimised) or not.
    void OnWindowSeen(bool seen);
    // The refresh timer of the clock's display (runs while ui.clockTicking).
    void OnClockTick();

    // ---- the version dialog and the game-over dialog
    void OnAboutOk();
    void OnTryAgain();
    void OnGameOverNewGame();
    void OnGameOverBack();
    void OnGameOverQuit();
    void OnGameOverBackToWinnable();

    // ---- operations
    void RestartGame();
    void DealGame();
    void DealWithProgress();
    // False (the message shown, nothing changed) when the record cannot be read.
    bool StartPlayback(const std::string& path);
    // Writes the current game as a record file; false (message shown) on failure.
    bool SaveRecord(const std::string& path);
    // The start folder of the record file dialogs.
    std::string RecDir() const;
    std::string DefaultRecordName() const;
    // A file name as the player gave it, resolved against the application directory.
    std::string ResolvePath(const std::string& name) const;
    // Where a picture is read from, in order: the name in the application
    // folder, then, for the default picture itself when the folder has none,
    // the installed copy (a start could not copy it there: a full disk, a
    // folder that may not be written).
    std::vector<std::string> PicturePaths(const std::string& name, const char* defaultName) const;
    // The statistics journal and the game kept for resuming, in the application directory.
    std::string JournalPath() const;
    std::string ResumePath() const;
    // The time on the deal's clock now, milliseconds.
    std::int64_t ClockMs();

    // ---- state, read by the Qt layer and the tests
    Platform& platform_;
    StartOptions options_;
    MainWindowState ui;
    ProgressWindowState progress;
    SmallDialogState aboutDialog, gameOverDialog;
    StatisticsDialog statisticsDialog;
    // The game selection and settings dialogs; created by CreateDialogs.
    std::unique_ptr<GameSelectDialog> gameSelectDialog;
    std::unique_ptr<SettingsDialog> settingsDialog;
    bool dialogsCreated = false;
    bool closing = false;

    std::string playbackError; // why the last playback was refused or stopped, empty if it was not

    std::unique_ptr<SettingsFile> settings;
    DifficultyCatalogue catalogue;
    Picture background;
    std::unique_ptr<Renderer> renderer;
    DrawRequests* draw = nullptr;

    // The game being played; read-only for everyone but this window's handlers.
    const Game& CurrentGame() const { return *game_; }
    // Tests and tools that start from a prepared position.
    Game& MutableGame() { return *game_; }

    std::int16_t LevelOfGame(std::int32_t game) const;
    // Which deals can be cleared (the verdicts file, else the solver).
    const DealVerdicts& Deals() const { return deals_; }
    // The verdict of the deal on the board, decided when it was dealt.
    SolveVerdict CurrentDealVerdict() const { return dealVerdict_; }
    // The live verdict's question counter: it rises with every new position.
    std::uint64_t PositionId() const { return positionId_; }
    // "Mode"/"WinnableOnly": NextGame, the random number and the selection
    // dialog's arrows skip the deals that cannot be cleared.
    bool WinnableOnly() const;

    // GameSelectHost / SettingsDialogHost
    void StartGame(std::int32_t n) override;
    void NextGame() override;
    void UpdateLevelLabel() override;
    void LoadTileSheet() override;
    void LoadEndPicture() override;
    void SetQuickRemoval(bool on) override;
    void ShowClock(bool shown) override;
    std::optional<bool> IsGameWinnable(std::int32_t n) override;
    void OptionsChanged() override;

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
    bool LoadTilePreview(const std::string& path, Picture& preview, std::string& why) override {
        return Renderer::LoadTilePreview(ResolvePath(path), preview, &why, renderer->Decoder());
    }

    // CatalogueProgress
    void Advance(int amount) override;
    void ShowMigrationNote(bool visible) override;
    void CatalogueMessage(const std::string& text) override;

    // GameEvents
    void Beep() override { platform_.Beep(); }
    void RepaintNow() override { platform_.RepaintNow(); }
    void RemovedCountChanged() override {
        UpdateLevelLabel();
        positionMoved_ = true;
    }
    void HintStarted() override;
    void HintEnded(bool byRightClick) override;
    void PairRemoved() override;
    void BoardCleared() override;
    void NoPairLeft() override;
    void ClearedBoardClicked() override;

    // The start-up's deal of the remembered (or given) game, with its caption.
    void DealStartGame();
    void ProgressOpen(const std::string& taskText, int maximum);
    void ProgressClose();
    void SetEnabled(std::initializer_list<Control> controls, bool on);
    void ShowGameSelection(std::int32_t n);
    void ShowSettingsDialog(bool endOfGame);
    void ReportUnclearable(bool openSelection);
    std::optional<std::string> RecordFileDialog(FileDialogKind kind, const char* title);
    void EnableGameControls(bool on);
    // One recorded pair, checked against the board first; false when it does not fit.
    bool ReplayNextPair();
    // The playback controls and timer of a running playback (a record's or the demo's).
    void RunPlayback();

    // ---- the live verdict
    void AskVerdictIfMoved();
    void ShowVerdict(SolveVerdict verdict);
    void ClearVerdictMark();
    // The number of a random game, past the deals that cannot be cleared when
    // only those that can are wanted.
    std::int32_t RandomGame();
    // Moves game n, dealt from state, on to the first deal that can be cleared.
    void SkipLostDeals(std::int32_t& n, std::int32_t& state) const;

    // ---- the clock, the statistics journal and the resumed game
    // (game_window_stats.cpp)
    void OnModal(bool open);
    // Runs or stops the clock as the game and the window now are, and
    // mirrors it into ui.
    void UpdateClock();
    // Before any deal replaces the current one: its line in the journal when
    // the player played it and it has none yet; the clock back to 0.
    void EndDealSession();
    void JournalDeal(DealResult result);
    DealVerdict VerdictOf(std::int32_t game, std::int32_t dealSeed) const;
    // Start-up: the game kept at the last close, restored; false when there
    // is none (or it could not be used, then it is set aside with a message).
    bool ResumeKeptGame();
    void SetResumeFileAside(const std::string& why);
    // Shutdown: the unfinished game kept for the next start, or its line in
    // the journal.
    void KeepGameForResume();

    std::unique_ptr<Game> game_;
    bool tileSheetLoaded_ = false;
    GameClock clock_;
    int modalDepth_ = 0;
    bool windowSeen_ = true;
    bool showClock_ = true;
    // The deal being played: started by the player's first removal, which
    // also fixes the game it was.
    struct DealSession {
        bool started = false;
        bool journaled = false; // its line is written (or it is kept for resuming)
        std::int32_t game = 0;
        std::int32_t dealSeed = 0;
    } session_;
    bool journalFailureShown_ = false;
    Verdicts verdictBits_; // of the 32000 deals, for the statistics
    bool haveVerdicts_ = false;
    DealVerdicts deals_;
    SolveVerdict dealVerdict_ = SolveVerdict::Undecided;
    std::unique_ptr<VerdictService> ownVerdicts_;
    VerdictService* verdicts_ = nullptr;
    bool showVerdict_ = true;
    std::uint64_t positionId_ = 0;
    bool positionMoved_ = false;    // the board changed since the last question
    bool removedByPlayer_ = false;  // ... by the player's removal of a pair
    SolveVerdict lastVerdict_ = SolveVerdict::Undecided; // of the position asked last; Undecided until answered
    bool lossCheck_ = false;        // the question is about a removal from a winnable position
};

} // namespace kobanu
