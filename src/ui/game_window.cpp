// Start-up, the commands' guard, the small dialogs and shutdown.
#include "ui/game_window.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "catalogue/computed_levels.h"
#include "files/atomic_replace.h"
#include "files/regular_file.h"
#include "record/resume_file.h"
#include "text/texts.h"

namespace kobanu {

namespace {

const char* const ControlNames[ControlCount] = {
    "NewButton", "UndoButton", "RestartButton", "HintButton", "AssistButton", "PlayButton", "StepButton",
    "StopButton", "RecordButton", "SettingsButton", "CancelButton",
    "NewGameMenu", "UndoMenu", "RestartMenu", "HintMenu", "AssistMenu", "SettingsMenu", "ExitMenu",
    "RecordMenu", "PlayMenu", "StepMenu", "StopMenu", "HelpMenu", "AboutMenu", "StatisticsMenu",
    "BackToWinnableButton", "BackToWinnableMenu", "SafeHintMenu", "DemoMenu", "RedoButton", "RedoMenu",
    "PauseButton", "PauseMenu"};

} // namespace

const char* ControlName(Control c) { return int(c) < ControlCount ? ControlNames[int(c)] : "?"; }

GameWindow::GameWindow(Platform& platform, StartOptions options)
    : modalPlatform_(platform, [this](bool open) { OnModal(open); }), platform_(modalPlatform_),
      options_(std::move(options)) {
    ProgressOpen(Say(Text::Starting), 30);
    game_ = std::make_unique<Game>(static_cast<GameEvents&>(*this));
    // Which deals can be cleared, and who judges the positions of play.
    if (!options_.assetDir.empty()) deals_.Load(JoinPath(options_.assetDir, "verdicts.bin"));
    if (options_.verdictService) {
        verdicts_ = options_.verdictService;
    } else {
        ownVerdicts_ = std::make_unique<ImmediateVerdicts<GameWindow>>(*this);
        verdicts_ = ownVerdicts_.get();
    }
    gatheringPictureNotes_ = true;
    picturesNotCopied_ = options_.picturesNotCopied;
    OpenPicturesAndRenderer();
    game_->SetNextDeal(1, BaseSeed);
    progress_.position = 2;
    platform_.ProgressChanged(progress_);

    // The settings file stays open for the run. One that is there but cannot
    // be read (too large, not a file) gives the defaults; the player learns
    // why, and no write replaces it during the run.
    settings_ = std::make_unique<SettingsFile>(JoinPath(options_.configDir, SettingsFileName));
    const AppSettings s = ReadSettings();
    CheckFoldersWritable(s);
    judging_.Setup(options_.judgingService, options_.dataDir, dataWritable_);
    ReadWindowBounds(s);
    if (!settings_->ReadProblem().empty()) platform_.MessageBox(settings_->ReadProblem(), "Error", Buttons::Ok);
    ChooseStartDeal(s);
    ui_.timerInterval = s.playbackInterval;
    showClock_ = s.showClock;

    LoadTileSheet();
    UseEndPicture(true);
    gatheringPictureNotes_ = false;
    TellPictureNotes();
    LoadCatalogue();
    lossWatch_.SetShown(s.showVerdict);
    ui_.colour = 0x009F00;
    game_->SetAssist(false);
    game_->SetQuickRemoval(s.quickRemoval);

    // A record to play back, the game kept at the last close, or the game.
    if (!options_.args.empty()) {
        ProgressClose();
        if (StartPlayback(options_.args[0])) {
            UpdateClock();
            UpdateControls();
            return;
        }
        // A record that cannot be played leaves the player a game all the
        // same: the remembered one, as at any start.
        ProgressOpen(Say(Text::Dealing), 20);
    } else if (ResumeKeptGame()) {
        // A kept game of another board is played on its own board.
        if (!layoutPlay_) {
            ui_.caption = GameCaption(game_->GameNumber());
            StartOnRememberedBoard(s);
        }
        UpdateClock();
        UpdateControls();
        return;
    }
    DealStartGame();
    StartOnRememberedBoard(s);
    UpdateClock();
    UpdateControls();
}

void GameWindow::OpenPicturesAndRenderer() {
    renderer_ = std::make_unique<Renderer>(game_->GetBoard(), platform_, platform_, options_.scale);
    draw_ = options_.drawOverride ? options_.drawOverride : renderer_.get();
    game_->DrawTo(*draw_);
    renderer_->SetPictureDecoder(
        [this](const std::string& bytes, Picture& out) { return platform_.DecodePicture(bytes, out); });
    // The pictures drawn for larger frames lie beside the 1x files.
    renderer_->SetPictureLoader([this](const std::string& path, Picture& out) { return platform_.LoadPicture(path, out); });
    LoadBackground();
}

void GameWindow::CheckFoldersWritable(const AppSettings& s) {
    const auto note = [this](const std::string& dir, int why, Text meaning) {
        folderNote_ += (folderNote_.empty() ? "" : "\n") + Say(Text::FolderCannotWrite, {dir, std::strerror(why)}) +
                       "\n" + TextOf(meaning);
    };
    // Missing folders are made as the first write there would make them.
    for (const std::string& dir : {options_.configDir, options_.dataDir}) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
    }
    int why = 0;
    settingsWritable_ = FolderTakesFiles(options_.configDir, &why);
    if (!settingsWritable_) note(options_.configDir, why, Text::SettingsNotSaved);
    dataWritable_ = FolderTakesFiles(options_.dataDir, &why);
    if (dataWritable_) return;
    note(options_.dataDir, why, Text::DataNotSaved);
    // The start says so itself: no message for each write that fails.
    journalFailureShown_ = true;
    keptFailureShown_ = true;
    // A kept game is resumed here only once it is marked as taken in the
    // settings; when they cannot take the mark either, it waits.
    std::string bytes;
    if (s.resumeOn && !settingsWritable_ && ReadResumeBytes(ResumePath(), bytes) == ResumeRead::Ok &&
        ResumeFingerprint(bytes) != s.spentKeptGame)
        folderNote_ += std::string("\n") + TextOf(Text::ResumeWaitsForFolder);
}

