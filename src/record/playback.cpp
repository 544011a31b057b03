// REC, PLAY, Step and STOP: saving the game to a record file and replaying one.
#include <filesystem>

#include "model/redraw_pair.h"
#include "record/record_file.h"
#include "shell/form1.h"

namespace kobanu {

namespace {

// File-dialog filter in description|pattern pairs: record files (*.rcd), then all files.
const char* const RecordFilter = "記録 file|*.rcd|全てのファイル(*.*)|*.*";

// Keeps the trailing slash, so "/games/vt12.rcd" gives "/games/". Only '/' is looked for; a bare
// file name gives "./".
std::string DirectoryWithSeparator(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return "./";
    return path.substr(0, slash + 1);
}

} // namespace

std::string TForm1::RecDir() const {
    // The stored folder when it still exists, else the application directory.
    const std::string stored = settings->ReadString("Mode", "RecDir", "");
    std::error_code ec;
    // The error_code form lets an unreadable path count as missing instead of throwing.
    if (!stored.empty() && std::filesystem::is_directory(stored, ec)) return stored;
    return options_.dataDir;
}

// GameNumber 12 gives "vt12.rcd".
std::string TForm1::DefaultRecordName() const { return "vt" + std::to_string(GameNumber) + ".rcd"; }

std::optional<std::string> TForm1::RecordFileDialog(FileDialogKind kind, const char* title) {
    FileDialogRequest req;
    req.kind = kind;
    req.title = title;
    req.filter = RecordFilter;
    req.initialDir = RecDir();
    req.fileName = DefaultRecordName();
    return platform_.FileDialog(req);
}

// The game commands a running playback takes away and its end or STOP gives back.
void TForm1::EnableGameControls(bool on) {
    SetEnabled({Ctl::PrevButton, Ctl::P_back, Ctl::HintButton, Ctl::P_hint, Ctl::RestartButton, Ctl::P_restart,
                Ctl::AssistButton, Ctl::P_assist, Ctl::REC1, Ctl::RecButton, Ctl::PLAY1, Ctl::PlayButton,
                Ctl::NewButton, Ctl::P_newgame},
               on);
}

void TForm1::RecButtonClick() {
    const auto path = RecordFileDialog(FileDialogKind::Save, "REC: Select save file");
    if (!path) return;
    // The folder is remembered only after a successful save.
    if (!SaveRecord(*path)) return;
    settings->WriteString("Mode", "RecDir", DirectoryWithSeparator(*path));
    RecordSaved = true;
}

bool TForm1::SaveRecord(const std::string& path) {
    RecordFile rec;
    rec.gameNumber = GameNumber;
    rec.dealSeed = DealSeed;
    rec.removedCount = RemovedCount;
    // The full history is written, with removedCount saying how much of it has been played;
    // playback replays only that many entries.
    rec.entries = history;
    if (WriteRecordFile(path, rec) != RecordIo::Ok) {
        platform_.MessageBox("ファイルが開けません", "Error", Buttons::Ok);
        return false;
    }
    return true;
}

void TForm1::PlayButtonClick() {
    // Step is enabled only after STOP, so PLAY resumes the stopped replay instead of asking for a
    // file. After playback ends, Step is disabled and PLAY opens a file.
    if (ui.IsEnabled(Ctl::Step1)) {
        // Paused: resume.
        SelectionCount = 0;
        EnableGameControls(false);
        SetEnabled({Ctl::STOP1, Ctl::StopButton}, true);
        SetEnabled({Ctl::StepButton, Ctl::Step1}, false);
        PlaybackRunning = true;
        ui.timerRunning = true;
        return;
    }
    const auto path = RecordFileDialog(FileDialogKind::Open, "PLAY: Select recall file");
    if (!path) return;
    StartPlayback(*path);
    // Stored whether or not the file could be read.
    settings->WriteString("Mode", "RecDir", DirectoryWithSeparator(*path));
}

void TForm1::StartPlayback(const std::string& path) {
    RecordFile rec;
    std::string error;
    // On failure the current game is left as it was; only playbackError and the message report it.
    switch (ReadRecordFile(path, rec, error)) {
    case RecordIo::Ok: break;
    case RecordIo::CannotOpen:
        playbackError = "ファイルが開けません";
        platform_.MessageBox(playbackError, "Error", Buttons::Ok);
        return;
    case RecordIo::Invalid:
        playbackError = error;
        platform_.MessageBox(error, "Error", Buttons::Ok);
        return;
    }
    playbackError.clear();
    GameNumber = rec.gameNumber;
    // The generator is seeded before DealWithProgress, so the recorded deal comes back.
    gen.state = rec.dealSeed;
    PlaybackLength = rec.removedCount;
    history = rec.entries;

    DealWithProgress();
    ui.caption = "Kobanu #" + std::to_string(GameNumber);
    draw->ShowStatus(100, 0);
    // Reset after dealing: replay starts from the full board, and each timer tick (Timer1Timer)
    // advances toward PlaybackLength.
    RemovedCount = 0;
    UpdateLevelLabel();
    SelectionCount = 0;
    EnableGameControls(false);
    SetEnabled({Ctl::STOP1, Ctl::StopButton}, true);
    PlaybackRunning = true;
    ui.timerRunning = true;
    ui.Enable(Ctl::CancelButton, false);
}

bool TForm1::ReplayNextPair() {
    std::string error;
    // History holds two entries per pair, so the pair number is RemovedCount / 2 + 1; with 6
    // removed, the next is pair 4.
    if (!CheckReplayPair(board, history[RemovedCount], history[RemovedCount + 1], RemovedCount / 2 + 1, error)) {
        // A record that does not fit this deal stops as STOP would; nothing is removed.
        if (PlaybackRunning) StopButtonClick();
        playbackError = error;
        platform_.MessageBox(error, "Error", Buttons::Ok);
        return false;
    }
    // The pair is drawn in two stages, with an immediate repaint between them so the first stage
    // reaches the screen.
    RedrawPair(board, history, *draw, 2, RemovedCount);
    platform_.RepaintNow();
    RedrawPair(board, history, *draw, 0, RemovedCount);
    RemovedCount = std::int16_t(RemovedCount + 2);
    UpdateLevelLabel();
    return true;
}

void TForm1::PlaybackTick() {
    // One pair per tick until the recorded length is reached; a failed pair has already stopped
    // the timer.
    if (RemovedCount < PlaybackLength) {
        ReplayNextPair();
        return;
    }
    ui.timerRunning = false;
    EnableGameControls(true);
    // STOP and Step go off together, so a later PLAY asks for a new file.
    SetEnabled({Ctl::STOP1, Ctl::StopButton, Ctl::StepButton, Ctl::Step1}, false);
    PlaybackRunning = false;
    BoardCleared = false;
    NoMovesLeft = false;
    ui.Enable(Ctl::CancelButton, true);
    // The record emptied the whole board: it ends as a cleared game, with the undo and help
    // commands off and nothing left to save.
    if (RemovedCount == TileCount) {
        SetEnabled({Ctl::PrevButton, Ctl::P_back, Ctl::HintButton, Ctl::P_hint, Ctl::RestartButton, Ctl::P_restart,
                    Ctl::AssistButton, Ctl::P_assist},
                   false);
        draw->ShowEndScreen();
        BoardCleared = true;
        RecordSaved = true;
        ui.Enable(Ctl::CancelButton, false);
        return;
    }
    // Otherwise play continues from where the record ends, or the no-pair ending runs.
    if (FindPairs(board, pairs) > 0)
        draw->ShowStatus(1, 0);
    else
        NoPairLeft();
}

void TForm1::Timer1Timer() { PlaybackTick(); }

void TForm1::StepButtonClick() {
    // At the end, Step finishes the playback as the timer would.
    if (RemovedCount >= PlaybackLength) {
        PlaybackTick();
        return;
    }
    ReplayNextPair();
}

void TForm1::StopButtonClick() {
    // Skipped when every tile is gone, since there is no next pair to draw.
    if (RemovedCount < TileCount) RedrawPair(board, history, *draw, 3, RemovedCount);
    ui.timerRunning = false;
    EnableGameControls(true);
    SetEnabled({Ctl::STOP1, Ctl::StopButton}, false);
    // Step goes on, which PlayButtonClick takes as the sign to resume.
    SetEnabled({Ctl::StepButton, Ctl::Step1}, true);
    BoardCleared = false;
    NoMovesLeft = false;
    PlaybackRunning = false;
    ui.Enable(Ctl::CancelButton, true);
}

} // namespace kobanu
