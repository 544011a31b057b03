#pragma once
// The observable state of the main window's controls. The core decides it;
// the Qt layer mirrors it into real widgets after every handler.
#include <array>
#include <cstdint>
#include <string>

namespace kobanu {

// Tool buttons and menu entries by their component names.
enum class Ctl : std::uint8_t {
    NewButton, PrevButton, RestartButton, HintButton, AssistButton, PlayButton, StepButton,
    StopButton, RecButton, LevelButton, CancelButton,
    P_newgame, P_back, P_restart, P_hint, P_assist, P_set, Exit1,
    REC1, PLAY1, Step1, STOP1, Help2, P_ver,
    Count
};
inline constexpr int CtlCount = int(Ctl::Count);
const char* ControlName(Ctl c);

enum class MouseButton { Left, Right, Middle };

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
    std::string label1;
    bool label3Visible = false;
    int maximum = 30;
    int position = 0;
};

struct MainWindowState {
    std::array<bool, CtlCount> enabled{};
    bool assistDown = false;     // AssistButton held down
    bool assistChecked = false;  // check mark of P_assist
    std::string caption = "Form1";
    std::string label1 = "0 /144  ";
    bool windowEnabled = true;   // false while a dialog is shown
    bool vimgVisible = true;
    WindowBounds bounds;
    std::uint32_t colour = 0x009F00; // 0xBBGGRR
    bool timerRunning = false;
    int timerInterval = 1000;

    MainWindowState() {
        enabled.fill(true);
        enabled[int(Ctl::StepButton)] = enabled[int(Ctl::Step1)] = false;
        enabled[int(Ctl::StopButton)] = enabled[int(Ctl::STOP1)] = false;
    }
    bool IsEnabled(Ctl c) const { return enabled[int(c)]; }
    void Enable(Ctl c, bool on = true) { enabled[int(c)] = on; }
};

} // namespace kobanu
