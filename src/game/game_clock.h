#pragma once
// The clock of one deal: how long the player has spent on it. It counts only
// while it runs; its driver (the main window's logic) decides when that is
// and hands in the time of a monotonic clock in milliseconds, so that tests
// drive it with a clock of their own.
#include <cstdint>
#include <string>

namespace kobanu {

class GameClock {
public:
    // Back to 0, stopped: a new deal, or the same deal restarted.
    void Reset() { *this = GameClock{}; }
    // Counting starts or stops at nowMs; asking for the state it already has
    // changes nothing.
    void SetRunning(bool on, std::int64_t nowMs);
    bool Running() const { return running_; }
    std::int64_t ElapsedMs(std::int64_t nowMs) const;
    // A resumed game goes on from the time it had; stopped until SetRunning.
    void Restore(std::int64_t elapsedMs);

private:
    std::int64_t banked_ = 0; // counted before the current run
    std::int64_t since_ = 0;  // start of the current run
    bool running_ = false;
};

// The clock as the window shows it: "m:ss", or "h:mm:ss" from an hour on.
std::string FormatClock(std::int64_t ms);

} // namespace kobanu
