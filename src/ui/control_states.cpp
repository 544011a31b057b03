#include "ui/control_states.h"

namespace kobanu {

ControlStates ComputeControlStates(const ControlInputs& in) {
    ControlStates s;
    // Playing on the board: not on the end picture, not while a playback runs.
    const bool play = !in.boardCleared && !in.playbackRunning;
    // Taking a pair back, and the record commands, wait for a shown hint to end.
    const bool outsideHint = !in.hintMode && !in.playbackRunning;
    auto set = [&](std::initializer_list<Control> controls, bool on) {
        for (Control c : controls) s.enabled[int(c)] = on;
    };
    set({Control::UndoButton, Control::UndoMenu}, play && !in.hintMode);
    set({Control::RedoButton, Control::RedoMenu}, play && !in.hintMode && in.redoAvailable);
    set({Control::HintButton, Control::HintMenu, Control::RestartButton, Control::RestartMenu, Control::AssistButton,
         Control::AssistMenu, Control::CancelButton, Control::BackToWinnableButton, Control::BackToWinnableMenu,
         Control::SafeHintMenu, Control::DemoMenu},
        play);
    set({Control::RecordButton, Control::RecordMenu, Control::PlayButton, Control::PlayMenu}, outsideHint);
    set({Control::NewButton, Control::NewGameMenu}, !in.playbackRunning);
    set({Control::StopButton, Control::StopMenu}, in.playbackRunning);
    set({Control::StepButton, Control::StepMenu}, in.playbackPaused && !in.playbackRunning);
    set({Control::SettingsButton, Control::SettingsMenu, Control::ExitMenu, Control::HelpMenu, Control::AboutMenu,
         Control::StatisticsMenu},
        true);
    s.assistDown = s.assistChecked = in.assistOn;
    return s;
}

} // namespace kobanu
