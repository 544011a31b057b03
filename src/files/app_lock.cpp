#include "files/app_lock.h"
#include "text/texts.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kobanu {

AppDirLock::~AppDirLock() { Release(); }

void AppDirLock::Release() {
    for (int fd : fds_) ::close(fd); // closing drops the lock
    fds_.clear();
}

AppDirLock::Result AppDirLock::TryLock(const std::string& dir, std::string& error) {
    return TryLockAll({dir}, error);
}

AppDirLock::Result AppDirLock::TryLockAll(const std::vector<std::string>& dirs, std::string& error, std::size_t* held) {
    Release();
    bool failed = false;
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        const std::string dir = dirs[i].empty() ? std::string(".") : dirs[i];
        // Read access is all a lock needs: it holds in a folder that cannot
        // be written, even on a read-only file system.
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            error = Say(Text::FolderCannotLock, {dir, std::strerror(errno)});
            failed = true;
            continue;
        }
        // The same folder twice (two names of it): a second lock of our own
        // would be refused as if another game held it.
        struct stat st {};
        bool again = false;
        if (::fstat(fd, &st) == 0) {
            for (int mine : fds_) {
                struct stat other {};
                if (::fstat(mine, &other) == 0 && other.st_dev == st.st_dev && other.st_ino == st.st_ino) again = true;
            }
        }
        if (again) {
            ::close(fd);
            continue;
        }
        int r;
        do {
            r = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (r != 0 && errno == EINTR);
        if (r != 0) {
            const int e = errno;
            ::close(fd);
            if (e == EWOULDBLOCK) {
                // All or nothing: a game that waits for the holder must not
                // keep another start from a folder it does not have.
                Release();
                if (held) *held = i;
                return Result::HeldElsewhere;
            }
            error = Say(Text::FolderCannotLock, {dir, std::strerror(e)});
            failed = true;
            continue;
        }
        fds_.push_back(fd);
    }
    return failed ? Result::Failed : Result::Locked;
}

} // namespace kobanu
