// The settings file.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "settings/settings_file.h"
#include "text/texts.h"

namespace kobanu {

namespace {

// Used to compare the file's times with the clock as single counts.
long long Nanoseconds(const std::timespec& t) { return (long long)t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

bool SameTime(const std::timespec& a, const std::timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

bool SettingsFile::Stamp::operator==(const Stamp& o) const {
    // All five fields must match. A file replaced by rename gets a new inode; a rewrite in place
    // changes its size or times.
    return dev == o.dev && ino == o.ino && size == o.size && SameTime(mtime, o.mtime) && SameTime(ctime, o.ctime);
}

const IniDocument& SettingsFile::Current() const {
    struct stat st {};
    // When stat fails, now holds zeros and there is false, so the file is loaded again and
    // LoadFile reports why.
    const bool there = ::stat(path_.c_str(), &st) == 0;
    const Stamp now{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    if (there && stamp_ && *stamp_ == now) return doc_;
    // The stamp is taken before the read: a change in between makes the next
    // read look again, never the other way round.
    const FileRead result = IniDocument::LoadFile(path_, doc_);
    // Counts every load, failed ones included.
    ++parses_;
    // A missing file is no problem: reads give their defaults, and a write creates the file.
    readProblem_ = result == FileRead::Ok || result == FileRead::Missing
                       ? std::string()
                       : Say(Text::SettingsCannotRead, {path_, FileReadMessage(result, path_, IniFileLimit)});
    stamp_.reset();
    std::timespec clock{};
    ::clock_gettime(CLOCK_REALTIME, &clock);
    // If clock_gettime fails, clock stays zero and age is negative, so nothing is cached.
    const long long age = Nanoseconds(clock) - std::max(Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim));
    // Cached only when the file was read and its later time lies at least settle_ before now. With
    // the default 2 s, a file changed 0.5 s ago is parsed again at every read until it is 2 s old.
    if (there && result == FileRead::Ok && age >= settle_) stamp_ = now;
    return doc_;
}

std::int32_t SettingsFile::ReadInteger(const std::string& section, const std::string& key,
                                       std::int32_t def) const {
    return Current().ReadInteger(section, key, def);
}

bool SettingsFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return Current().ReadBool(section, key, def);
}

std::string SettingsFile::ReadString(const std::string& section, const std::string& key,
                                     const std::string& def) const {
    return Current().ReadString(section, key, def);
}

void SettingsFile::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void SettingsFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void SettingsFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    WriteValues({{section, key, value}});
}

void SettingsFile::WriteValues(const std::vector<Value>& values) {
    // Built first so that each throw below can use it.
    const std::string failure = Say(Text::SettingsCannotWrite, {path_});
    // A copy, so a failed replacement leaves doc_ matching the file still on disk. Current also
    // refreshes readProblem_ before the check that follows.
    IniDocument doc = Current();
    // Rewriting a file we could not read would throw its other keys away.
    if (!readProblem_.empty()) throw SettingsWriteError(failure + " (" + readProblem_ + ")");
    // A key given twice ends with its last value.
    for (const Value& v : values) doc.Set(v.section, v.key, v.text);
    const std::string out = doc.Serialise();
    int error = 0;
    if (!ReplaceFileAtomically(path_, out.data(), out.size(), &error)) {
        // The next read looks at the disk again. A full disk or quota gets the reason added; any
        // other error names only the file.
        stamp_.reset();
        if (error == ENOSPC || error == EDQUOT) throw SettingsWriteError(failure + " (" + Say(Text::DiskFull) + ")");
        throw SettingsWriteError(failure);
    }
    // Just written, so too young to be trusted by its times: read again.
    stamp_.reset();
}

} // namespace kobanu
