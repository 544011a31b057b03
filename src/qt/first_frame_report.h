#pragma once
// What a start-up timing run prints once the first frame is on the screen:
// the wall clock, and the processor time the process has used so far (all
// its threads, user and system). bench/startup_time.sh reads both from the
// game and from the bare Qt window in bench/, which report the same way.
#include <chrono>
#include <cstdio>

#include <sys/resource.h>

namespace kobanu {

inline void PrintFirstFrameReport() {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long cpuUs = (static_cast<long long>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000LL +
                            usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::printf("first-frame-ns %lld\nfirst-frame-cpu-us %lld\n", static_cast<long long>(ns), cpuUs);
    std::fflush(stdout);
}

} // namespace kobanu