void GameWindow::ReadWindowBounds(const AppSettings& s) {
    // Places only when positive, sizes within their range (a value outside
    // it reads as the default).
    if (s.windowLeft > 0) ui_.bounds.left = s.windowLeft;
    if (s.windowTop > 0) ui_.bounds.top = s.windowTop;
    ui_.bounds.width = s.windowWidth;
    ui_.bounds.height = s.windowHeight;
}

void GameWindow::ChooseStartDeal(const AppSettings& s) {
    const DealChoice d = dealSequence_.AtStart(options_.startGame, options_.startState, s.randomStart, s.winnableOnly,
                                               s.gameNumber, s.dealState, std::int32_t(platform_.Now()));
    game_->SetNextDeal(d.game, d.state);
}

void GameWindow::LoadCatalogue() {
    // A new application directory starts with the computed levels.
    if (!options_.assetDir.empty())
        catalogue_.UseComputedLevels(JoinPath(options_.assetDir, ComputedLevelsFileName));
    catalogue_.LoadCatalogue(options_.dataDir, this);
}

void GameWindow::DealStartGame() {
    DealGame();
    ui_.caption = GameCaption(game_->GameNumber());
    draw_->SetStatusColour(StatusWhite);
    draw_->ShowStatus(Status::ClickOnATile);
    ReportUnclearable(false);
}

GameWindow::~GameWindow() = default;

void GameWindow::CreateDialogs() {
    const StoredPlace p = ReadSettings().gameOverPlace;
    gameOverDialog_.place = {p.top, p.left};
    gameSelectDialog_ = std::make_unique<GameSelectDialog>(*settings_, catalogue_, static_cast<GameSelectHost&>(*this));
    settingsDialog_ = std::make_unique<SettingsDialog>(*settings_, catalogue_, static_cast<SettingsDialogHost&>(*this));
}

std::string GameWindow::ResolvePath(const std::string& name) const {
    if (name.empty() || name.front() == '/') return name;
    return JoinPath(options_.dataDir, name);
}

