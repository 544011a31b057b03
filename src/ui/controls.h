#pragma once
// The observable state of the main window's controls. The core decides it;
// the Qt layer mirrors it into real widgets after every handler.
#include <array>
#include <cstdint>
#include <string>

#include "platform/window_state.h"
#include "text/texts.h"

namespace kobanu {

// The main window's tool buttons and menu entries. A button and the menu
// entry that shares its command are enabled and disabled together, but each
// keeps its own state.
enum class Control : std::uint8_t {
    NewButton, UndoButton, RestartButton, HintButton, AssistButton, PlayButton, StepButton,
    StopButton, RecordButton, SettingsButton, CancelButton,
    NewGameMenu, UndoMenu, RestartMenu, HintMenu, AssistMenu, SettingsMenu, ExitMenu,
    RecordMenu, PlayMenu, StepMenu, StopMenu, HelpMenu, AboutMenu,
    StatisticsMenu,
    // The commands that use the solver.
    BackToWinnableButton, BackToWinnableMenu, SafeHintMenu, DemoMenu,
    // Takes again a pair undo gave back.
    RedoButton, RedoMenu,
    // Stops the clock and hides the tiles until pressed again.
    PauseButton, PauseMenu,
    Count
};
inline constexpr int ControlCount = int(Control::Count);
const char* ControlName(Control c);

// The mark beside the level label: can the position on the board still be
// cleared?
struct VerdictMarkState {
    bool visible = false;
    std::string text;        // empty while a new deal's answer is awaited
    bool alarm = false;      // red: a removal turned a winnable position into a lost one
    std::string toolTip;
    // Rises once for each such removal; the window then shows the tool tip
    // once by itself.
    int alarmCount = 0;
    friend bool operator==(const VerdictMarkState&, const VerdictMarkState&) = default;
};

struct MainWindowState {
    // Worked out after every handler (ui/control_states.h), never set by hand.
    std::array<bool, ControlCount> enabled{};
    bool assistDown = false;     // AssistButton held down
    bool assistChecked = false;  // check mark of the assist menu entry
    // The game is paused: the pause button held down, its menu entry checked.
    bool paused = false;
    std::string caption = "Form1";
    std::string levelText = "0 /144  ";
    // The pairs of free matching tiles on the board, beside the tile count.
    std::string pairsText = Say(Text::PairsLeft, {"0"});
    VerdictMarkState verdict;
    bool windowEnabled = true;   // false while a dialog is shown
    bool boardVisible = true;
    WindowBounds bounds;
    std::uint32_t colour = 0x009F00; // 0xBBGGRR
    bool timerRunning = false;
    int timerInterval = 1000;
    // The deal's clock beside the level label; its display is refreshed
    // while clockTicking.
    std::string clockText = "0:00";
    bool clockVisible = true;
    bool clockTicking = false;

    MainWindowState() {
        enabled.fill(true);
        enabled[int(Control::StepButton)] = enabled[int(Control::StepMenu)] = false;
        enabled[int(Control::StopButton)] = enabled[int(Control::StopMenu)] = false;
        enabled[int(Control::RedoButton)] = enabled[int(Control::RedoMenu)] = false;
    }
    bool IsEnabled(Control c) const { return enabled[int(c)]; }
};

} // namespace kobanu
