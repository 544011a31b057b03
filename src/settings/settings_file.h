#pragma once
// The settings file "vt95.ini": every read sees the file as it is on disk,
// every write stores it at once (atomically: temporary file, then rename).
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "files/atomic_replace.h"
#include "files/regular_file.h"

namespace kobanu {

// Raised by a write that cannot be stored; the message names the file.
struct SettingsWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reading rules shared with the old catalogue file: decimal with an
// optional sign, or hexadecimal with 0x / 0X (a sign may precede it). Values
// are 32-bit like the platform's: hexadecimal wraps (0xFFFFFFFF is -1), a
// decimal number outside the 32-bit range does not read. Returns false for
// empty or any other text, leaving out untouched.
bool ParseIniInteger(const std::string& text, std::int32_t& out);

// The longest string a read returns, in bytes (the platform's buffer).
inline constexpr std::size_t IniStringLimit = 2047;

// A whole INI text parsed once. Lines end at any run of CR and LF. Section
// and key names compare without regard to ASCII case; values lose their
// surrounding blanks. The lines and their ends are kept as they were, so that
// changing one key rewrites only that line.
class IniDocument {
public:
    static IniDocument Parse(const std::string& text);
    static IniDocument Load(const std::string& path); // empty when unreadable
    // Empty unless the file is a regular file within IniFileLimit.
    static FileRead LoadFile(const std::string& path, IniDocument& out);
    const std::string* Find(const std::string& section, const std::string& key) const;
    // Calls f(lower-case key name, value) for every key of the section, in
    // no particular order.
    template <class F> void ForEachKey(const std::string& section, F f) const {
        if (const Section* s = FindSection(LowerName(section)))
            for (const auto& [name, key] : s->keys) f(name, key.value);
    }
    std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // Changes the key's line, or adds the key at the end of its section (and
    // the section at the end of the text) when missing.
    void Set(const std::string& section, const std::string& key, const std::string& value);
    std::string Serialise() const;

private:
    struct Line {
        std::string text;
        std::string end; // the run of CR and LF after it; empty only at the end of the text
    };
    struct Key {
        std::string value;
        std::size_t line;
    };
    struct Section {
        std::size_t header;   // line of "[name]"
        std::size_t lastLine; // last non-blank line that belongs to it
        std::unordered_map<std::string, Key> keys; // lower-case name -> first occurrence
    };
    std::vector<Line> lines_;
    std::unordered_map<std::string, Section> sections_; // lower-case name -> first occurrence
    std::string newline_ = "\n"; // for lines we add: the text's first line break

    const Section* FindSection(const std::string& lowerName) const;
    static std::string LowerName(std::string name);
    void Reindex();
};

// Reads parse the file once per change on disk: the parsed text is kept with
// the file's identity, size and times, and used again while they stay the
// same and the file is old enough that a change within the same tick of the
// file system's clock could not hide behind them.
class SettingsFile {
public:
    // A file changed less than settle nanoseconds before a read is read again
    // at the next one: file system clocks are coarse (two seconds on FAT), and
    // a further change within the same tick would not show in the times.
    static constexpr long long DefaultSettle = 2'000'000'000LL;
    explicit SettingsFile(std::string path, long long settle = DefaultSettle)
        : path_(std::move(path)), settle_(settle) {}
    const std::string& Path() const { return path_; }
    // Why the last read found no usable file (too large, a FIFO, no access);
    // empty when it read the file or there was none.
    const std::string& ReadProblem() const { return readProblem_; }
    // How often the file has been parsed, for the tests of the cache.
    int Parses() const { return parses_; }

    std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // The whole file as it is now, for reading many keys from one look at it.
    const IniDocument& Contents() const { return Current(); }

    // Throw SettingsWriteError when the file cannot be stored.
    void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Several keys in one replacement of the file, set in the order given.
    struct Value {
        std::string section, key, text;
    };
    void WriteValues(const std::vector<Value>& values);

private:
    struct Stamp {
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        std::timespec mtime{}, ctime{};
        bool operator==(const Stamp& o) const;
    };
    const IniDocument& Current() const;

    std::string path_;
    long long settle_;
    mutable IniDocument doc_;
    mutable std::optional<Stamp> stamp_; // of the file doc_ was read from; none: read again
    mutable std::string readProblem_;
    mutable int parses_ = 0;
};

} // namespace kobanu
