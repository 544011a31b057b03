#pragma once
// One run of the game: the main window's logic started on a platform, its
// dialogs created, in the order the start-up needs. The desktop program and
// the command-line tool each hold one; only what they build around it
// differs (widgets and a worker thread, or a private home).
#include <memory>
#include <string>

#include "platform/platform.h"
#include "text/language.h"
#include "ui/game_window.h"

namespace kobanu {

class Session {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The start-up sequence, then the dialogs. An error that escapes is shown
    // in the platform's standard error box; false then, and there is no game.
    bool Start(Platform& platform, StartOptions options);
    // Ends the run: the game's logic goes before the platform it uses.
    void End() { window_.reset(); }

    bool Started() const { return window_ != nullptr; }
    GameWindow& Window() { return *window_; }
    const GameWindow& Window() const { return *window_; }

private:
    std::unique_ptr<GameWindow> window_;
};

// The language stored in the settings file of configDir (言語 in the
// settings dialog); Automatic when none, or the file cannot be read.
LanguageSetting StoredLanguage(const std::string& configDir);

// The language of a run started with that settings folder: the stored
// choice, or the desktop's.
Language LanguageOfRun(const std::string& configDir, const LocaleEnvironment& env);

} // namespace kobanu
