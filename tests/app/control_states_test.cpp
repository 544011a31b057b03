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
const std::set<Control> Redo = {C::RedoButton, C::RedoMenu};

std::set<Control> operator+(std::set<Control> a, const std::set<Control>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

TEST(ControlStates, EachStateEnablesExactlyItsControls) {
    const Case cases[] = {
        {"playing", {}, PlaybackOnly + Redo},
        {"a hint shown",
         {.hintMode = true},
         {C::StepButton, C::StepMenu, C::StopButton, C::StopMenu, C::UndoButton, C::UndoMenu, C::RecordButton,
          C::RecordMenu, C::PlayButton, C::PlayMenu, C::RedoButton, C::RedoMenu}},
        {"the board cleared",
         {.boardCleared = true},
         {C::StepButton, C::StepMenu, C::StopButton, C::StopMenu, C::UndoButton, C::UndoMenu, C::HintButton,
          C::HintMenu, C::RestartButton, C::RestartMenu, C::AssistButton, C::AssistMenu, C::CancelButton,
          C::BackToWinnableButton, C::BackToWinnableMenu, C::SafeHintMenu, C::DemoMenu, C::RedoButton, C::RedoMenu}},
        {"a playback running",
         {.playbackRunning = true},
         {C::StepButton, C::StepMenu, C::UndoButton, C::UndoMenu, C::HintButton, C::HintMenu, C::RestartButton,
          C::RestartMenu, C::AssistButton, C::AssistMenu, C::CancelButton, C::RecordButton, C::RecordMenu,
          C::PlayButton, C::PlayMenu, C::NewButton, C::NewGameMenu, C::BackToWinnableButton, C::BackToWinnableMenu,
          C::SafeHintMenu, C::DemoMenu, C::RedoButton, C::RedoMenu}},
        // STOP: the game's commands come back, and Step goes on.
        {"a playback paused", {.playbackPaused = true}, {C::StopButton, C::StopMenu, C::RedoButton, C::RedoMenu}},
        // Stopped on the last pair: the cleared board's commands stay off.
        {"paused on a cleared board",
         {.boardCleared = true, .playbackPaused = true},
         {C::StopButton, C::StopMenu, C::UndoButton, C::UndoMenu, C::HintButton, C::HintMenu, C::RestartButton,
          C::RestartMenu, C::AssistButton, C::AssistMenu, C::CancelButton, C::BackToWinnableButton,
          C::BackToWinnableMenu, C::SafeHintMenu, C::DemoMenu, C::RedoButton, C::RedoMenu}},
        // Redo: on exactly when a pair undo gave back waits and play is allowed.
        {"a pair to redo", {.redoAvailable = true}, PlaybackOnly},
        {"a pair to redo, a hint shown",
         {.hintMode = true, .redoAvailable = true},
         {C::StepButton, C::StepMenu, C::StopButton, C::StopMenu, C::UndoButton, C::UndoMenu, C::RecordButton,
          C::RecordMenu, C::PlayButton, C::PlayMenu, C::RedoButton, C::RedoMenu}},
        {"a pair to redo, a playback running",
         {.playbackRunning = true, .redoAvailable = true},
         {C::StepButton, C::StepMenu, C::UndoButton, C::UndoMenu, C::HintButton, C::HintMenu, C::RestartButton,
          C::RestartMenu, C::AssistButton, C::AssistMenu, C::CancelButton, C::RecordButton, C::RecordMenu,
          C::PlayButton, C::PlayMenu, C::NewButton, C::NewGameMenu, C::BackToWinnableButton, C::BackToWinnableMenu,
          C::SafeHintMenu, C::DemoMenu, C::RedoButton, C::RedoMenu}},
        {"a pair to redo, the board cleared",
         {.boardCleared = true, .redoAvailable = true},
         {C::StepButton, C::StepMenu, C::StopButton, C::StopMenu, C::UndoButton, C::UndoMenu, C::HintButton,
          C::HintMenu, C::RestartButton, C::RestartMenu, C::AssistButton, C::AssistMenu, C::CancelButton,
          C::BackToWinnableButton, C::BackToWinnableMenu, C::SafeHintMenu, C::DemoMenu, C::RedoButton, C::RedoMenu}},
        // Undone while STOP holds a playback: redo goes on as Step would.
        {"a pair to redo, a playback paused",
         {.playbackPaused = true, .redoAvailable = true},
         {C::StopButton, C::StopMenu}},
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
