#pragma once
// Every tool button's and menu entry's enabled and checked state, worked out
// from the state of the game and of the window alone: a new command needs
// one line here, and no handler can leave a control wrongly live.
#include <array>

#include "ui/controls.h"

namespace kobanu {

// What the states depend on.
struct ControlInputs {
    bool boardCleared = false;    // the end picture shows
    bool hintMode = false;        // a hint is shown
    bool playbackRunning = false; // a record or the demo is being played back
    bool playbackPaused = false;  // ... stopped by STOP, and Step or PLAY goes on
    bool assistOn = false;
    bool redoAvailable = false;   // a pair undo gave back waits to be taken again
    bool paused = false;          // the tiles hidden, the clock stopped
    friend bool operator==(const ControlInputs&, const ControlInputs&) = default;
};

struct ControlStates {
    std::array<bool, ControlCount> enabled{};
    bool assistDown = false;    // the assist button held down
    bool assistChecked = false; // the check mark of the assist menu entry
    bool pauseDown = false;     // the pause button held down, its menu entry checked
    bool IsEnabled(Control c) const { return enabled[int(c)]; }
    friend bool operator==(const ControlStates&, const ControlStates&) = default;
};

ControlStates ComputeControlStates(const ControlInputs& in);

} // namespace kobanu