std::int16_t GameWindow::LevelOfGame(std::int32_t game) const { return catalogue_.LevelOf(game); }

void GameWindow::UpdateControls() const {
    ControlInputs in;
    in.boardCleared = game_->IsBoardCleared();
    in.hintMode = game_->HintMode();
    in.playbackRunning = game_->PlaybackRunning();
    in.playbackPaused = playbackPaused_;
    in.assistOn = game_->AssistOn();
    in.redoAvailable = game_->CanRedo();
    in.paused = paused_;
    if (layoutPlay_) {
        in.boardCleared = layoutPlay_->Cleared();
        in.hintMode = false;
        in.playbackRunning = layoutPlay_->PlaybackRunning();
        in.redoAvailable = layoutPlay_->CanRedo() && !in.playbackRunning;
    }
    const ControlStates s = ComputeControlStates(in);
    ui_.enabled = s.enabled;
    ui_.assistDown = s.assistDown;
    ui_.assistChecked = s.assistChecked;
    ui_.paused = s.pauseDown;
    ui_.pairsText = PairsText(layoutPlay_ ? layoutPlay_->Game().PairsLeft() : game_->PairsLeft());
    MirrorVerdictMark();
}

// ---- progress window

void GameWindow::ProgressOpen(const std::string& taskText, int maximum) {
    progress_.exists = true;
    progress_.taskText = taskText;
    progress_.migrationNoteVisible = false;
    progress_.maximum = maximum;
    progress_.position = 0;
    platform_.ProgressChanged(progress_);
}

void GameWindow::ProgressClose() {
    if (!progress_.exists) return;
    progress_.exists = false;
    platform_.ProgressChanged(progress_);
}

void GameWindow::Advance(int amount) {
    if (!progress_.exists) return;
    progress_.position = std::min(progress_.maximum, progress_.position + amount);
    platform_.ProgressChanged(progress_);
}

void GameWindow::ShowMigrationNote(bool visible) {
    if (!progress_.exists) return;
    progress_.migrationNoteVisible = visible;
    platform_.ProgressChanged(progress_);
}

void GameWindow::CatalogueMessage(const std::string& text) { platform_.MessageBox(text, "Error", Buttons::Ok); }

// ---- commands that open windows

void GameWindow::OnNewGame() {
    ShowGameSelection((layoutPlay_ ? layoutPlay_->GameNumber() : game_->GameNumber()) + 1);
}

void GameWindow::ShowGameSelection(std::int32_t n) { gameSelectDialog_->Open(n); }

void GameWindow::OnSettings() { ShowSettingsDialog(false); }

void GameWindow::ShowSettingsDialog(bool endOfGame) { settingsDialog_->Open(game_->GameNumber(), endOfGame); }

void GameWindow::OnExit() { platform_.RequestClose(); }

void GameWindow::OnHelp() { platform_.ShowHelp(); }

void GameWindow::OnAbout() {
    ui_.windowEnabled = false;
    aboutDialog_.shown = true;
}

void GameWindow::OnAboutOk() {
    ui_.windowEnabled = true;
    aboutDialog_.shown = false;
}

void GameWindow::OnTryAgain() {
    gameOverDialog_.shown = false;
    ui_.windowEnabled = true;
    OnRestart();
}

void GameWindow::OnGameOverNewGame() {
    gameOverDialog_.shown = false;
    ui_.windowEnabled = true;
    OnNewGame();
}

void GameWindow::OnGameOverBack() {
    gameOverDialog_.shown = false;
    ui_.windowEnabled = true;
}

void GameWindow::OnGameOverQuit() { platform_.RequestClose(); }

void GameWindow::OnStatistics() {
    JournalContents journal;
    const JournalRead read = ReadJournal(JournalPath(), journal);
    statisticsDialog_.Fill(read, journal);
    statisticsDialog_.window.shown = true;
    ui_.windowEnabled = false;
}

void GameWindow::OnStatisticsClose() {
    statisticsDialog_.window.shown = false;
    ui_.windowEnabled = true;
}

// ---- shutdown

