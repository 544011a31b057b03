// Start-up, shutdown, dealing and the small dialogs of the main window.
#include "ui/game_window.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "catalogue/computed_levels.h"
#include "settings/settings_ranges.h"

namespace kobanu {

namespace {

const char* const ControlNames[ControlCount] = {
    "NewButton", "UndoButton", "RestartButton", "HintButton", "AssistButton", "PlayButton", "StepButton",
    "StopButton", "RecordButton", "SettingsButton", "CancelButton",
    "NewGameMenu", "UndoMenu", "RestartMenu", "HintMenu", "AssistMenu", "SettingsMenu", "ExitMenu",
    "RecordMenu", "PlayMenu", "StepMenu", "StopMenu", "HelpMenu", "AboutMenu", "StatisticsMenu",
    "BackToWinnableButton", "BackToWinnableMenu", "SafeHintMenu", "DemoMenu"};

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

} // namespace

const char* ControlName(Control c) { return int(c) < ControlCount ? ControlNames[int(c)] : "?"; }

GameWindow::GameWindow(Platform& platform, StartOptions options)
    : modalPlatform_(platform, [this](bool open) { OnModal(open); }), platform_(modalPlatform_),
      options_(std::move(options)) {
    // 1. The progress window, painted at once.
    ProgressOpen("起動中．．．", 30);

    // 2. Frame and pictures. The renderer draws the game's board.
    game_ = std::make_unique<Game>(static_cast<GameEvents&>(*this));
    // Which deals can be cleared, and who judges the positions of play.
    if (!options_.assetDir.empty()) deals_.Load(JoinPath(options_.assetDir, "verdicts.bin"));
    if (options_.verdictService) {
        verdicts_ = options_.verdictService;
    } else {
        ownVerdicts_ = std::make_unique<ImmediateVerdicts<GameWindow>>(*this);
        verdicts_ = ownVerdicts_.get();
    }
    renderer = std::make_unique<Renderer>(game_->GetBoard(), platform_, platform_, options_.scale);
    draw = options_.drawOverride ? options_.drawOverride : renderer.get();
    game_->DrawTo(*draw);
    renderer->SetPictureDecoder([this](const std::string& bytes, Picture& out) { return platform_.DecodePicture(bytes, out); });
    // The pictures drawn for larger frames lie beside the 1x files.
    renderer->SetPictureLoader([this](const std::string& path, Picture& out) { return platform_.LoadPicture(path, out); });
    std::string backgroundPath = ResolvePath(DefaultBackground);
    bool haveBackground = false;
    for (const std::string& path : PicturePaths(DefaultBackground, DefaultBackground))
        if (platform_.LoadPicture(path, background)) {
            haveBackground = true;
            backgroundPath = path;
            break;
        }
    renderer->StartUp(haveBackground ? &background : nullptr, backgroundPath);

    // 3. Generator and game 1.
    game_->SetNextDeal(1, BaseSeed);

    // 4.
    progress.position = 2;
    platform_.ProgressChanged(progress);

    // 5. The settings file stays open for the run.
    settings = std::make_unique<SettingsFile>(JoinPath(options_.configDir, SettingsFileName));

    // 6. Window bounds: places only when positive, sizes within their range
    // (settings/settings_ranges.h; a value outside it is the default).
    const std::int32_t left = ReadIntegerInRange(*settings, "Desktop", "Left", -1, WindowPlaceRange);
    const std::int32_t top = ReadIntegerInRange(*settings, "Desktop", "Top", -1, WindowPlaceRange);
    if (left > 0) ui.bounds.left = left;
    if (top > 0) ui.bounds.top = top;
    ui.bounds.width = ReadIntegerInRange(*settings, "Desktop", "Width", 622, WindowSizeRange);
    ui.bounds.height = ReadIntegerInRange(*settings, "Desktop", "Height", 575, WindowSizeRange);
    // A settings file that is there but cannot be read (too large, not a
    // file) gives the defaults; the player learns why, and no write
    // replaces it during the run.
    if (!settings->ReadProblem().empty()) platform_.MessageBox(settings->ReadProblem(), "Error", Buttons::Ok);

    // 7. The remembered or a random game.
    if (options_.startGame) {
        const std::int32_t n = *options_.startGame;
        game_->SetNextDeal(n, options_.startState.value_or(SeedForGame(n)));
    } else if (settings->ReadBool("Mode", "RndOn", false)) {
        const std::int32_t n = RandomGame();
        game_->SetNextDeal(n, SeedForGame(n));
    } else {
        const std::int32_t no = ReadIntegerInRange(*settings, "Game", "GameNo", -1, GameNumberRange);
        const std::int32_t rnd = ReadIntegerInRange(*settings, "Game", "RndData", -1, DealStateRange);
        game_->SetNextDeal(no > 0 ? no : 1, rnd > 0 ? rnd : BaseSeed);
    }

    // 8. Playback interval; the clock shown or not.
    ui.timerInterval = ReadIntegerInRange(*settings, "Mode", "Interval", 1000, IntervalRange);
    showClock_ = settings->ReadBool("Mode", "ClockOn", true);
    if (!options_.assetDir.empty()) haveVerdicts_ = LoadVerdicts(JoinPath(options_.assetDir, "verdicts.bin"), verdictBits_);

    // 9. Pictures named in the settings.
    LoadTileSheet();
    LoadEndPicture();

    // 10. The difficulty catalogue in the application directory; a new
    // directory starts with the computed levels.
    if (!options_.assetDir.empty()) catalogue.UseComputedLevels(JoinPath(options_.assetDir, ComputedLevelsFileName));
    catalogue.LoadCatalogue(options_.dataDir, this);
    showVerdict_ = settings->ReadBool("Mode", "ShowVerdict", true);

    // 11. Window colour.
    ui.colour = 0x009F00;

    // 12. Assist off.
    game_->SetAssist(false);
    ui.assistDown = false;
    ui.assistChecked = false;
    game_->SetQuickRemoval(settings->ReadBool("Mode", QuickRemovalKey, false));

    // 13. A record to play back, the game kept at the last close, or the game.
    if (!options_.args.empty()) {
        ProgressClose();
        if (StartPlayback(options_.args[0])) {
            UpdateClock();
            return;
        }
        // A record that cannot be played leaves the player a game all the
        // same: the remembered one, as at any start.
        ProgressOpen("牌の配置中 ...", 20);
    } else if (ResumeKeptGame()) {
        ui.caption = "Kobanu #" + std::to_string(game_->GameNumber());
        UpdateClock();
        return;
    }
    DealStartGame();
    UpdateClock();
}

void GameWindow::DealStartGame() {
    DealGame();
    ReportUnclearable(false);
    ui.caption = "Kobanu #" + std::to_string(game_->GameNumber());
    draw->SetStatusColour(StatusWhite);
    draw->ShowStatus(Status::ClickOnATile);
}

GameWindow::~GameWindow() = default;

void GameWindow::CreateDialogs() {
    gameOverDialog.place.top = ReadIntegerInRange(*settings, "Form4", "Top", 256, DialogPlaceRange);
    gameOverDialog.place.left = ReadIntegerInRange(*settings, "Form4", "Left", 367, DialogPlaceRange);
    gameSelectDialog = std::make_unique<GameSelectDialog>(*settings, catalogue, static_cast<GameSelectHost&>(*this));
    settingsDialog = std::make_unique<SettingsDialog>(*settings, catalogue, static_cast<SettingsDialogHost&>(*this));
    dialogsCreated = true;
}

std::string GameWindow::ResolvePath(const std::string& name) const {
    if (name.empty() || name.front() == '/') return name;
    return JoinPath(options_.dataDir, name);
}

std::vector<std::string> GameWindow::PicturePaths(const std::string& name, const char* defaultName) const {
    std::vector<std::string> paths{ResolvePath(name)};
    // Only when the folder has no such file: a picture the player put there
    // in its place and got wrong is theirs to hear about, not to be covered.
    struct stat st {};
    if (name == defaultName && !options_.assetDir.empty() && ::lstat(paths[0].c_str(), &st) != 0 && errno == ENOENT)
        paths.push_back(JoinPath(options_.assetDir, name));
    return paths;
}

std::int16_t GameWindow::LevelOfGame(std::int32_t game) const { return catalogue.LevelOf(game); }

// ---- progress window

void GameWindow::ProgressOpen(const std::string& taskText, int maximum) {
    progress.exists = true;
    progress.taskText = taskText;
    progress.migrationNoteVisible = false;
    progress.maximum = maximum;
    progress.position = 0;
    platform_.ProgressChanged(progress);
}

void GameWindow::ProgressClose() {
    if (!progress.exists) return;
    progress.exists = false;
    platform_.ProgressChanged(progress);
}

void GameWindow::Advance(int amount) {
    if (!progress.exists) return;
    progress.position = std::min(progress.maximum, progress.position + amount);
    platform_.ProgressChanged(progress);
}

void GameWindow::ShowMigrationNote(bool visible) {
    if (!progress.exists) return;
    progress.migrationNoteVisible = visible;
    platform_.ProgressChanged(progress);
}

void GameWindow::SetEnabled(std::initializer_list<Control> controls, bool on) {
    for (Control c : controls) ui.Enable(c, on);
}

// ---- dealing

void GameWindow::DealGame() {
    EndDealSession();
    game_->Deal(this);
    ui.boardVisible = true;
    SetEnabled({Control::UndoButton, Control::UndoMenu, Control::HintButton, Control::HintMenu, Control::RestartButton, Control::RestartMenu}, true);
    ProgressClose();
    SetEnabled({Control::StepButton, Control::StepMenu}, false);
    SetEnabled({Control::AssistButton, Control::AssistMenu, Control::CancelButton}, true);
    SetEnabled({Control::BackToWinnableButton, Control::BackToWinnableMenu, Control::SafeHintMenu, Control::DemoMenu}, true);
    if (!settings->ReadBool("Mode", "HelpReset", false)) {
        game_->SetAssist(false);
        ui.assistDown = false;
        ui.assistChecked = false;
    }
    UpdateLevelLabel();
    // A new deal is judged at once: the verdicts file knows the numbered
    // games, and the message after the deal needs the answer.
    dealVerdict_ = deals_.OfDeal(game_->GameNumber(), game_->DealSeed());
    ++positionId_;
    positionMoved_ = removedByPlayer_ = lossCheck_ = false;
    ui.verdict.alarm = false;
    ShowVerdict(dealVerdict_);
}

void GameWindow::ReportUnclearable(bool openSelection) {
    // The exact verdict; the two quick patterns only if it ever were missing.
    const bool lost = dealVerdict_ == SolveVerdict::NotWinnable ||
                      (dealVerdict_ == SolveVerdict::Undecided && IsUnclearable(game_->GetBoard()));
    if (!lost || LevelOfGame(game_->GameNumber()) == 4) return;
    platform_.MessageBox("この面はクリア不可能です", "Error", Buttons::Ok);
    // The dialogs do not exist yet while a command-line playback starts up.
    if (openSelection && dialogsCreated) ShowGameSelection(game_->GameNumber() + 1);
}

void GameWindow::DealWithProgress() {
    ProgressOpen("牌の配置中 ...", 20);
    DealGame();
    ReportUnclearable(true);
}

void GameWindow::StartGame(std::int32_t n) {
    game_->SetNextDeal(n, SeedForGame(n));
    DealWithProgress();
    ui.caption = "Kobanu #" + std::to_string(n);
    draw->ShowStatus(Status::ClickOnATile);
}

void GameWindow::NextGame() {
    if (settings->ReadBool("Mode", "RndOn", false)) {
        const std::int32_t n = RandomGame();
        game_->SetNextDeal(n, SeedForGame(n));
    } else if (game_->GameNumber() >= LastGameNumber) {
        // The end of the numbers a game can have: round to the first.
        game_->SetNextDeal(1, SeedForGame(1));
    } else {
        // Past 32000 the generator simply goes on from where this deal left
        // it; such games are unrated.
        std::int32_t n = game_->GameNumber() + 1, state = game_->GeneratorState();
        if (WinnableOnly()) SkipLostDeals(n, state);
        game_->SetNextDeal(n, state);
    }
    DealWithProgress();
    ui.caption = "Kobanu #" + std::to_string(game_->GameNumber());
    draw->ShowStatus(Status::ClickOnATile);
}

void GameWindow::RestartGame() {
    if (!game_->NoMovesLeft() &&
        platform_.MessageBox("     やり直しますか?", "Sure ?", Buttons::YesNo) != Answer::Yes)
        return;
    game_->RewindToDealStart();
    DealWithProgress();
    draw->ShowStatus(Status::ClickOnATile);
}

void GameWindow::UpdateLevelLabel() {
    ui.levelText = "Level : " + DifficultyCatalogue::LevelName(LevelOfGame(game_->GameNumber())) + "    " +
                   std::to_string(game_->RemovedCount()) + " /144  ";
}

void GameWindow::LoadTileSheet() {
    const std::string name = settings->ReadString("Mode", "PaiImage", DefaultTileSheet);
    std::string why;
    for (const std::string& path : PicturePaths(name, DefaultTileSheet)) {
        // The reason told is the application folder's file's, the one the player can mend.
        std::string thisWhy;
        if (renderer->LoadTileSheet(path, &thisWhy)) {
            tileSheetLoaded_ = true;
            return;
        }
        if (why.empty()) why = thisWhy;
    }
    // The sheet in use stays; the reason goes under the message.
    platform_.MessageBox(WithReason("牌のimageファイルが開けません", why), "Error", Buttons::Ok);
    // Nothing loaded yet (start-up): the default sheet rather than black tiles.
    if (!tileSheetLoaded_ && name != DefaultTileSheet)
        for (const std::string& path : PicturePaths(DefaultTileSheet, DefaultTileSheet))
            if ((tileSheetLoaded_ = renderer->LoadTileSheet(path))) break;
}

void GameWindow::SetQuickRemoval(bool on) { game_->SetQuickRemoval(on); }

void GameWindow::LoadEndPicture() {
    const std::string name = settings->ReadString("Mode", "EndImage", DefaultEndPicture);
    Picture p;
    for (const std::string& path : PicturePaths(name, DefaultEndPicture))
        if (platform_.LoadPicture(path, p)) {
            renderer->SetEndPicture(std::move(p), path);
            return;
        }
    platform_.MessageBox("終了画像ファイルが開けません", "Error", Buttons::Ok);
    if (renderer->EndPicture().Empty() && name != DefaultEndPicture)
        for (const std::string& path : PicturePaths(DefaultEndPicture, DefaultEndPicture))
            if (platform_.LoadPicture(path, p)) {
                renderer->SetEndPicture(std::move(p), path);
                break;
            }
}

void GameWindow::CatalogueMessage(const std::string& text) { platform_.MessageBox(text, "Error", Buttons::Ok); }

// ---- commands that open windows

void GameWindow::OnNewGame() { ShowGameSelection(game_->GameNumber() + 1); }

void GameWindow::ShowGameSelection(std::int32_t n) { gameSelectDialog->Open(n); }

void GameWindow::OnSettings() { ShowSettingsDialog(false); }

void GameWindow::ShowSettingsDialog(bool endOfGame) { settingsDialog->Open(game_->GameNumber(), endOfGame); }

void GameWindow::OnExit() { platform_.RequestClose(); }

void GameWindow::OnHelp() { platform_.ShowHelp(); }

void GameWindow::OnAbout() {
    ui.windowEnabled = false;
    aboutDialog.shown = true;
}

void GameWindow::OnAboutOk() {
    ui.windowEnabled = true;
    aboutDialog.shown = false;
}

void GameWindow::OnTryAgain() {
    gameOverDialog.shown = false;
    ui.windowEnabled = true;
    OnRestart();
}

void GameWindow::OnGameOverNewGame() {
    gameOverDialog.shown = false;
    ui.windowEnabled = true;
    OnNewGame();
}

void GameWindow::OnGameOverBack() {
    gameOverDialog.shown = false;
    ui.windowEnabled = true;
}

void GameWindow::OnGameOverQuit() { platform_.RequestClose(); }

void GameWindow::OnStatistics() {
    JournalContents journal;
    const JournalRead read = ReadJournal(JournalPath(), journal);
    statisticsDialog.Fill(read, journal);
    statisticsDialog.window.shown = true;
    ui.windowEnabled = false;
}

void GameWindow::OnStatisticsClose() {
    statisticsDialog.window.shown = false;
    ui.windowEnabled = true;
}

void GameWindow::OnRestart() { RestartGame(); }

// ---- shutdown

bool GameWindow::OnCloseRequest() {
    if (platform_.MessageBox("      終了しますか？", "Close?", Buttons::YesNo) != Answer::Yes) return false;
    try {
        settings->WriteInteger("Desktop", "Left", ui.bounds.left);
        settings->WriteInteger("Desktop", "Top", ui.bounds.top);
        settings->WriteInteger("Desktop", "Width", ui.bounds.width);
        settings->WriteInteger("Desktop", "Height", ui.bounds.height);
        settings->WriteInteger("Game", "GameNo", game_->GameNumber());
        settings->WriteInteger("Game", "RndData", game_->DealSeed() & 0xFFFF);
        const DialogPlace p6 = settingsDialog ? settingsDialog->window.place : DialogPlace{};
        const DialogPlace p5 = gameSelectDialog ? gameSelectDialog->window.place : DialogPlace{};
        settings->WriteInteger("Form6", "Top", p6.top);
        settings->WriteInteger("Form6", "Left", p6.left);
        settings->WriteInteger("Form5", "Top", p5.top);
        settings->WriteInteger("Form5", "Left", p5.left);
        settings->WriteInteger("Form4", "Top", gameOverDialog.place.top);
        settings->WriteInteger("Form4", "Left", gameOverDialog.place.left);
    } catch (const std::exception& e) {
        // Said once, and the window closes all the same: the player must
        // never be kept from quitting, and nothing else could be saved.
        platform_.ErrorReport(e.what());
    }
    closing = true;
    KeepGameForResume();
    UpdateClock();
    return true;
}

// ---- guarded entry points for the platform

bool GameWindow::Invoke(Control c) {
    if (!ui.windowEnabled || !ui.IsEnabled(c)) return false;
    return Run([&] {
        switch (c) {
        case Control::NewButton: case Control::NewGameMenu: OnNewGame(); break;
        case Control::UndoButton: case Control::UndoMenu: OnUndo(); break;
        case Control::RestartButton: case Control::RestartMenu: OnRestart(); break;
        case Control::HintButton: case Control::HintMenu: OnHint(); break;
        case Control::AssistButton:
            ui.assistDown = !ui.assistDown;
            OnAssistButton();
            break;
        case Control::AssistMenu: OnAssistMenu(); break;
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
        case Control::Count: break;
        }
    });
}

void GameWindow::BoardPress(MouseButton button, int X, int Y, int W, int H) {
    if (!ui.windowEnabled) return;
    Run([&] { OnBoardPress(button, X, Y, W, H); });
}

void GameWindow::BoardRelease(MouseButton button, int X, int Y, int W, int H) {
    if (!ui.windowEnabled) return;
    Run([&] { OnBoardRelease(button, X, Y, W, H); });
}

void GameWindow::BoardKey(CursorKey key) {
    if (!ui.windowEnabled) return;
    Run([&] { OnBoardKey(key); });
}

} // namespace kobanu
