// Which controls are live in each state that matters: a table from the
// game's and the window's state to every enabled and checked state.
#include <gtest/gtest.h>

#include <set>

#include "ui/control_states.h"

namespace kobanu {
namespace {

using C = Control;

// The controls that are off in a state; every other one is on.
struct Case {
    const char* name;
    ControlInputs in;
    std::set<Control> off;
};

const std::set<Control> PlaybackOnly = {C::StepButton, C::StepMenu, C::StopButton, C::StopMenu};

TEST(ControlStates, EachStateEnablesExactlyItsControls) {
    const Case cases[] = {
        {"playing", {}, PlaybackOnly},
        {"a hint shown",
         {.hintMode = true},
         {C::StepButton, C::StepMenu, C::StopButton, C::StopMenu, C::UndoButton, C::UndoMenu, C::RecordButton,
          C::RecordMenu, C::PlayButton, C::PlayMenu}},
        {"the board cleared",
         {.boardCleared = true},
         {C::StepButton, C::StepMenu, C::StopButton, C::StopMenu, C::UndoButton, C::UndoMenu, C::HintButton,
          C::HintMenu, C::RestartButton, C::RestartMenu, C::AssistButton, C::AssistMenu, C::CancelButton,
          C::BackToWinnableButton, C::BackToWinnableMenu, C::SafeHintMenu, C::DemoMenu}},
        {"a playback running",
         {.playbackRunning = true},
         {C::StepButton, C::StepMenu, C::UndoButton, C::UndoMenu, C::HintButton, C::HintMenu, C::RestartButton,
          C::RestartMenu, C::AssistButton, C::AssistMenu, C::CancelButton, C::RecordButton, C::RecordMenu,
          C::PlayButton, C::PlayMenu, C::NewButton, C::NewGameMenu, C::BackToWinnableButton, C::BackToWinnableMenu,
          C::SafeHintMenu, C::DemoMenu}},
        // STOP: the game's commands come back, and Step goes on.
        {"a playback paused", {.playbackPaused = true}, {C::StopButton, C::StopMenu}},
        // Stopped on the last pair: the cleared board's commands stay off.
        {"paused on a cleared board",
         {.boardCleared = true, .playbackPaused = true},
         {C::StopButton, C::StopMenu, C::UndoButton, C::UndoMenu, C::HintButton, C::HintMenu, C::RestartButton,
          C::RestartMenu, C::AssistButton, C::AssistMenu, C::CancelButton, C::BackToWinnableButton,
          C::BackToWinnableMenu, C::SafeHintMenu, C::DemoMenu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ControlStates s = ComputeControlStates(c.in);
        for (int i = 0; i < ControlCount; ++i) {
            const Control control = Control(i);
            EXPECT_EQ(s.IsEnabled(control), !c.off.count(control)) << ControlName(control);
        }
    }
}

TEST(ControlStates, TheAssistButtonAndMenuEntryShowTheAssist) {
    for (bool on : {false, true}) {
        const ControlStates s = ComputeControlStates({.assistOn = on});
        EXPECT_EQ(s.assistDown, on);
        EXPECT_EQ(s.assistChecked, on);
    }
}

} // namespace
} // namespace kobanu
