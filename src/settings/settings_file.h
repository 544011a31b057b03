#pragma once
// The settings file "vt95.ini": every read consults the file, every write
// stores it at once (atomically: temporary file, then rename).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

// A whole INI text parsed once. Section and key names compare without regard
// to ASCII case; values lose their surrounding blanks. The lines are kept as
// they were, so that changing one key rewrites only that line.
class IniDocument {
public:
    static IniDocument Parse(const std::string& text);
    static IniDocument Load(const std::string& path); // empty when unreadable
    const std::string* Find(const std::string& section, const std::string& key) const;
    std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // Changes the key's line, or adds the key at the end of its section (and
    // the section at the end of the text) when missing.
    void Set(const std::string& section, const std::string& key, const std::string& value);
    std::string Serialise() const;

private:
    struct Key {
        std::string value;
        std::size_t line;
    };
    struct Section {
        std::size_t header;   // line of "[name]"
        std::size_t lastLine; // last non-blank line that belongs to it
        std::unordered_map<std::string, Key> keys; // lower-case name -> first occurrence
    };
    std::vector<std::string> lines_;
    std::vector<std::pair<std::string, Section>> sections_; // lower-case name, first occurrence wins
    std::string newline_ = "\n";
    bool finalNewline_ = true;

    const Section* FindSection(const std::string& lowerName) const;
    void Reindex();
};

class SettingsFile {
public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

    std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;

    // Throw SettingsWriteError when the file cannot be stored.
    void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

private:
    std::string path_;
};

// Replaces the file at path with data: a temporary file in the same folder,
// flushed to disk, then renamed over it. Creates a missing folder. An existing
// file that may not be written is left alone (the rename would overrule its
// protection). Returns false on any failure, leaving the old file as it was.
bool ReplaceFileAtomically(const std::string& path, const void* data, std::size_t size);

// Reads a whole regular file into out; false when it is missing, not a
// regular file or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out);

} // namespace kobanu
