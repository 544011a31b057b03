#pragma once
// One run of the game window: the Qt main window, the platform behind it and
// TForm1, built in the order the start-up needs.
#include <memory>
#include <string>

#include "platform/qt/main_window.h"
#include "platform/qt/qt_platform.h"
#include "shell/form1.h"

namespace kobanu {

class Form5Window;
class Form6Window;

class Session {
public:
    explicit Session(const std::string& assetDir);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The start-up sequence, then the dialogs, then the first mirror of the
    // state into the widgets. An error that escapes is shown in the standard
    // error box; false then, and the window is not usable.
    bool Start(StartOptions options);

    MainWindow window;
    QtPlatform platform;
    std::unique_ptr<TForm1> form1;
    // The game selection and settings dialogs' windows, mirrors of form1's.
    std::unique_ptr<Form5Window> form5Window;
    std::unique_ptr<Form6Window> form6Window;
};

// The face of the whole user interface: a Japanese font from Debian.
QFont UiFont();

} // namespace kobanu
