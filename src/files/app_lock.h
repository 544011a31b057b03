#pragma once
// One writer for the files of a folder: the game holds the lock of its
// settings folder and of its application directory for as long as it runs,
// and kobanu-cli holds the latter's while it writes there.
//
// The lock is taken on the folder itself (flock on the open directory), not
// on a file made in it: a folder that cannot be written can still be locked,
// nothing is left behind, and the lock is the same however the folder is
// named (a symbolic link, "//", ".."). A lock goes away with the process,
// however it ends.
#include <cstddef>
#include <string>
#include <vector>

namespace kobanu {

class AppDirLock {
public:
    AppDirLock() = default;
    ~AppDirLock();
    AppDirLock(const AppDirLock&) = delete;
    AppDirLock& operator=(const AppDirLock&) = delete;

    enum class Result { Locked, HeldElsewhere, Failed };
    // Takes the lock of dir without waiting. HeldElsewhere: another process
    // has it; Failed: the folder cannot be opened (error says why).
    Result TryLock(const std::string& dir, std::string& error);
    // Takes the locks of all of dirs without waiting; a folder named twice
    // (however) is locked once. HeldElsewhere when another process holds one
    // of them: then none is held, and *held is the index of that folder.
    // Failed when a folder cannot be opened (error says why): the others
    // are held all the same.
    Result TryLockAll(const std::vector<std::string>& dirs, std::string& error, std::size_t* held = nullptr);
    bool Held() const { return !fds_.empty(); }
    void Release();

private:
    std::vector<int> fds_;
};

} // namespace kobanu
