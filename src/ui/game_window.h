#pragma once
// GameWindow: the main window's logic, a thin controller. It owns the run
// (the game, the renderer, the settings file, the catalogue and the dialogs)
// and maps each command of a tool button, menu entry, dialog button or the
// board onto them. The rules live elsewhere: play in Game, which deal comes
// next in DealSequence, the live verdict and its alarm in LossWatch, the
// deal's statistics in PlayedDeal, the controls' states in
// ComputeControlStates. The Qt layer only calls commands and mirrors the
// state it reads back (Ui(), the dialogs) into widgets.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boards/board_library.h"
#include "catalogue/catalogue.h"
#include "dialogs/game_select_dialog.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/statistics_dialog.h"
#include "game/deal_sequence.h"
#include "game/played_deal.h"
#include "game/game.h"
#include "game/game_clock.h"
#include "game/layout_play.h"
#include "game/loss_watch.h"
#include "platform/application.h"
#include "platform/platform.h"
#include "record/resume_file.h"
#include "render/renderer.h"
#include "settings/app_settings.h"
#include "settings/settings_file.h"
#include "solver/deal_verdicts.h"
#include "stats/stats_journal.h"
#include "text/texts.h"
#include "ui/control_states.h"
#include "ui/board_judging.h"
#include "ui/controls.h"
#include "ui/modal_aware_platform.h"
#include "ui/verdict_service.h"

namespace kobanu {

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
    // levels a new application directory starts with. Empty: the solver
    // decides every deal, and a new directory starts with nothing rated.
    std::string assetDir;
    // Where the live verdict is asked; none: the solver answers at once.
    VerdictService* verdictService = nullptr;
    // Where other boards are judged in the background on first use; none:
    // nothing is judged, what the application directory keeps is read.
    BoardJudgingService* judgingService = nullptr;
    // What the preparation of the application directory could not do: the
    // default pictures it could not copy there, and why. Said with the
    // start's message on the pictures, so that the player reads one message.
    std::string picturesNotCopied;
    // The scale the window is expected to show the frame at: the renderer
    // draws at it from the start (Renderer::SetScale follows the window).
    int scale = 1;
};

// The text beside the tile count: the pairs that can be taken now.
inline std::string PairsText(int pairs) { return Say(Text::PairsLeft, {std::to_string(pairs)}); }

class GameWindow : private CatalogueProgress, private GameSelectHost, private SettingsDialogHost, private GameEvents {
public:
    // Construction is the start-up sequence.
    GameWindow(Platform& platform, StartOptions options);
    // Creates the dialogs after the main window is complete: they read their
    // places from the settings file it opened.
    void CreateDialogs();
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // ---- commands. The platform runs each inside Run, as one handler: an
    // error that escapes it goes to the standard error report and the
    // program goes on; afterwards the controls, the clock and the live
    // verdict follow what it changed. Invoke and the board's input run
    // their own.
    template <class F> bool Run(F&& f);
    // A tool button or menu entry; refused (false) while it or the window is disabled.
    bool Invoke(Control control);
    // The board: a press and release at X, Y of a W x H area, a key of
    // keyboard play. Nothing happens while a dialog disables the window.
    void BoardPress(MouseButton button, int X, int Y, int W, int H);
    void BoardRelease(MouseButton button, int X, int Y, int W, int H);
    void BoardKey(CursorKey key);
    // The version dialog's, the game-over dialog's and the statistics window's buttons.
    void OnAboutOk();
    void OnTryAgain();
    void OnGameOverNewGame();
    void OnGameOverBack();
    void OnGameOverQuit();
    void OnGameOverBackToWinnable();
    void OnStatisticsClose();
    // The playback timer's tick (runs while Ui().timerRunning).
    void OnPlaybackTick();
    // The answer of the verdict service about a position; one about any but
    // the current position is ignored.
    void OnVerdict(std::uint64_t positionId, SolveVerdict verdict);
    // The close request of the main window; true when the window closes.
    bool OnCloseRequest();
    // The main window can be seen (shown, not minimised) or not.
    void OnWindowSeen(bool seen);
    // The main window was minimised: the game pauses as the pause command
    // pauses it, unless there is nothing to pause (the end picture, the
    // game-over dialog).
    void OnMinimised();
    // The refresh timer of the clock's display (runs while Ui().clockTicking).
    void OnClockTick();
    // Where the main window and the game-over dialog are now, kept for the close.
    void SetWindowBounds(const WindowBounds& bounds) { ui_.bounds = bounds; }
    void SetGameOverPlace(const DialogPlace& place) { gameOverDialog_.place = place; }
    void SetAboutPlace(const DialogPlace& place) { aboutDialog_.place = place; }
    // The scale the board is drawn at (the screen's pixels).
    void SetScale(int scale) { renderer_->SetScale(scale); }
    // The screen's pixels per window pixel, rounded up (1 to 4): the
    // settings' tile preview is read at it, so that it is drawn sharp.
    void SetPreviewScale(int scale) { previewScale_ = scale < 1 ? 1 : scale > 4 ? 4 : scale; }
    // The hit test: the tile at X, Y of a W x H area showing the frame.
    TileId TileAt(int X, int Y, int W, int H) const { return draw_->TileAt(X, Y, W, H); }

