/*
 * Opens and reads files only once they are known to be regular, and writes buffers out whole.
 * OpenRegularFile checks the type before and after a non-blocking open. ReadRegularFile and
 * ReadRegularFilePrefix use it with a closing guard and report a FileRead. FileReadMessage turns
 * that into the player's text, with SizeText giving the limit.
 */
#include "files/regular_file.h"
#include "text/texts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kobanu {

namespace {

// Closes the descriptor on every path out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// A folder gives EISDIR; any other kind of non-regular file gives EINVAL.
int RefusalErrno(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

// Reads until size bytes are in or the file ends; false on a read error.
bool ReadUpTo(int fd, char* buf, std::size_t size, std::size_t& got) {
    got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buf + got, size - got);
        // An interrupted read is retried. A read of 0 bytes is the end of the file.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += std::size_t(n);
    }
    return true;
}

// Reads errno just after a failed OpenRegularFile. No such name, or a non-folder on the way,
// counts as Missing; everything else, EISDIR and EINVAL included, counts as CannotOpen.
FileRead Failure() { return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::CannotOpen; }

} // namespace

int OpenRegularFile(const std::string& path) {
    // Refused before the open where possible: opening some devices already
    // does something.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = RefusalErrno(st.st_mode);
        return -1;
    }
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    // The name may have been given to something else since the stat.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // When fstat itself failed, st still holds the earlier regular stat, so fstat's errno is
        // kept.
        const int e = S_ISREG(st.st_mode) ? errno : RefusalErrno(st.st_mode);
        ::close(fd);
        errno = e;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // The non-blocking flag comes off so that later reads wait for data as on any ordinary file.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

FileRead ReadRegularFile(const std::string& path, std::size_t limit, std::string& out) {
    Fd f{OpenRegularFile(path)};
    if (f.fd < 0) return Failure();
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return FileRead::CannotOpen;
    if (st.st_size < 0 || std::size_t(st.st_size) > limit) return FileRead::TooLarge;
    // One byte more than the limit tells a file that grew while we read it.
    std::string bytes(std::size_t(st.st_size) + 1, '\0');
    std::size_t got = 0;
    if (!ReadUpTo(f.fd, bytes.data(), bytes.size(), got)) return FileRead::CannotOpen;
    while (got == bytes.size()) {
        if (bytes.size() > limit) return FileRead::TooLarge;
        const std::size_t before = bytes.size();
        // Each round doubles the buffer, capped at limit + 1 bytes. Filling the cap means the file
        // passed the limit, and the next pass reports TooLarge.
        bytes.resize(std::min(limit + 1, before * 2));
        std::size_t more = 0;
        if (!ReadUpTo(f.fd, bytes.data() + before, bytes.size() - before, more)) return FileRead::CannotOpen;
        got = before + more;
    }
    if (got > limit) return FileRead::TooLarge;
    bytes.resize(got);
    out = std::move(bytes);
    return FileRead::Ok;
}

FileRead ReadRegularFilePrefix(const std::string& path, std::size_t count, std::string& out) {
    Fd f{OpenRegularFile(path)};
    if (f.fd < 0) return Failure();
    std::string bytes(count, '\0');
    std::size_t got = 0;
    if (!ReadUpTo(f.fd, bytes.data(), bytes.size(), got)) return FileRead::CannotOpen;
    bytes.resize(got);
    out = std::move(bytes);
    return FileRead::Ok;
}

std::string SizeText(std::size_t bytes) {
    // Whole megabytes are tried first, then kilobytes: 16777216 gives "16 MB", 65536 gives "64
    // KB", and 1536 falls through to the byte count text.
    if (bytes >= (std::size_t(1) << 20) && bytes % (std::size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return Say(Text::ByteCount, {std::to_string(bytes)});
}

std::string FileReadMessage(FileRead result, const std::string& path, std::size_t limit) {
    switch (result) {
    case FileRead::Ok: return {};
    case FileRead::Missing: return Say(Text::FileMissing, {path});
    case FileRead::CannotOpen: return Say(Text::FileCannotOpen, {path});
    case FileRead::TooLarge: return Say(Text::FileTooLarge, {path, SizeText(limit)});
    }
    return {};
}

bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write moves on by the bytes written and writes the rest.
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

} // namespace kobanu