bool GameWindow::OnCloseRequest() {
    if (platform_.MessageBox(Say(Text::ReallyQuit), "Close?", Buttons::YesNo) != Answer::Yes) return false;
    // The kept game first: a close cut short leaves the game rather than the window's places.
    KeepGameForResume();
    StoreSettingsAtClose();
    closing_ = true;
    // The judging of a board stops where it is (kept for the next start).
    judging_.Stop();
    UpdateClock();
    return true;
}

void GameWindow::StoreSettingsAtClose() {
    // The start said that the settings are not saved.
    if (!settingsWritable_) return;
    try {
        AppSettings s = ReadSettings();
        s.windowLeft = ui_.bounds.left;
        s.windowTop = ui_.bounds.top;
        s.windowWidth = ui_.bounds.width;
        s.windowHeight = ui_.bounds.height;
        s.gameNumber = game_->GameNumber();
        s.dealState = game_->DealSeed() & 0xFFFF;
        const DialogPlace p6 = settingsDialog_ ? settingsDialog_->window.place : DialogPlace{};
        const DialogPlace p5 = gameSelectDialog_ ? gameSelectDialog_->window.place : DialogPlace{};
        s.settingsPlace = {p6.top, p6.left};
        s.gameSelectPlace = {p5.top, p5.left};
        s.gameOverPlace = {gameOverDialog_.place.top, gameOverDialog_.place.left};
        WriteAppSettings(*settings_, s, SettingsGroup::Close);
    } catch (const std::exception& e) {
        // Said once, and the window closes all the same: the player must
        // never be kept from quitting, and nothing else could be saved.
        platform_.ErrorReport(e.what());
    }
}

// ---- guarded entry points for the platform

bool GameWindow::Invoke(Control c) {
    if (!Ui().windowEnabled || !Ui().IsEnabled(c)) return false;
    return Run([&] {
        switch (c) {
        case Control::NewButton: case Control::NewGameMenu: OnNewGame(); break;
        case Control::UndoButton: case Control::UndoMenu: OnUndo(); break;
        case Control::RedoButton: case Control::RedoMenu: OnRedo(); break;
        case Control::RestartButton: case Control::RestartMenu: OnRestart(); break;
        case Control::HintButton: case Control::HintMenu: OnHint(); break;
        case Control::AssistButton: case Control::AssistMenu: OnAssist(); break;
        case Control::PlayButton: case Control::PlayMenu: OnPlay(); break;
        case Control::StepButton: case Control::StepMenu: OnStep(); break;
        case Control::StopButton: case Control::StopMenu: OnStop(); break;
        case Control::RecordButton: case Control::RecordMenu: OnRecord(); break;
        case Control::SettingsButton: case Control::SettingsMenu: OnSettings(); break;
        case Control::CancelButton: OnCancel(); break;
        case Control::ExitMenu: OnExit(); break;
        case Control::HelpMenu: OnHelp(); break;
        case Control::AboutMenu: OnAbout(); break;
        case Control::StatisticsMenu: OnStatistics(); break;
        case Control::BackToWinnableButton: case Control::BackToWinnableMenu: OnBackToWinnable(); break;
        case Control::SafeHintMenu: OnSafeHint(); break;
        case Control::DemoMenu: OnDemo(); break;
        case Control::PauseButton: case Control::PauseMenu: OnPause(); break;
        case Control::Count: break;
        }
    });
}

// The board waits while a dialog is shown and while the game is paused.
void GameWindow::BoardPress(MouseButton button, int X, int Y, int W, int H) {
    if (!ui_.windowEnabled || paused_) return;
    Run([&] { OnBoardPress(button, X, Y, W, H); });
}

void GameWindow::BoardRelease(MouseButton button, int X, int Y, int W, int H) {
    if (!ui_.windowEnabled || paused_) return;
    Run([&] { OnBoardRelease(button, X, Y, W, H); });
}

void GameWindow::BoardKey(CursorKey key) {
    if (!ui_.windowEnabled || paused_) return;
    Run([&] {
        if (layoutPlay_)
            OtherBoardKey(key);
        else
            game_->CursorInput(key);
    });
}

} // namespace kobanu