    // ---- operations the command-line tool and the tests call directly
    void NextGame() override;
    void StartGame(std::int32_t n) override;
    // False (the message shown, nothing changed) when the record cannot be read.
    bool StartPlayback(const std::string& path);
    // Writes the current game as a record file; false (message shown) on failure.
    bool SaveRecord(const std::string& path);

    // ---- other boards (game_window_boards.cpp)
    // Every board the chooser offers, the classic one first (read from the
    // folders when first asked for).
    const std::vector<BoardEntry>& Boards();
    // Plays on the board named from now on, dealing the game number in use
    // on it; the classic board's name goes back to the classic game. False
    // (a message shown, nothing changed) when no such board can be played.
    bool ChooseBoard(const std::string& name);
    // Plays on this board (which must be playable and not the classic one)
    // from now on, dealing the game number and generator state in use on it.
    void PlayBoard(const BoardEntry& board);
    // The board in play other than the classic one; null on the classic board.
    const LayoutPlay* OtherBoard() const { return layoutPlay_.get(); }
    // The name of the board in play.
    std::string BoardName() const { return layoutPlay_ ? layoutPlay_->Name() : ClassicBoardName; }
    // The hit test on another board: the place at X, Y of a W x H area.
    int PlaceAt(int X, int Y, int W, int H) const { return renderer_->PlaceAt(X, Y, W, H); }

    // ---- other boards judged in the background (game_window_judging.cpp)
    // A report of the judging service; one of a run that was stopped is ignored.
    void OnBoardJudging(const JudgingReport& report);
    // What the board chooser says of a board: its share of winnable deals,
    // how far its judging is, or that it is not judged yet.
    std::string BoardJudgementNote(const BoardEntry& board) { return judging_.NoteOf(board); }
    const BoardJudging& Judging() const { return judging_; }

