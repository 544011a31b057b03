#include "ui/control_states.h"

namespace kobanu {

ControlStates ComputeControlStates(const ControlInputs& in) {
    ControlStates s;
    // Playing on the board: not on the end picture, not while a playback
    // runs, not while the game is paused.
    const bool play = !in.boardCleared && !in.playbackRunning && !in.paused;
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
    // Saving the record changes nothing on the board, so a pause allows it;
    // a playback waits, as every other move does.
    set({Control::RecordButton, Control::RecordMenu}, outsideHint);
    set({Control::PlayButton, Control::PlayMenu}, outsideHint && !in.paused);
    set({Control::NewButton, Control::NewGameMenu}, !in.playbackRunning);
    set({Control::StopButton, Control::StopMenu}, in.playbackRunning && !in.paused);
    set({Control::StepButton, Control::StepMenu}, in.playbackPaused && !in.playbackRunning && !in.paused);
    // The end picture has no clock and no tiles to hide.
    set({Control::PauseButton, Control::PauseMenu}, !in.boardCleared);
    set({Control::SettingsButton, Control::SettingsMenu, Control::ExitMenu, Control::HelpMenu, Control::AboutMenu,
         Control::StatisticsMenu},
        true);
    s.assistDown = s.assistChecked = in.assistOn;
    s.pauseDown = in.paused;
    return s;
}

} // namespace kobanu
