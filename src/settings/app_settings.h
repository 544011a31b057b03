#pragma once
// What the game keeps in its settings file "vt95.ini", typed. Every section,
// key, default and range is named once, in app_settings.cpp; the rest of the
// program reads and writes these fields only.
//
// Every read sees the file as it is on disk (SettingsFile keeps the parsed
// text while the file is unchanged), so ReadAppSettings is cheap enough to
// call wherever a value is needed. Each write stores one group of keys, in
// one atomic replacement of the file.
#include <cstdint>
#include <string>

#include "settings/settings_file.h"

namespace kobanu {

// A dialog's place on the screen, as stored.
struct StoredPlace {
    std::int32_t top = 256;
    std::int32_t left = 367;
    friend bool operator==(const StoredPlace&, const StoredPlace&) = default;
};

struct AppSettings {
    // [Desktop] The main window. A place of 0 or less (or none) leaves the
    // window where it opens by default.
    std::int32_t windowLeft = -1;
    std::int32_t windowTop = -1;
    std::int32_t windowWidth = 622;
    std::int32_t windowHeight = 575;
    // [Game] The game dealt at the next start, and the generator state it is
    // dealt from; -1: none stored.
    std::int32_t gameNumber = -1;
    std::int32_t dealState = -1;
    // The fingerprint of a kept game already taken (or finished) whose file
    // the folder would not let go: never resumed again. Empty: none.
    std::string spentKeptGame;
    // The places of the game-over dialog, the game selection and the
    // settings dialog, each in a section of its own.
    StoredPlace gameOverPlace;
    StoredPlace gameSelectPlace;
    StoredPlace settingsPlace;
    // [Mode] The player's options.
    std::string tileSheet = "Pai.bmp";
    std::string endPicture = "End.bmp";
    bool randomStart = false;    // a random game at start and after a clear
    bool keepAssist = false;     // the assist stays on into the next deal
    bool showClock = true;
    bool resumeOn = true;        // the unfinished game is kept at close
    bool winnableOnly = false;   // deals that cannot be cleared are skipped
    bool showVerdict = true;     // the live verdict mark
    std::int32_t playbackInterval = 1000; // ms between two replayed pairs
    bool quickRemoval = false;
    bool byLevel = false;        // the game selection lists games by level
    std::string recordFolder;    // where the record file dialogs open
    std::int32_t language = 0;   // LanguageSetting: 0 the desktop's, 1 Japanese, 2 English
    // [Game] The board played on, by the name the board chooser shows.
    std::string board = "turtle";

    friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

// The keys that are written together.
enum class SettingsGroup {
    Close,        // the window's bounds, the next game, the dialogs' places
    Options,      // the settings dialog's OK
    ByLevel,      // the game selection's choice of list
    RecordFolder, // after a record file dialog
    SpentKeptGame, // a kept game the folder would not let go
    Board,        // the board chooser's choice
};

// All values, each its default when missing, unreadable or outside its range.
AppSettings ReadAppSettings(const SettingsFile& file);
// Stores the group's keys from values, in one replacement of the file.
// Throws SettingsWriteError when the file cannot be stored; then nothing of
// the group is stored.
void WriteAppSettings(SettingsFile& file, const AppSettings& values, SettingsGroup group);

} // namespace kobanu
