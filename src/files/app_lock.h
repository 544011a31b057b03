#pragma once
// One writer for the files of an application directory: the game holds this
// lock for as long as it runs, and kobanu-cli holds it while it writes there.
// A lock on a file (flock) goes away with the process, however it ends.
#include <string>

namespace kobanu {

inline constexpr const char* AppLockFileName = ".kobanu.lock";

class AppDirLock {
public:
    AppDirLock() = default;
    ~AppDirLock();
    AppDirLock(const AppDirLock&) = delete;
    AppDirLock& operator=(const AppDirLock&) = delete;

    enum class Result { Locked, HeldElsewhere, Failed };
    // Takes the lock of dir without waiting. HeldElsewhere: another process
    // has it; Failed: the lock file cannot be made (error says why).
    Result TryLock(const std::string& dir, std::string& error);
    bool Held() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

} // namespace kobanu
