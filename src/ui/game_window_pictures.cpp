// The pictures: where each is read from, the tile sheet and the end picture
// named in the settings.
#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "files/regular_file.h"
#include "platform/handler_error.h"
#include "ui/game_window.h"

namespace kobanu {

std::vector<std::string> GameWindow::PicturePaths(const std::string& name, const char* defaultName) const {
    std::vector<std::string> paths{ResolvePath(name)};
    // Only when the folder has no such file: a picture the player put there
    // in its place and got wrong is theirs to hear about, not to be covered.
    struct stat st {};
    if (name == defaultName && !options_.assetDir.empty() && ::lstat(paths[0].c_str(), &st) != 0 && errno == ENOENT)
        paths.push_back(JoinPath(options_.assetDir, name));
    return paths;
}

void GameWindow::LoadTileSheet() {
    const std::string name = ReadSettings().tileSheet;
    std::string why;
    for (const std::string& path : PicturePaths(name, DefaultTileSheet)) {
        // The reason told is the application folder's file's, the one the player can mend.
        std::string thisWhy;
        if (renderer_->LoadTileSheet(path, &thisWhy)) {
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
            if ((tileSheetLoaded_ = renderer_->LoadTileSheet(path))) break;
}

void GameWindow::LoadEndPicture() {
    const std::string name = ReadSettings().endPicture;
    Picture p;
    for (const std::string& path : PicturePaths(name, DefaultEndPicture))
        if (platform_.LoadPicture(path, p)) {
            renderer_->SetEndPicture(std::move(p), path);
            return;
        }
    platform_.MessageBox("終了画像ファイルが開けません", "Error", Buttons::Ok);
    if (renderer_->EndPicture().Empty() && name != DefaultEndPicture)
        for (const std::string& path : PicturePaths(DefaultEndPicture, DefaultEndPicture))
            if (platform_.LoadPicture(path, p)) {
                renderer_->SetEndPicture(std::move(p), path);
                break;
            }
}

} // namespace kobanu
