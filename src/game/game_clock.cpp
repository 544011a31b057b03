/*
 * Counts a deal's time as a banked total plus the current run: stopping banks the run, ElapsedMs
 * adds the open part, and Restore reloads a saved total, stopped.
 */
#include "game/game_clock.h"

#include <cstdio>

namespace kobanu {

void GameClock::SetRunning(bool on, std::int64_t nowMs) {
    if (on == running_) return;
    if (on) {
        since_ = nowMs;
    } else {
        banked_ = ElapsedMs(nowMs);
    }
    running_ = on;
}

std::int64_t GameClock::ElapsedMs(std::int64_t nowMs) const {
    // A clock source that stepped back must not take time away.
    if (!running_ || nowMs <= since_) return banked_;
    return banked_ + (nowMs - since_);
}

void GameClock::Restore(std::int64_t elapsedMs) {
    Reset();
    banked_ = elapsedMs > 0 ? elapsedMs : 0;
}

std::string FormatClock(std::int64_t ms) {
    // Negative input shows as 0:00; 3725000 ms gives s = 3725, shown as 1:02:05.
    const long long s = ms > 0 ? ms / 1000 : 0;
    char buf[32];
    if (s < 3600)
        std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

} // namespace kobanu
