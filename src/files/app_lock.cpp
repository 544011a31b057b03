#include "files/app_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kobanu {

AppDirLock::~AppDirLock() { Release(); }

void AppDirLock::Release() {
    if (fd_ >= 0) ::close(fd_); // closing drops the lock
    fd_ = -1;
}

AppDirLock::Result AppDirLock::TryLock(const std::string& dir, std::string& error) {
    Release();
    const std::string path = (dir.empty() ? std::string(".") : dir) + "/" + AppLockFileName;
    // The lock file is never read or written: only its lock matters, so a
    // file left behind by a crash does no harm.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = "ロックファイル " + path + " を作れません (" + std::strerror(errno) + ")";
        return Result::Failed;
    }
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return Result::HeldElsewhere;
        error = "ロックファイル " + path + " をロックできません (" + std::strerror(e) + ")";
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Locked;
}

} // namespace kobanu
