// The pictures: where each is read from, the tile sheet and the end picture
// named in the settings, and the background.
#include <utility>

#include "files/regular_file.h"
#include "platform/handler_error.h"
#include "ui/game_window.h"
#include "text/texts.h"

namespace kobanu {

namespace {

// Why a picture the platform would not load is no picture, as the player reads it.
std::string PictureProblem(const std::string& path) {
    std::string bytes;
    const FileRead read = ReadRegularFilePrefix(path, 1, bytes);
    if (read != FileRead::Ok) return FileReadMessage(read, path, PictureFileLimit);
    return Say(Text::FileNotAPicture, {path});
}

} // namespace

bool GameWindow::LoadPictureFile(const std::string& name, const char* defaultName, const PictureLoad& load,
                                 std::string& folderWhy) {
    const std::string path = ResolvePath(name);
    folderWhy.clear();
    if (load(path, folderWhy)) return true;
    std::string bytes;
    const bool missing = ReadRegularFilePrefix(path, 1, bytes) == FileRead::Missing;
    if (folderWhy.empty()) folderWhy = PictureProblem(path);
    // A picture the player chose is theirs to hear about, not to be covered.
    if (name != defaultName || options_.assetDir.empty()) return false;
    // The default one the folder holds could not be used: whatever is wrong
    // with it (a start could not copy it on a full disk, a cut copy, no
    // access), the installed copy shows the same picture.
    std::string installedWhy;
    if (!load(JoinPath(options_.assetDir, name), installedWhy)) return false;
    // Missing, it is only what a start that could not copy it leaves, and
    // the start says so itself; anything else the player learns of.
    if (!missing) NotePictureReplaced(path, folderWhy);
    return true;
}

void GameWindow::NotePictureReplaced(const std::string& path, const std::string& why) {
    pictureNotes_.push_back(Say(Text::PictureNote, {path, why}));
    if (!gatheringPictureNotes_) TellPictureNotes();
}

void GameWindow::TellPictureNotes() {
    // The folders and the copies are the start's to tell, once, with its
    // notes on the pictures: one message says all that went wrong.
    std::string text = std::exchange(folderNote_, {});
    const std::string notCopied = std::exchange(picturesNotCopied_, {});
    if (!pictureNotes_.empty()) {
        text += (text.empty() ? "" : "\n") + Say(Text::InstalledPicturesUsed);
        for (const std::string& note : pictureNotes_) text += "\n" + note;
        if (!notCopied.empty()) text += "\n" + notCopied;
    } else if (!notCopied.empty()) {
        text += (text.empty() ? "" : "\n") + notCopied + "\n" + TextOf(Text::InstalledPicturesUsedAfterNote);
    }
    pictureNotes_.clear();
    if (!text.empty()) platform_.MessageBox(text, "Error", Buttons::Ok);
}

void GameWindow::LoadBackground() {
    std::string why;
    std::string used = ResolvePath(DefaultBackground);
    Picture background;
    const bool loaded = LoadPictureFile(DefaultBackground, DefaultBackground,
                                        [&](const std::string& path, std::string&) {
                                            if (!platform_.LoadPicture(path, background)) return false;
                                            used = path;
                                            return true;
                                        },
                                        why);
    // The renderer keeps the picture itself: no second copy of the floor.
    renderer_->StartUp(loaded ? std::move(background) : Picture(), used);
    if (!loaded) platform_.MessageBox(WithReason(Say(Text::BackgroundCannotOpen), why), "Error", Buttons::Ok);
}

void GameWindow::LoadTileSheet() {
    const std::string name = ReadSettings().tileSheet;
    const auto loadSheet = [&](const std::string& path, std::string& why) { return renderer_->LoadTileSheet(path, &why); };
    // The reason told is the application folder's file's, the one the player can mend.
    std::string why;
    if (LoadPictureFile(name, DefaultTileSheet, loadSheet, why)) {
        tileSheetLoaded_ = true;
        if (layoutPlay_) ShowOtherBoard(false);
        return;
    }
    // The sheet in use stays; the reason goes under the message.
    platform_.MessageBox(WithReason(Say(Text::TileSheetCannotOpen), why), "Error", Buttons::Ok);
    // Nothing loaded yet (start-up): the default sheet rather than black tiles.
    std::string defaultWhy;
    if (!tileSheetLoaded_ && name != DefaultTileSheet)
        tileSheetLoaded_ = LoadPictureFile(DefaultTileSheet, DefaultTileSheet, loadSheet, defaultWhy);
}

void GameWindow::LoadEndPicture() { UseEndPicture(false); }

void GameWindow::UseEndPicture(bool readWhenShown) {
    const std::string name = ReadSettings().endPicture;
    const auto loadEnd = [&](const std::string& path, std::string&) {
        if (readWhenShown) {
            // Checked now, so that the start still says when it is no
            // picture, and read when the end screen first shows.
            if (!platform_.PictureLooksLoadable(path)) return false;
            renderer_->SetEndPictureFile(path);
            return true;
        }
        Picture p;
        if (!platform_.LoadPicture(path, p)) return false;
        renderer_->SetEndPicture(std::move(p), path);
        return true;
    };
    std::string why;
    if (LoadPictureFile(name, DefaultEndPicture, loadEnd, why)) return;
    platform_.MessageBox(Say(Text::EndPictureCannotOpen), "Error", Buttons::Ok);
    if (!renderer_->HasEndPicture() && name != DefaultEndPicture)
        LoadPictureFile(DefaultEndPicture, DefaultEndPicture, loadEnd, why);
}

void GameWindow::ReadEndPictureForEndScreen() {
    // A file that read at the start but no longer does (changed since) is
    // told now, and the end screen shows without a picture.
    if (!renderer_->LoadEndPicture()) platform_.MessageBox(Say(Text::EndPictureCannotOpen), "Error", Buttons::Ok);
}

} // namespace kobanu
