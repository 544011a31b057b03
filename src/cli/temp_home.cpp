/*
 * Gives each run a private temporary folder and removes it on a normal end, on a catchable signal
 * and, for runs that died, on a later run. Create first clears stale folders, then makes a fresh
 * one with mkdtemp. It copies the path into the fixed buffer g_home and installs the signal
 * handlers. The destructor and OnSignal share g_home and g_homeSet. The handler removes the tree
 * only with raw system calls, then ends the process by the same signal.
 */
#include "cli/temp_home.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kobanu::cli {

namespace {

constexpr const char* Prefix = "kobanu-cli-";

// The folder a signal must remove; empty when there is none. Written before
// the handlers can run, read only by them.
char g_home[PATH_MAX];
volatile sig_atomic_t g_homeSet = 0;
constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Removes the folder fd's entry name and everything in it, with calls that
// are safe inside a signal handler (no allocation, no stdio). Our folder is
// shallow; the depth bound keeps the stack small.
void RemoveTreeAt(int parent, const char* name, int depth) {
    // The bound keeps recursion, and the 4 KiB buffer each level puts on the stack, limited.
    if (depth > 8) return;
    // O_NOFOLLOW means a link is never followed into another tree; a failed open still falls
    // through to the rmdir-style unlinkat below.
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        alignas(8) char buf[4096];
        for (;;) {
            // getdents64 fills buf with packed records whose layout Entry mirrors; reclen steps to
            // the next record. A return of 0 (end) or below 0 (error) ends the loop.
            const long n = ::syscall(SYS_getdents64, fd, buf, sizeof buf);
            if (n <= 0) break;
            for (long at = 0; at < n;) {
                struct Entry {
                    ino64_t ino;
                    off64_t off;
                    unsigned short reclen;
                    unsigned char type;
                    char name[1];
                };
                const auto* e = reinterpret_cast<const Entry*>(buf + at);
                at += e->reclen;
                if (std::strcmp(e->name, ".") == 0 || std::strcmp(e->name, "..") == 0) continue;
                if (e->type == DT_DIR) RemoveTreeAt(fd, e->name, depth + 1);
                else ::unlinkat(fd, e->name, 0);
            }
        }
        ::close(fd);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

void RemoveTree(const char* path) { RemoveTreeAt(AT_FDCWD, path, 0); }

void OnSignal(int sig) {
    // g_homeSet guards against removing anything before Create finished or after the destructor
    // began its own removal.
    if (g_homeSet) RemoveTree(g_home);
    g_homeSet = 0;
    // End as the signal would have ended the tool.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void InstallHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // Blocking all four during the handler keeps a second signal from interrupting the removal
    // halfway.
    for (int s : Signals) sigaddset(&sa.sa_mask, s);
    for (int s : Signals) {
        struct sigaction old {};
        // A signal the caller set to be ignored stays ignored.
        if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(s, &sa, nullptr);
    }
}

// Signal 0 only tests for the process; EPERM means it exists but belongs to another user. The
// INT_MAX bound keeps the pid_t conversion exact.
bool ProcessRuns(long pid) { return pid > 0 && pid <= INT_MAX && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

std::string TempRoot() {
    std::error_code ec;
    const auto dir = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : dir.string();
}

} // namespace

int RemoveStaleTempHomes(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    const std::size_t prefix = std::strlen(Prefix);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix, Prefix) != 0) continue;
        const std::size_t dash = name.find('-', prefix);
        // Only names shaped prefix, 1 to 9 digits, dash qualify, e.g. "kobanu-cli-4242-aB3xYz"
        // gives pid 4242. Nine digits keep stol within range.
        if (dash == std::string::npos || dash == prefix || dash - prefix > 9) continue;
        if (name.find_first_not_of("0123456789", prefix) != dash) continue;
        const long pid = std::stol(name.substr(prefix, dash - prefix));
        if (pid <= 0 || ProcessRuns(pid)) continue;
        struct stat st {};
        const std::string path = dir + "/" + name;
        // lstat rejects links, and only real directories owned by this user are removed.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        // Only removals without an error are counted.
        removed += !ec;
    }
    ::closedir(d);
    return removed;
}

TempHome::~TempHome() {
    if (path_.empty()) return;
    g_homeSet = 0;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool TempHome::Create(std::string& error) {
    const std::string root = TempRoot();
    RemoveStaleTempHomes(root);
    std::string tmpl = root + "/" + Prefix + std::to_string(::getpid()) + "-XXXXXX";
    // The template must fit g_home together with its terminator, since the memcpy below copies
    // size()+1 bytes.
    if (tmpl.size() >= sizeof g_home || !::mkdtemp(tmpl.data())) {
        error = "cannot make a temporary folder in " + root + ": " + std::strerror(errno);
        return false;
    }
    path_ = tmpl;
    // The path is complete in g_home before g_homeSet turns on, so a handler never reads a partial
    // path.
    std::memcpy(g_home, path_.c_str(), path_.size() + 1);
    g_homeSet = 1;
    InstallHandlers();
    return true;
}

} // namespace kobanu::cli
