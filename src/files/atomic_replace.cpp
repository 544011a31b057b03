// The atomic replace every file writer uses, and the clean-up of what a
// killed writer left behind.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "files/atomic_replace.h"
#include "files/regular_file.h"

namespace kobanu {

// ---- the atomic replace

namespace {

// The marker between the target's name and "PID-N". IsTemporaryFileName searches for it from the
// right, so a target name that itself contains the marker still parses.
constexpr const char* TempMark = ".kobanu-tmp-";


// True only for a non-empty run of ASCII digits in [from, to), so "PID-" or "-N" are refused.
bool AllDigits(const std::string& s, std::size_t from, std::size_t to) {
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// "PID-N" from `from` to the end.
bool ReadPidAndCounter(const std::string& s, std::size_t from, long& pid) {
    // Splits at the first dash after from: "1234-7" gives pid 1234 and counter 7. A second dash
    // leaves a non-digit in the counter, and the name fails.
    const std::size_t dash = s.find('-', from);
    if (dash == std::string::npos || !AllDigits(s, from, dash) || !AllDigits(s, dash + 1, s.size())) return false;
    // Nine digits at most keep std::stol from overflowing.
    if (dash - from > 9) return false;
    pid = std::stol(s.substr(from, dash - from));
    return pid > 0;
}

// The file a chain of symbolic links ends at (which need not exist yet).
// False when the chain loops or is too long.
bool FollowLinks(std::string& path) {
    // Each hop replaces path by one link's target. A name that is missing or is not a link ends
    // the walk, so a final file that does not exist yet is accepted. After 40 hops the result is
    // ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) return false;
        // A target that fills the whole buffer may have been cut off, so it is treated as too long
        // rather than used.
        if (std::size_t(n) >= target.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        target.resize(std::size_t(n));
        if (target.empty()) return false;
        // A relative target is taken from the link's own folder: "cfg/a.ini" pointing to "b.ini"
        // becomes "cfg/b.ini". A link name without a slash keeps the target as it is.
        if (target.front() != '/') {
            const std::size_t slash = path.rfind('/');
            if (slash != std::string::npos) target = path.substr(0, slash + 1) + target;
        }
        path = target;
    }
    errno = ELOOP;
    return false;
}

// Signal 0 only probes. Success, or EPERM (the process exists under another user), both count as
// running. A value beyond INT_MAX cannot be a pid_t and counts as gone.
bool ProcessRuns(long pid) {
    if (pid <= 0 || pid > INT_MAX) return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

std::string TemporaryFileName(const std::string& targetName, long pid, unsigned counter) {
    const std::string tail = TempMark + std::to_string(pid) + "-" + std::to_string(counter);
    // A leading dot keeps it out of the file dialogs' sight.
    const std::size_t room = NAME_MAX - 1 - tail.size();
    // Target "vt95.ini", pid 1234 and counter 7 give ".vt95.ini.kobanu-tmp-1234-7". A long target
    // name is cut so that the dot, the name and the tail fit in NAME_MAX.
    return "." + targetName.substr(0, room) + tail;
}

bool IsTemporaryFileName(const std::string& name, long& pid) {
    // Needs the leading dot and at least one byte before the marker.
    if (name.size() > 1 && name[0] == '.') {
        const std::size_t mark = name.rfind(TempMark);
        if (mark != std::string::npos && mark >= 1 && ReadPidAndCounter(name, mark + std::string(TempMark).size(), pid))
            return true;
    }
    // What earlier versions of the program named theirs.
    for (const char* old : {"vt95.ini.tmp", "level.bin.tmp"}) {
        const std::string prefix = old;
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            ReadPidAndCounter(name, prefix.size(), pid))
            return true;
    }
    return false;
}

int RemoveStaleTemporaryFiles(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        long pid = 0;
        const std::string name = e->d_name;
        // Names of running processes are passed over, this process's own saves in progress among
        // them.
        if (!IsTemporaryFileName(name, pid) || ProcessRuns(pid)) continue;
        struct stat st {};
        // Not following links, together with the regular-file and same-owner check, keeps a link
        // or another user's file from being unlinked.
        if (::fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (::unlinkat(dfd, name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

bool FolderTakesFiles(const std::string& dir, int* error) {
    const auto fail = [error](int e) {
        if (error) *error = e;
        return false;
    };
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return fail(errno);
    if (!S_ISDIR(st.st_mode)) return fail(ENOTDIR);
    if ((st.st_mode & 0222) == 0) return fail(EACCES);
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return fail(errno);
    return true;
}

bool ReplaceFileAtomically(const std::string& path, const void* data, std::size_t size, int* error) {
    namespace fs = std::filesystem;
    const auto fail = [error](int e) {
        if (error) *error = e;
        return false;
    };
    std::string target = path;
    if (!FollowLinks(target)) return fail(errno);

    std::error_code ec;
    const std::size_t slash = target.rfind('/');
    // "a.ini" gives folder "." and name "a.ini"; "/a.ini" gives "/"; "cfg/a.ini" gives "cfg". A
    // path ending in a slash leaves the name empty.
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) return fail(EISDIR);
    struct stat dst {};
    if (::stat(dir.c_str(), &dst) != 0) {
        fs::create_directories(dir, ec);
        // The stat is retried whatever create_directories reported. Its error code is preferred
        // over stat's errno when both fail.
        if (::stat(dir.c_str(), &dst) != 0) return fail(ec ? ec.value() : errno);
    }
    if (!S_ISDIR(dst.st_mode)) return fail(ENOTDIR);
    // A folder with no write bit at all is refused, even where access() would let root write.
    if ((dst.st_mode & 0222) == 0) return fail(EACCES);

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode)) return fail(EINVAL);
        // access() alone lets root through; a file without any write bit is
        // meant to stay as it is whoever runs the program.
        if (::access(target.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0) return fail(EACCES);
    }

    // Shared by every call in the process and atomic, so two threads saving the same target get
    // different names.
    static std::atomic<unsigned> counter{0};
    const std::string prefix = dir == "/" ? "/" : dir + "/";
    std::string tmp;
    int fd = -1;
    // O_EXCL gives EEXIST for a name already taken, for example one left by an earlier process
    // with the same pid. The counter then moves on, for up to 100 names. Any other error ends the
    // replace at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = prefix + TemporaryFileName(name, long(::getpid()), counter++);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) return fail(errno);
    }
    if (fd < 0) return fail(EEXIST);

    int e = 0;
    const auto step = [&e](bool ok) {
        if (!ok && e == 0) e = errno;
        return ok;
    };
    // step keeps the errno of the first failing call only. The existing file's permission bits go
    // onto the temporary, so the rename keeps them.
    bool ok = step(!exists || ::fchmod(fd, st.st_mode & 07777) == 0);
    ok = ok && step(WriteAll(fd, static_cast<const char*>(data), size));
    ok = ok && step(::fsync(fd) == 0);
    // close runs even after an earlier failure, because ok stands on the right of the && and
    // cannot cut the call short.
    ok = step(::close(fd) == 0) && ok;
    ok = ok && step(::rename(tmp.c_str(), target.c_str()) == 0);
    // Rename is the only step that touches the target, so on any failure it is unchanged and only
    // the temporary is unlinked. EIO is reported when no errno was caught.
    if (!ok) {
        ::unlink(tmp.c_str());
        return fail(e ? e : EIO);
    }
    // Make the rename itself survive a crash.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or sync the folder does not fail the replace, since the new contents are
    // already in place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace kobanu
