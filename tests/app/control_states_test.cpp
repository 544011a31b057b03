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
const std::set<Control> Pause = {C::PauseButton, C::PauseMenu};
// What a pause holds: every command that moves a tile or a playback.
const std::set<Control> Held = {C::UndoButton,  C::UndoMenu,    C::HintButton,  C::HintMenu,  C::RestartButton,
                                C::RestartMenu, C::AssistButton, C::AssistMenu, C::CancelButton,
                                C::BackToWinnableButton, C::BackToWinnableMenu, C::SafeHintMenu, C::DemoMenu,
                                C::PlayButton,  C::PlayMenu,    C::RedoButton,  C::RedoMenu};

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
         std::set<Control>{C::StepButton, C::StepMenu, C::StopButton, C::StopMenu, C::UndoButton, C::UndoMenu, C::HintButton,
          C::HintMenu, C::RestartButton, C::RestartMenu, C::AssistButton, C::AssistMenu, C::CancelButton,
          C::BackToWinnableButton, C::BackToWinnableMenu, C::SafeHintMenu, C::DemoMenu, C::RedoButton, C::RedoMenu} + Pause},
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
         std::set<Control>{C::StopButton, C::StopMenu, C::UndoButton, C::UndoMenu, C::HintButton, C::HintMenu, C::RestartButton,
          C::RestartMenu, C::AssistButton, C::AssistMenu, C::CancelButton, C::BackToWinnableButton,
          C::BackToWinnableMenu, C::SafeHintMenu, C::DemoMenu, C::RedoButton, C::RedoMenu} + Pause},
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
         std::set<Control>{C::StepButton, C::StepMenu, C::StopButton, C::StopMenu, C::UndoButton, C::UndoMenu, C::HintButton,
          C::HintMenu, C::RestartButton, C::RestartMenu, C::AssistButton, C::AssistMenu, C::CancelButton,
          C::BackToWinnableButton, C::BackToWinnableMenu, C::SafeHintMenu, C::DemoMenu, C::RedoButton, C::RedoMenu} + Pause},
        // Undone while STOP holds a playback: redo goes on as Step would.
        {"a pair to redo, a playback paused",
         {.playbackPaused = true, .redoAvailable = true},
         {C::StopButton, C::StopMenu}},
        // Paused: new game, REC, the dialogs and the pause itself stay open.
        {"the game paused", {.paused = true}, PlaybackOnly + Held},
        {"paused with a pair to redo and a hint shown",
         {.hintMode = true, .redoAvailable = true, .paused = true},
         PlaybackOnly + Held + std::set<Control>{C::RecordButton, C::RecordMenu}},
        {"paused while a playback runs",
         {.playbackRunning = true, .paused = true},
         PlaybackOnly + Held + std::set<Control>{C::RecordButton, C::RecordMenu, C::NewButton, C::NewGameMenu}},
        {"paused after STOP", {.playbackPaused = true, .paused = true}, PlaybackOnly + Held},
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

TEST(ControlStates, TheAssistAndPauseButtonsShowTheirState) {
    for (bool on : {false, true}) {
        const ControlStates assist = ComputeControlStates({.assistOn = on});
        EXPECT_EQ(assist.assistDown, on);
        EXPECT_EQ(assist.assistChecked, on);
        EXPECT_FALSE(assist.pauseDown);
        const ControlStates pause = ComputeControlStates({.paused = on});
        EXPECT_EQ(pause.pauseDown, on);
        EXPECT_FALSE(pause.assistDown);
    }
}

} // namespace
} // namespace kobanu