    // ---- what the platform and the tests read
    // The controls' states are worked out from the state of the game as it
    // is at the moment of reading, whoever changed it last.
    const MainWindowState& Ui() const {
        UpdateControls();
        return ui_;
    }
    const ProgressWindowState& Progress() const { return progress_; }
    const SmallDialogState& AboutDialog() const { return aboutDialog_; }
    const SmallDialogState& GameOverDialog() const { return gameOverDialog_; }
    const StatisticsDialog& Statistics() const { return statisticsDialog_; }
    // The game selection and settings dialogs, with commands of their own;
    // null until CreateDialogs.
    GameSelectDialog* GameSelection() { return gameSelectDialog_.get(); }
    SettingsDialog* Options() { return settingsDialog_.get(); }
    const SettingsFile& Settings() const { return *settings_; }
    const DifficultyCatalogue& Catalogue() const { return catalogue_; }
    const Renderer& GetRenderer() const { return *renderer_; }
    // Why the last playback was refused or stopped; empty if it was not.
    const std::string& PlaybackError() const { return playbackError_; }
    // The game being played.
    const Game& CurrentGame() const { return *game_; }
    // Tests and tools that start from a prepared position, or with prepared ratings.
    Game& MutableGame() { return *game_; }
    DifficultyCatalogue& MutableCatalogue() { return catalogue_; }
    // The close was accepted: the window is going.
    bool Closing() const { return closing_; }
    // Paused: the clock stands, the tiles are hidden and no play command
    // changes anything until the pause command is given again.
    bool Paused() const { return paused_; }
    std::int16_t LevelOfGame(std::int32_t game) const;
    // Which deals can be cleared (the verdicts file, else the solver).
    const DealVerdicts& Deals() const { return deals_; }
    // The verdict of the deal on the board, decided when it was dealt.
    SolveVerdict CurrentDealVerdict() const { return lossWatch_.DealVerdict(); }
    // The live verdict's question counter: it rises with every new position.
    std::uint64_t PositionId() const { return lossWatch_.PositionId(); }
    // The time on the deal's clock now, milliseconds.
    std::int64_t ClockMs();
    // The start folder of the record file dialogs, and the name they offer.
    std::string RecDir() const;
    std::string DefaultRecordName() const;
    // A file name as the player gave it, resolved against the application directory.
    std::string ResolvePath(const std::string& name) const;
    // The statistics journal and the game kept for resuming, in the application directory.
    std::string JournalPath() const;
    std::string ResumePath() const;

private:
    // The controls (and the verdict mark's texts) follow the state.
    void UpdateControls() const;

    // ---- start-up (game_window.cpp)
    void OpenPicturesAndRenderer();
    void ReadWindowBounds(const AppSettings& s);
    void ChooseStartDeal(const AppSettings& s);
    void LoadCatalogue();
    // The start-up's deal of the remembered (or given) game, with its caption.
    void DealStartGame();
    void ProgressOpen(const std::string& taskText, int maximum);
    void ProgressClose();
    AppSettings ReadSettings() const { return ReadAppSettings(*settings_); }
    // Whether the application directory and the settings folder take files;
    // what a folder that does not means for the run goes into the start's
    // message.
    void CheckFoldersWritable(const AppSettings& s);

    // ---- the handlers of the tool buttons and menu entries
    void OnBoardPress(MouseButton button, int X, int Y, int W, int H);
    void OnBoardRelease(MouseButton button, int X, int Y, int W, int H);
    void OnNewGame();
    void OnUndo();
    void OnRedo();
    void OnRestart();
    void OnHint();
    void OnAssist();
    void OnSettings();
    void OnCancel();
    void OnExit();
    void OnHelp();
    void OnAbout();
    void OnRecord();
    void OnPlay();
    void OnStep();
    void OnStop();
    void OnStatistics();
    void OnBackToWinnable();
    void OnSafeHint();
    void OnDemo();
    void OnPause();
    // Starts or ends the pause: the renderer hides or shows the board.
    void SetPaused(bool paused);
    // Something on the board to pause: not the end picture, not while the
    // game-over dialog asks what comes next.
    bool CanPause() const;

    // ---- dealing (game_window_deal.cpp)
    void DealGame();
    // Deals, names the deal in the caption and shows status; then the
    // message of a deal that cannot be cleared, over the whole new frame.
    void DealWithProgress(Status status);
    void RestartGame();
    void Deal(const DealChoice& choice);
    void ShowGameSelection(std::int32_t n);
    void ShowSettingsDialog(bool endOfGame);
    void ReportUnclearable(bool openSelection);

