// REC, PLAY, Step and STOP: saving the game to a record file and replaying one.
#include <filesystem>

#include "record/record_file.h"
#include "ui/game_window.h"
#include "text/texts.h"

namespace kobanu {

namespace {

std::string DirectoryWithSeparator(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return "./";
    return path.substr(0, slash + 1);
}

} // namespace

std::string GameWindow::RecDir() const {
    // The stored folder when it still exists, else the application directory.
    const std::string stored = ReadSettings().recordFolder;
    std::error_code ec;
    if (!stored.empty() && std::filesystem::is_directory(stored, ec)) return stored;
    return options_.dataDir;
}

std::string GameWindow::DefaultRecordName() const {
    return "vt" + std::to_string(layoutPlay_ ? layoutPlay_->GameNumber() : game_->GameNumber()) + ".rcd";
}

std::optional<std::string> GameWindow::RecordFileDialog(FileDialogKind kind, const char* title) {
    FileDialogRequest req;
    req.kind = kind;
    req.title = title;
    req.filter = TextOf(Text::RecordFileFilter);
    req.initialDir = RecDir();
    req.fileName = DefaultRecordName();
    return platform_.FileDialog(req);
}

void GameWindow::StoreRecordFolder(const std::string& path) {
    // The start said that the settings are not saved.
    if (!settingsWritable_) return;
    AppSettings s = ReadSettings();
    s.recordFolder = DirectoryWithSeparator(path);
    WriteAppSettings(*settings_, s, SettingsGroup::RecordFolder);
}

void GameWindow::OnRecord() {
    const auto path = RecordFileDialog(FileDialogKind::Save, "REC: Select save file");
    if (!path) return;
    if (!SaveRecord(*path)) return;
    StoreRecordFolder(*path);
    if (layoutPlay_)
        layoutPlay_->MarkRecordSaved();
    else
        game_->MarkRecordSaved();
    // The file dialog closes without a sign that anything was written.
    platform_.MessageBox(Say(Text::RecordSaved, {*path}), "REC", Buttons::Ok);
}

bool GameWindow::SaveRecord(const std::string& path) {
    // A record of another board carries the board after the classic bytes.
    if (WriteRecordFile(path, layoutPlay_ ? layoutPlay_->ToRecord() : game_->ToRecord()) != RecordIo::Ok) {
        platform_.MessageBox(Say(Text::CannotOpenFile), "Error", Buttons::Ok);
        return false;
    }
    return true;
}

void GameWindow::OnPlay() {
    if (playbackPaused_) {
        // Stopped before its end: go on.
        RunPlayback();
        if (demoPlaying_ && layoutPlay_) {
            layoutPlay_->ShowStatus(Status::DemoRunning);
            ShowOtherBoard(false);
        } else if (demoPlaying_) {
            draw_->ShowStatus(Status::DemoRunning);
        }
        return;
    }
    // The record's deal takes the place of the game in play: a game the
    // player is in the middle of is given up only when they say so.
    if (GameInPlayUnfinished() &&
        platform_.MessageBox(Say(Text::PlayOverGame), "Sure ?", Buttons::YesNo) != Answer::Yes)
        return;
    const auto path = RecordFileDialog(FileDialogKind::Open, "PLAY: Select recall file");
    if (!path) return;
    StartPlayback(*path);
    // Stored whether or not the file could be read.
    StoreRecordFolder(*path);
}

bool GameWindow::StartPlayback(const std::string& path) {
    RecordFile rec;
    std::string error;
    switch (ReadAnyRecordFile(path, rec, error)) {
    case RecordIo::Ok: break;
    case RecordIo::CannotOpen:
        playbackError_ = Say(Text::CannotOpenFile);
        platform_.MessageBox(playbackError_, "Error", Buttons::Ok);
        return false;
    case RecordIo::Invalid:
        playbackError_ = error;
        platform_.MessageBox(error, "Error", Buttons::Ok);
        return false;
    }
    // The whole record on a board of its own deal first: a record that does
    // not fit is refused before the game in play or a control changes.
    if (!BoardRecordFitsItsDeal(rec, error)) {
        playbackError_ = error;
        platform_.MessageBox(error, "Error", Buttons::Ok);
        return false;
    }
    if (rec.board) {
        StartBoardPlayback(rec);
        return true;
    }
    // A classic record on another board: the classic board comes back for it.
    LeaveOtherBoard();
    playbackError_.clear();
    demoPlaying_ = false;
    game_->LoadRecord(rec);

    DealWithProgress(Status::Blank);
    UpdateLevelLabel();
    RunPlayback();
    return true;
}

void GameWindow::RunPlayback() {
    playbackPaused_ = false;
    if (layoutPlay_)
        layoutPlay_->StartPlaybackRun();
    else
        game_->StartPlaybackRun();
    ui_.timerRunning = true;
}

bool GameWindow::ReplayNextPair() {
    if (layoutPlay_) return OtherBoardReplayNextPair();
    std::string error;
    if (game_->ReplayNextPair(error)) return true;
    // A record that does not fit this deal stops as STOP would; nothing is removed.
    if (game_->PlaybackRunning()) OnStop();
    playbackError_ = error;
    platform_.MessageBox(error, "Error", Buttons::Ok);
    return false;
}

void GameWindow::OnPlaybackTick() {
    // A pause holds the playback where it is; the next tick after it goes on.
    if (paused_) return;
    if (layoutPlay_ ? layoutPlay_->NextLinePair().has_value() : game_->RemovedCount() < game_->PlaybackLength()) {
        ReplayNextPair();
        return;
    }
    EndPlayback();
}

void GameWindow::EndPlayback() {
    if (layoutPlay_) return OtherBoardEndPlayback();
    ui_.timerRunning = false;
    playbackPaused_ = false;
    if (!demoPlaying_) {
        game_->FinishPlayback();
        return;
    }
    // The demo's clear is not the player's: no end picture, and the line
    // says who took the last pair. A click on the board deals the next game.
    demoPlaying_ = false;
    game_->FinishPlayback(false);
    if (game_->IsBoardCleared()) draw_->ShowStatus(Status::DemoCleared);
}

void GameWindow::OnStep() {
    if (layoutPlay_ ? !layoutPlay_->NextLinePair() : game_->RemovedCount() >= game_->PlaybackLength()) {
        EndPlayback();
        return;
    }
    ReplayNextPair();
}

void GameWindow::OnStop() {
    ui_.timerRunning = false;
    playbackPaused_ = true;
    if (layoutPlay_) {
        layoutPlay_->StopPlayback();
        if (demoPlaying_) layoutPlay_->ShowStatus(Status::DemoStopped);
        ShowOtherBoard(false);
        return;
    }
    game_->StopPlayback();
    if (demoPlaying_) draw_->ShowStatus(Status::DemoStopped);
}

} // namespace kobanu
