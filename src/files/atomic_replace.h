#pragma once
// Rewriting a whole file so that a crash or a full disk leaves either the old
// or the new one, never a mix.
#include <cstddef>
#include <string>

namespace kobanu {

// Replaces the file at path with data: a temporary file in the same folder,
// flushed to disk, then renamed over it. A symbolic link is followed and the
// file it leads to replaced, so the link stays. Creates a missing folder. An
// existing file that may not be written, or a folder without any write
// permission, is left alone (the rename would overrule its protection).
// Returns false on any failure (with errno in *error when given), leaving
// the old file as it was.
bool ReplaceFileAtomically(const std::string& path, const void* data, std::size_t size, int* error = nullptr);

// Whether files can be made (and so replaced) in dir: false, with errno in
// *error when given, for a folder that is missing, this user may not write,
// lies on a read-only file system, or has no write permission at all (which
// the replace honours whoever runs the program). Nothing is written to ask.
bool FolderTakesFiles(const std::string& dir, int* error = nullptr);

// The temporary file names of the replace: ".NAME.kobanu-tmp-PID-N" beside
// the target, NAME cut so that the whole stays within NAME_MAX. Whether
// fileName is such a name (or the older "vt95.ini.tmpPID-N" and
// "level.bin.tmpPID-N"), and the process that made it.
bool IsTemporaryFileName(const std::string& fileName, long& pid);
std::string TemporaryFileName(const std::string& targetName, long pid, unsigned counter);

// Removes the temporary files of our naming in dir that are ours (the same
// user), regular files, and made by a process that no longer runs: what a
// crash or a kill in the middle of a save left. Returns how many went.
int RemoveStaleTemporaryFiles(const std::string& dir);

} // namespace kobanu
