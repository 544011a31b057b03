#pragma once
// The settings file "vt95.ini": every read consults the file, every write
// stores it at once (atomically: temporary file, then rename).
#include <cstdint>
#include <utility>
#include <vector>
#include <stdexcept>
#include <string>

namespace kobanu {

// Raised by a write that cannot be stored; the message names the file.
struct SettingsWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reading rules shared with the old catalogue file: decimal with an
// optional sign, or hexadecimal with 0x / 0X; anything else gives nullopt-ish
// (the caller's default). Values are 32-bit like the platform's.
bool ParseIniInteger(const std::string& text, std::int32_t& out);

// A whole INI text parsed once: section -> key -> value (names compared
// without regard to ASCII case, as the platform does).
class IniDocument {
public:
    static IniDocument Parse(const std::string& text);
    static IniDocument Load(const std::string& path); // empty when unreadable
    const std::string* Find(const std::string& section, const std::string& key) const;
    std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    void Set(const std::string& section, const std::string& key, const std::string& value);
    std::string Serialise() const;

private:
    struct Entry { std::string section; std::string key; std::string value; };
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sections_;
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

} // namespace kobanu