    // ---- pictures (game_window_pictures.cpp)
    // Where a picture is read from, in order: the name in the application
    // folder, then, for the default picture itself when the folder has none,
    // the installed copy (a start could not copy it there: a full disk, a
    // folder that may not be written).
    // Loads the picture `name` with load(path, why): the application
    // folder's file, and for a default picture that cannot be used there
    // (missing, cut, unreadable, undecodable) the installed copy. True when
    // either loaded; folderWhy is what was wrong with the folder's file.
    using PictureLoad = std::function<bool(const std::string& path, std::string& why)>;
    bool LoadPictureFile(const std::string& name, const char* defaultName, const PictureLoad& load,
                         std::string& folderWhy);
    // The background, at start.
    void LoadBackground();
    // The end picture named in the settings: read at once, or (at the
    // start) checked and read when the end screen first shows.
    void UseEndPicture(bool readWhenShown);
    void ReadEndPictureForEndScreen();
    // A default picture of the folder that was replaced by the installed
    // copy: told once, all of a start's together, with the folders that
    // cannot be written and the pictures that could not be copied.
    void NotePictureReplaced(const std::string& name, const std::string& why);
    void TellPictureNotes();

    // ---- record and playback (game_window_record.cpp)
    std::optional<std::string> RecordFileDialog(FileDialogKind kind, const char* title);
    void StoreRecordFolder(const std::string& path);
    // One recorded pair, checked against the board first; false when it does not fit.
    bool ReplayNextPair();
    // The playback timer of a running playback (a record's or the demo's).
    void RunPlayback();
    void EndPlayback();

    // ---- another board (game_window_boards.cpp)
    // A release on the board, a key, a command: each then draws the board
    // and follows what the move did (the clock, the mark, the end).
    void OtherBoardRelease(MouseButton button, int X, int Y, int W, int H);
    void OtherBoardKey(CursorKey key);
    void OtherBoardCommand(Control control);
    void DealOnOtherBoard(std::int32_t n, std::int32_t seed);
    // Draws the position and its status line; took: a pair of the player's was just taken.
    void ShowOtherBoard(bool took);
    // No pair left on the other board: its journal line and the game-over dialog.
    void OtherBoardStuck();
    void StartOnRememberedBoard(const AppSettings& s);
    void RememberBoard();

    // ---- the judgement of the board in play (game_window_judging.cpp)
    // The level label on another board: the deal's level once known, the
    // board's name and the tiles taken.
    std::string OtherBoardLevelText() const;
    // The deal after the one in play: past the deals that cannot be cleared
    // when only those that can are wanted.
    std::int32_t NextOtherBoardDeal() const;
    // The verdict of the deal in play: the judgement's where it has it.
    SolveVerdict OtherBoardDealVerdict() const;
    std::optional<bool> OtherBoardDealWinnable(std::int32_t n) const;

    // ---- records, playback, the solver's help and the kept game on
    // another board (game_window_board_record.cpp)
    // Plays on the board a record or a kept game carries, as its own play
    // (not remembered as the board chosen), dealing the game given.
    void PlayCarriedBoard(const RecordBoard& board, std::int32_t n, std::int32_t seed);
    // Back to the classic board for a classic record: the deal there follows.
    void LeaveOtherBoard();
    // A record of another board, read and checked whole: its board dealt and played back.
    void StartBoardPlayback(const RecordFile& rec);
    bool OtherBoardReplayNextPair();
    void OtherBoardEndPlayback();
    void OtherBoardSafeHint();
    void OtherBoardDemo();
    // A click on the end screen: the game saved if the player wants it, then the next deal.
    void OtherBoardClearedClicked();
    // A game in play that the player has not finished: on the board in play.
    bool GameInPlayUnfinished() const;
    // The kept game of another board restored; false (error set) when it does not fit.
    bool ResumeBoardGame(const ResumeData& kept, std::string& error);

    // ---- the live verdict (game_window_solver.cpp)
    void AskVerdictIfMoved();
    // The mark's texts for the state LossWatch keeps.
    void MirrorVerdictMark() const;

