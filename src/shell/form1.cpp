// Start-up, shutdown, dealing and the small dialogs of the main window.
#include "shell/form1.h"

#include <algorithm>
#include <filesystem>

namespace kobanu {

namespace {

// Indexed by the value of Ctl, so the names must follow the enumerators one for one:
// Ctl::HintButton, the fourth enumerator (value 3), gives "HintButton".
const char* const ControlNames[CtlCount] = {
    "NewButton", "PrevButton", "RestartButton", "HintButton", "AssistButton", "PlayButton", "StepButton",
    "StopButton", "RecButton", "LevelButton", "CancelButton",
    "P_newgame", "P_back", "P_restart", "P_hint", "P_assist", "P_set", "Exit1",
    "REC1", "PLAY1", "Step1", "STOP1", "Help2", "P_ver"};

// Puts exactly one slash between directory and name: "cfg" and "vt95.ini" give "cfg/vt95.ini", and
// so does "cfg/". An empty directory leaves the name unchanged.
std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

} // namespace

// Ctl::Count and any larger value give "?" instead of reading past the table.
const char* ControlName(Ctl c) { return int(c) < CtlCount ? ControlNames[int(c)] : "?"; }

// Start-up runs in a fixed order. The settings file must exist before the window bounds and the
// game are read from it, and the renderer must exist before the tile sheet and end picture are
// loaded into it.
TForm1::TForm1(Platform& platform, StartOptions options) : platform_(platform), options_(std::move(options)) {
    // 1. The progress window, painted at once.
    ProgressOpen("起動中．．．", 30);

    // 2. Frame and pictures.
    renderer = std::make_unique<Renderer>(board, platform_, platform_);
    // A recording fake given in the options takes every drawing request; otherwise they go to the
    // renderer, which renderer keeps owning.
    draw = options_.drawOverride ? options_.drawOverride : renderer.get();
    // A background that fails to load is no error: StartUp gets a null pointer instead.
    const bool haveBackground = platform_.LoadPicture(ResolvePath("Back_Img.bmp"), background);
    renderer->StartUp(haveBackground ? &background : nullptr);

    // 3. Generator and game 1.
    gen.state = BaseSeed;
    // Game 1 with the base seed stays in force unless the options or the settings name another
    // game.
    GameNumber = 1;

    // 4.
    progress.position = 2;
    // Tells the platform about the new position at once: 2 of the 30 set when the window opened.
    platform_.ProgressChanged(progress);

    // 5. The settings file stays open for the run.
    settings = std::make_unique<SettingsFile>(JoinPath(options_.configDir, SettingsFileName));

    // 6. Window bounds: places only when positive, sizes always.
    const std::int32_t left = settings->ReadInteger("Desktop", "Left", -1);
    const std::int32_t top = settings->ReadInteger("Desktop", "Top", -1);
    // A missing or non-positive place (the -1 default) keeps the WindowBounds defaults 307 and
    // 115. Width and height are taken as read, with 622 by 575 when they are missing.
    if (left > 0) ui.bounds.left = left;
    if (top > 0) ui.bounds.top = top;
    ui.bounds.width = settings->ReadInteger("Desktop", "Width", 622);
    ui.bounds.height = settings->ReadInteger("Desktop", "Height", 575);

    // 7. The remembered or a random game.
    if (options_.startGame) {
        // An explicit start game overrides the settings. Without a start state, the seed is
        // derived from the game number, so the deal matches that number.
        GameNumber = *options_.startGame;
        gen.state = options_.startState.value_or(SeedForGame(GameNumber));
    } else if (settings->ReadBool("Mode", "RndOn", false)) {
        // The number is picked using the current time, and the generator is then reset to that
        // game's own seed.
        GameNumber = RandomGameNumber(gen, std::int32_t(platform_.Now()));
        gen.state = SeedForGame(GameNumber);
    } else {
        // GameNo and RndData are restored independently. Each is used only when positive, so a
        // file with only GameNo deals that game from the base seed.
        const std::int32_t no = settings->ReadInteger("Game", "GameNo", -1);
        if (no > 0) GameNumber = no;
        const std::int32_t rnd = settings->ReadInteger("Game", "RndData", -1);
        if (rnd > 0) gen.state = rnd;
    }

    // 8. Playback interval.
    ui.timerInterval = settings->ReadInteger("Mode", "Interval", 1000);

    // 9. Pictures named in the settings.
    LoadTileSheet();
    // Each loader shows its own message when its file cannot be opened, and start-up goes on.
    LoadEndPicture();

    // 10. The difficulty catalogue in the application directory.
    catalogue.LoadCatalogue(options_.dataDir, this);

    // 11. Window colour.
    ui.colour = 0x009F00;

    // 12. Assist off.
    AssistOn = false;
    // The tool button's down state and the menu check mark follow AssistOn and are cleared
    // together with it.
    ui.assistDown = false;
    ui.assistChecked = false;

    // 13. A record to play back, or the game.
    if (!options_.args.empty()) {
        // With a record on the command line nothing is dealt here: the progress window is closed
        // and playback takes over, so gameDealt is not set by this path.
        ProgressClose();
        StartPlayback(options_.args[0]);
    } else {
        // DealGame closes the progress window. ReportUnclearable(false) only warns, because the
        // game selection dialog does not exist before CreateDialogs.
        DealGame();
        ReportUnclearable(false);
        ui.caption = "Kobanu #" + std::to_string(GameNumber);
        draw->SetStatusColour(StatusWhite);
        draw->ShowStatus(1, 0);
    }
}

TForm1::~TForm1() = default;

// Must follow the constructor, because it reads through settings. Form4 gets only its place; Form5
// and Form6 get the settings file, the catalogue and this window as host. Setting dialogsCreated
// lets ReportUnclearable open the selection.
void TForm1::CreateDialogs() {
    form4.place.top = settings->ReadInteger("Form4", "Top", 256);
    form4.place.left = settings->ReadInteger("Form4", "Left", 367);
    form5 = std::make_unique<TForm5>(*settings, catalogue, static_cast<Form5Host&>(*this));
    form6 = std::make_unique<TForm6>(*settings, catalogue, static_cast<Form6Host&>(*this));
    dialogsCreated = true;
}

// Empty names and names starting with '/' are used as given. Others are taken relative to the
// application directory, so "Pai.bmp" becomes dataDir + "/Pai.bmp".
std::string TForm1::ResolvePath(const std::string& name) const {
    if (name.empty() || name.front() == '/') return name;
    return JoinPath(options_.dataDir, name);
}

std::int16_t TForm1::LevelOfGame(std::int32_t game) const { return catalogue.LevelOf(game); }

// ---- progress window

void TForm1::ProgressOpen(const std::string& label1, int maximum) {
    // Opening resets the position and hides label 3, so a reused window shows none of the previous
    // task's progress.
    progress.exists = true;
    progress.label1 = label1;
    progress.label3Visible = false;
    progress.maximum = maximum;
    progress.position = 0;
    platform_.ProgressChanged(progress);
}

void TForm1::ProgressClose() {
    // Closing when no window is open does nothing and does not notify the platform.
    if (!progress.exists) return;
    progress.exists = false;
    platform_.ProgressChanged(progress);
}

// Ignored when no progress window is open. The position is capped at the maximum: 28 + 5 with a
// maximum of 30 gives 30.
void TForm1::Advance(int amount) {
    if (!progress.exists) return;
    progress.position = std::min(progress.maximum, progress.position + amount);
    platform_.ProgressChanged(progress);
}

void TForm1::ShowLabel3(bool visible) {
    if (!progress.exists) return;
    progress.label3Visible = visible;
    platform_.ProgressChanged(progress);
}

void TForm1::SetEnabled(std::initializer_list<Ctl> controls, bool on) {
    for (Ctl c : controls) ui.Enable(c, on);
}

// ---- dealing

void TForm1::DealGame() {
    // DealBoard returns the seed of this deal. DealSeed keeps it so RestartGame can deal the same
    // board again and FormClose can save it.
    DealSeed = DealBoard(board, gen);
    RemovedCount = 0;
    draw->FullDraw(this);
    SelectionCount = 0;
    HintMode = false;
    NoMovesLeft = false;
    BoardCleared = false;
    ui.vimgVisible = true;
    // Undo, hint and restart come back on, since clearing a board turns them off. Step stays off.
    SetEnabled({Ctl::PrevButton, Ctl::P_back, Ctl::HintButton, Ctl::P_hint, Ctl::RestartButton, Ctl::P_restart}, true);
    ProgressClose();
    HintIndex = 0;
    SetEnabled({Ctl::StepButton, Ctl::Step1}, false);
    SetEnabled({Ctl::AssistButton, Ctl::P_assist, Ctl::CancelButton}, true);
    // With Mode/HelpReset set, assist stays on across deals; otherwise it is switched off together
    // with its button and check mark.
    if (!settings->ReadBool("Mode", "HelpReset", false)) {
        AssistOn = false;
        ui.assistDown = false;
        ui.assistChecked = false;
    }
    // VimgMouseUp ignores board clicks until this is set.
    gameDealt = true;
    UpdateLevelLabel();
}

void TForm1::ReportUnclearable(bool openSelection) {
    // A game whose catalogue level is 4 is never reported, even when IsUnclearable holds.
    if (!IsUnclearable(board) || LevelOfGame(GameNumber) == 4) return;
    platform_.MessageBox("この面はクリア不可能です", "Error", Buttons::Ok);
    // The dialogs do not exist yet while a command-line playback starts up.
    if (openSelection && dialogsCreated) ShowGameSelection(GameNumber + 1);
}

// The progress window opened here is closed again inside DealGame.
void TForm1::DealWithProgress() {
    ProgressOpen("牌の配置中 ...", 20);
    DealGame();
    ReportUnclearable(true);
}

void TForm1::StartGame(std::int32_t n) {
    // The generator is set to the game's own seed before dealing, so a given number always yields
    // the same board.
    gen.state = SeedForGame(n);
    GameNumber = n;
    DealWithProgress();
    ui.caption = "Kobanu #" + std::to_string(n);
    draw->ShowStatus(1, 0);
}

void TForm1::NextGame() {
    // RndOn is read again on every call, so a change made in the settings takes effect with the
    // next game.
    if (settings->ReadBool("Mode", "RndOn", false)) {
        GameNumber = RandomGameNumber(gen, std::int32_t(platform_.Now()));
        gen.state = SeedForGame(GameNumber);
    } else {
        // Past 32000 the generator simply goes on; such games are unrated.
        ++GameNumber;
    }
    DealWithProgress();
    ui.caption = "Kobanu #" + std::to_string(GameNumber);
    draw->ShowStatus(1, 0);
}

void TForm1::RestartGame() {
    // After NoPairLeft the restart happens without the question.
    if (!NoMovesLeft &&
        platform_.MessageBox("     やり直しますか?", "Sure ?", Buttons::YesNo) != Answer::Yes)
        return;
    // Restoring DealSeed makes DealBoard produce the current game's board again. The game number
    // and caption stay as they are.
    gen.state = DealSeed;
    DealWithProgress();
    draw->ShowStatus(1, 0);
}

void TForm1::UpdateLevelLabel() {
    // With 10 tiles removed this gives "Level : " + the level's name + "    10 /144  ".
    ui.label1 = "Level : " + DifficultyCatalogue::LevelName(LevelOfGame(GameNumber)) + "    " +
                std::to_string(RemovedCount) + " /144  ";
}

void TForm1::LoadTileSheet() {
    const std::string name = settings->ReadString("Mode", "PaiImage", "Pai.bmp");
    // The name comes from Mode/PaiImage, defaulting to "Pai.bmp". A failed load only shows a
    // message.
    if (!renderer->LoadTileSheet(ResolvePath(name)))
        platform_.MessageBox("牌のimageファイルが開けません", "Error", Buttons::Ok);
}

void TForm1::LoadEndPicture() {
    const std::string name = settings->ReadString("Mode", "EndImage", "End.bmp");
    // The end picture reaches the renderer only when it loaded.
    Picture p;
    if (platform_.LoadPicture(ResolvePath(name), p))
        renderer->SetEndPicture(p);
    else
        platform_.MessageBox("終了画像ファイルが開けません", "Error", Buttons::Ok);
}

// ---- commands that open windows

void TForm1::NewButtonClick() { ShowGameSelection(GameNumber + 1); }

// NewButtonClick opens the selection at the game after the current one.
void TForm1::ShowGameSelection(std::int32_t n) { form5->Open(n); }

void TForm1::LevelButtonClick() { ShowSettingsDialog(false); }

// endOfGame is true only when EndOfGameClick opens the dialog after a record was saved.
void TForm1::ShowSettingsDialog(bool endOfGame) { form6->Open(GameNumber, endOfGame); }

void TForm1::Exit1Click() { platform_.RequestClose(); }

void TForm1::Help2Click() { platform_.ShowHelp(); }

void TForm1::P_verClick() {
    // The main window stays disabled for Invoke and the board entries until Form3Button1Click
    // enables it again.
    ui.windowEnabled = false;
    form3.shown = true;
}

void TForm1::Form3Button1Click() {
    ui.windowEnabled = true;
    form3.shown = false;
}

// Each Form4 button hides the dialog and re-enables the main window that NoPairLeft disabled, then
// acts. Ret only closes the dialog.
void TForm1::Form4AgnButtonClick() {
    form4.shown = false;
    ui.windowEnabled = true;
    RestartButtonClick();
}

void TForm1::Form4NewButtonClick() {
    form4.shown = false;
    ui.windowEnabled = true;
    NewButtonClick();
}

void TForm1::Form4RetButtonClick() {
    form4.shown = false;
    ui.windowEnabled = true;
}

void TForm1::Form4EndButtonClick() { platform_.RequestClose(); }

void TForm1::RestartButtonClick() { RestartGame(); }

// ---- shutdown

bool TForm1::FormClose() {
    // Declining keeps the window open and writes nothing.
    if (platform_.MessageBox("      終了しますか？", "Close?", Buttons::YesNo) != Answer::Yes) return false;
    try {
        // Every write stores the file at once, so a failure part way leaves the earlier values
        // already written.
        settings->WriteInteger("Desktop", "Left", ui.bounds.left);
        settings->WriteInteger("Desktop", "Top", ui.bounds.top);
        settings->WriteInteger("Desktop", "Width", ui.bounds.width);
        settings->WriteInteger("Desktop", "Height", ui.bounds.height);
        settings->WriteInteger("Game", "GameNo", GameNumber);
        // Only the low 16 bits of the seed are stored. A seed whose low bits are all zero is
        // written as 0, fails the "> 0" test at the next start, and the base seed is used.
        settings->WriteInteger("Game", "RndData", DealSeed & 0xFFFF);
        // A dialog that was never created writes the DialogPlace defaults, top 256 and left 367.
        const DialogPlace p6 = form6 ? form6->window.place : DialogPlace{};
        const DialogPlace p5 = form5 ? form5->window.place : DialogPlace{};
        settings->WriteInteger("Form6", "Top", p6.top);
        settings->WriteInteger("Form6", "Left", p6.left);
        settings->WriteInteger("Form5", "Top", p5.top);
        settings->WriteInteger("Form5", "Left", p5.left);
        settings->WriteInteger("Form4", "Top", form4.place.top);
        settings->WriteInteger("Form4", "Left", form4.place.left);
    } catch (const std::exception& e) {
        // A value that cannot be stored abandons the close, so the player can try again.
        platform_.ErrorReport(e.what());
        return false;
    }
    // closing is set only once every value has been written.
    closing = true;
    return true;
}

// ---- guarded entry points for the platform

bool TForm1::Invoke(Ctl c) {
    // Returns false, doing nothing, for a disabled control or a main window disabled by a dialog.
    // Run also gives false when the handler throws.
    if (!ui.windowEnabled || !ui.IsEnabled(c)) return false;
    return Run([&] {
        switch (c) {
        case Ctl::NewButton: case Ctl::P_newgame: NewButtonClick(); break;
        case Ctl::PrevButton: case Ctl::P_back: PrevButtonClick(); break;
        case Ctl::RestartButton: case Ctl::P_restart: RestartButtonClick(); break;
        case Ctl::HintButton: case Ctl::P_hint: HintButtonClick(); break;
        case Ctl::AssistButton:
            // The tool button flips its own down state here, and its handler then toggles AssistOn
            // and the check mark. P_assist sets all three itself.
            ui.assistDown = !ui.assistDown;
            AssistButtonClick();
            break;
        case Ctl::P_assist: P_assistClick(); break;
        case Ctl::PlayButton: case Ctl::PLAY1: PlayButtonClick(); break;
        case Ctl::StepButton: case Ctl::Step1: StepButtonClick(); break;
        case Ctl::StopButton: case Ctl::STOP1: StopButtonClick(); break;
        case Ctl::RecButton: case Ctl::REC1: RecButtonClick(); break;
        case Ctl::LevelButton: case Ctl::P_set: LevelButtonClick(); break;
        case Ctl::CancelButton: CancelButtonClick(); break;
        case Ctl::Exit1: Exit1Click(); break;
        case Ctl::Help2: Help2Click(); break;
        case Ctl::P_ver: P_verClick(); break;
        // Count names no control and does nothing.
        case Ctl::Count: break;
        }
    });
}

void TForm1::BoardPress(MouseButton button, int X, int Y, int W, int H) {
    // Board input is dropped while a dialog disables the window.
    if (!ui.windowEnabled) return;
    Run([&] { VimgMouseDown(button, X, Y, W, H); });
}

void TForm1::BoardRelease(MouseButton button, int X, int Y, int W, int H) {
    if (!ui.windowEnabled) return;
    Run([&] { VimgMouseUp(button, X, Y, W, H); });
}

} // namespace kobanu
