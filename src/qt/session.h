#pragma once
// The desktop program: the Qt main window, the platform behind it, the
// verdict worker and the dialog windows around one Session of the game,
// built in the order the start-up needs.
#include <memory>
#include <string>

#include "qt/dialog_on_demand.h"
#include "qt/game_select_window.h"
#include "qt/main_window.h"
#include "qt/qt_platform.h"
#include "qt/settings_window.h"
#include "qt/statistics_window.h"
#include "qt/board_judging_worker.h"
#include "qt/verdict_worker.h"
#include "ui/game_window.h"
#include "ui/session.h"

namespace kobanu {

class DesktopApp {
public:
    explicit DesktopApp(const std::string& assetDir);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // The start-up sequence, then the dialogs, then the first mirror of the
    // state into the widgets. An error that escapes is shown in the standard
    // error box; false then, and the window is not usable. Unless the options
    // say otherwise, the installed assets are the session's and the live
    // verdict is asked on the worker thread.
    bool Start(StartOptions options);

    std::string assetDir;
    MainWindow window;
    QtPlatform platform;
    std::unique_ptr<VerdictWorker> verdicts;
    std::unique_ptr<BoardJudgingWorker> judging;
    Session session;
    GameWindow* gameWindow = nullptr; // the session's, once started
    // The game selection, settings and statistics dialogs' windows, mirrors
    // of gameWindow's, each built when its dialog first opens.
    DialogOnDemand<GameSelectWindow> gameSelectWindow;
    DialogOnDemand<SettingsWindow> settingsWindow;
    DialogOnDemand<StatisticsWindow> statisticsWindow;
};

// The face of the whole user interface: a Japanese font from Debian.
QFont UiFont();

// The Qt layer's texts in the language of the run. In Japanese, Qt's own
// texts (the buttons of message boxes, the file dialog) from Qt's
// translations installed with the system; in another language our catalogue
// (translations/kobanu_LANG.qm under assetDir, or the build's), and Qt's own
// texts stay English. False when a catalogue is missing; the texts then
// stay as written.
bool InstallQtTranslations(Language language = Language::Japanese, const std::string& assetDir = {});

// Where the catalogue of a language is read from, or empty when none is found.
QString TranslationFile(Language language, const std::string& assetDir);

} // namespace kobanu