    // ---- the clock, the statistics journal and the resumed game
    // (game_window_stats.cpp)
    void OnModal(bool open);
    // Runs or stops the clock as the game and the window now are, and
    // mirrors it into ui_.
    void UpdateClock();
    // Before any deal replaces the current one: its line in the journal when
    // the player played it and it has none yet; the clock back to 0.
    void EndPlayedDeal();
    void JournalDeal(DealResult result);
    // The line of the deal on another board, once, when it ends: cleared,
    // stuck, or left for another deal, another board or the close.
    void JournalBoardDeal(DealResult result);
    void EndBoardDeal();
    // Appends a line; the first failure of a run is said once.
    void AppendToJournal(const JournalEntry& e);
    DealVerdict JournalVerdict(std::int32_t game, std::int32_t dealSeed) const;
    // Start-up: the game kept at the last close, restored; false when there
    // is none (or it could not be used, then it is set aside with a message).
    bool ResumeKeptGame();
    // The kept classic game, checked by the caller, dealt and its pairs taken at once.
    bool ResumeClassicGame(const ResumeData& kept, std::string& error);
    void SetResumeFileAside(const std::string& why, const std::string& bytes);
    // Remembers in the settings which kept game is taken (by its
    // fingerprint; empty: none); false when the settings cannot take it
    // (said, unless the start said so already).
    bool MarkKeptGameTaken(const std::string& fingerprint);
    // After every handler: the kept game follows the game in play, so that a
    // crash loses at most the move being made. Rewritten when the position
    // or the tally changed; removed once the game it stood for is finished,
    // restarted or replaced by another deal.
    void SyncKeptGame();
    // The game the kept file stands for and its tally: the unfinished game on
    // another board, else the classic one; false when neither is unfinished.
    bool GameToKeep(RecordFile& rec, ResumeExtras& extras);
    // Writes the game in play as the kept game; false (said once a run) when it cannot.
    bool WriteKeptGame();
    // The kept game stands for no game any longer.
    void RemoveKeptGame();
    // The kept file could not be replaced or removed: the settings remember
    // it, so that no later start resumes it a second time.
    void RememberStaleKeptGame();
    // Shutdown: the unfinished game kept for the next start, or its line in
    // the journal.
    void KeepGameForResume();
    void StoreSettingsAtClose();

    // ---- GameSelectHost / SettingsDialogHost
    void UpdateLevelLabel() override;
    void LoadTileSheet() override;
    void LoadEndPicture() override;
    void SetQuickRemoval(bool on) override { game_->SetQuickRemoval(on); }
    void ShowClock(bool shown) override;
    std::optional<bool> IsGameWinnable(std::int32_t n) override;
    const BoardLevels* OtherBoardLevels() override { return layoutPlay_ ? &judging_ : nullptr; }
    void OptionsChanged() override;
    void EnableMainWindow() override { ui_.windowEnabled = true; }
    void DisableMainWindow() override { ui_.windowEnabled = false; }
    int TimerInterval() const override { return ui_.timerInterval; }
    void SetTimerInterval(int ms) override { ui_.timerInterval = ms; }
    void MessageBox(const std::string& text, const std::string& title) override {
        platform_.MessageBox(text, title, Buttons::Ok);
    }
    std::optional<std::string> FileDialog(const FileDialogRequest& r) override { return platform_.FileDialog(r); }
    bool LoadPicture(const std::string& path, Picture& out) override {
        return platform_.LoadPicture(ResolvePath(path), out);
    }
    bool LoadTilePreview(const std::string& path, Picture& preview, std::string& why) override {
        return Renderer::LoadTilePreview(ResolvePath(path), preview, &why, renderer_->Decoder(), previewScale_);
    }

    // ---- CatalogueProgress
    void Advance(int amount) override;
    void ShowMigrationNote(bool visible) override;
    void CatalogueMessage(const std::string& text) override;

