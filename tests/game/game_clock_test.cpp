// The deal's clock on its own: it counts only while it runs, and its text.
#include <gtest/gtest.h>

#include "game/game_clock.h"

using namespace kobanu;

TEST(GameClock, CountsOnlyWhileRunningAndNeverBackwards) {
    GameClock c;
    EXPECT_EQ(c.ElapsedMs(5000), 0);
    c.SetRunning(true, 1000);
    c.SetRunning(true, 4000); // already running: the run still started at 1000
    EXPECT_EQ(c.ElapsedMs(6000), 5000);
    c.SetRunning(false, 6000);
    EXPECT_EQ(c.ElapsedMs(60000), 5000); // paused: time passing does not count
    c.SetRunning(true, 60000);
    EXPECT_EQ(c.ElapsedMs(60500), 5500);
    EXPECT_EQ(c.ElapsedMs(59000), 5000); // a clock source that stepped back takes nothing away
    c.Reset();
    EXPECT_FALSE(c.Running());
    EXPECT_EQ(c.ElapsedMs(99000), 0);
    c.Restore(42000);
    EXPECT_FALSE(c.Running());
    c.SetRunning(true, 100);
    EXPECT_EQ(c.ElapsedMs(1100), 43000);
}

TEST(GameClock, TextOfTheTime) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0:00"},          {999, "0:00"},          {1000, "0:01"},       {59999, "0:59"},
        {60000, "1:00"},      {3599999, "59:59"},     {3600000, "1:00:00"}, {36061000, "10:01:01"},
        {-5, "0:00"},
    };
    for (auto [ms, text] : cases) EXPECT_EQ(FormatClock(ms), text) << ms;
}
