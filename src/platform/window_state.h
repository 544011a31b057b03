#pragma once
// The places and sizes of the windows, and the progress window's state: what
// the core tells the platform about its windows.
#include <string>

namespace kobanu {

struct WindowBounds {
    int left = 307;
    int top = 115;
    int width = 622;
    int height = 575;
    friend bool operator==(const WindowBounds&, const WindowBounds&) = default;
};

struct DialogPlace {
    int top = 256;
    int left = 367;
};

struct ProgressWindowState {
    bool exists = false;
    std::string taskText;
    bool migrationNoteVisible = false;
    int maximum = 30;
    int position = 0;
};

} // namespace kobanu