    // ---- GameEvents
    void Beep() override { platform_.Beep(); }
    void RepaintNow() override { platform_.RepaintNow(); }
    void RemovedCountChanged() override {
        UpdateLevelLabel();
        lossWatch_.BoardChanged();
    }
    void HintStarted() override {}
    void HintEnded(bool) override {}
    void PairRemoved() override;
    void BoardCleared() override;
    void NoPairLeft() override;
    void ClearedBoardClicked() override;

    // First of all members: platform_ refers to it. It tells of every modal
    // box, so that the controls and the clock's display are up to date
    // while one is open.
    ModalAwarePlatform modalPlatform_;
    Platform& platform_;
    StartOptions options_;

    // Its controls and verdict mark are derived state, refreshed on reading.
    mutable MainWindowState ui_;
    ProgressWindowState progress_;
    SmallDialogState aboutDialog_, gameOverDialog_;
    StatisticsDialog statisticsDialog_;
    std::unique_ptr<GameSelectDialog> gameSelectDialog_;
    std::unique_ptr<SettingsDialog> settingsDialog_;
    bool closing_ = false;
    std::string playbackError_;

    std::unique_ptr<SettingsFile> settings_;
    DifficultyCatalogue catalogue_;
    std::unique_ptr<Renderer> renderer_;
    DrawRequests* draw_ = nullptr;

    std::unique_ptr<Game> game_;
    // The board in play when it is not the classic one, and the boards on offer.
    std::unique_ptr<LayoutPlay> layoutPlay_;
    std::shared_ptr<const LayoutRules> layoutRules_;
    std::vector<BoardEntry> boards_;
    bool boardsRead_ = false;
    int layoutRemoved_ = 0; // the pairs off the other board when last shown
    bool boardDealJournaled_ = false; // the deal on the other board has its line
    BoardJudging judging_;
    bool tileSheetLoaded_ = false;
    // The start gathers the notes on pictures read from the installed copies into one message.
    bool gatheringPictureNotes_ = false;
    std::vector<std::string> pictureNotes_;
    // Whether the start found the application directory and the settings
    // folder taking files. One that does not was said once, at start: the
    // run writes nothing there and says nothing more of it.
    bool dataWritable_ = true;
    bool settingsWritable_ = true;
    // What the start says of its folders and of the pictures it could not
    // copy, with its message on the pictures.
    std::string folderNote_;
    std::string picturesNotCopied_;
    // The kept game ("resume.rcd") as this run knows it: whether the file
    // stands for the game in play, what it holds (the record and the tally,
    // not the clock) and its bytes on disk.
    bool keptStands_ = false;
    std::string keptState_;
    std::string keptBytes_;
    bool keptFailureShown_ = false;
    // Stopped by STOP with pairs still to replay: Step and PLAY go on from here.
    bool playbackPaused_ = false;
    // The playback running or paused is the demo's (the solver's line), not a
    // record's: the status line and the end say so.
    bool demoPlaying_ = false;
    int previewScale_ = 1;
    GameClock clock_;
    // A resumed game's clock waits for the player's first move after the
    // start (a removal, or a pair taken back), as a fresh deal's waits for
    // its first removal.
    bool clockWaitsForPlay_ = false;
    bool paused_ = false;
    bool windowSeen_ = true;
    bool showClock_ = true;
    PlayedDeal session_;
    bool journalFailureShown_ = false;
    DealVerdicts deals_;
    DealSequence dealSequence_{deals_};
    LossWatch lossWatch_;
    std::unique_ptr<VerdictService> ownVerdicts_;
    VerdictService* verdicts_ = nullptr;
};

template <class F> bool GameWindow::Run(F&& f) {
    bool ok = true;
    try {
        f();
    } catch (const std::exception& e) {
        platform_.ErrorReport(e.what());
        ok = false;
    }
    UpdateClock();
    SyncKeptGame();
    AskVerdictIfMoved();
    UpdateControls();
    return ok;
}

} // namespace kobanu
