#pragma once
// Reading files that come from outside. Only regular files are ever read: a
// FIFO would block the program for good, a device could have side effects,
// and a folder holds no bytes. Files read whole have a size limit, so that a
// huge file never costs memory the program does not have.
#include <cstddef>
#include <string>

namespace kobanu {

enum class FileRead {
    Ok,
    Missing,    // nothing by that name (or a folder on the way is missing)
    CannotOpen, // there, but not a regular file, not readable or a read failed
    TooLarge,   // a regular file larger than the limit of a whole read
};

// The limits of whole reads: settings text (vt95.ini, level.dat) and pictures.
inline constexpr std::size_t IniFileLimit = std::size_t(16) << 20;
inline constexpr std::size_t PictureFileLimit = std::size_t(64) << 20;

// Opens path read-only when it is a regular file. The open never blocks
// (O_NONBLOCK, taken off again once the file is known to be regular) and the
// descriptor is closed on exec. Returns -1 and sets errno otherwise; a
// FIFO, device, socket or folder gives EINVAL (EISDIR for a folder).
int OpenRegularFile(const std::string& path);

// The whole file into out, when it is no larger than limit bytes.
FileRead ReadRegularFile(const std::string& path, std::size_t limit, std::string& out);

// At most count bytes from the start of the file into out; whatever follows
// is never read, however large the file is.
FileRead ReadRegularFilePrefix(const std::string& path, std::size_t count, std::string& out);

// name inside dir ("dir/name"); name alone when dir is empty.
inline std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// "16 MB", "64 KB", "100 バイト": a limit as the player reads it.
std::string SizeText(std::size_t bytes);
// Writes all n bytes to fd, going on after interruptions; false on an error.
bool WriteAll(int fd, const char* p, std::size_t n);

// The player's message for a refused whole read, naming the file.
std::string FileReadMessage(FileRead result, const std::string& path, std::size_t limit);

} // namespace kobanu
