// INI text as the platform's profile functions read it: "[section]" lines,
// "key=value" lines, names without regard to ASCII case, values trimmed.
#include <algorithm>

#include "settings/settings_file.h"

namespace kobanu {

namespace {

// Only space and tab count as blanks. Trim leaves any other byte, a lone CR inside a line for
// instance, in names and values.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Lowers ASCII letters only and does not depend on the locale; other bytes must match exactly.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Returns -1 for any byte that is not a hex digit, which makes ParseIniInteger refuse the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool ParseIniInteger(const std::string& text, std::int32_t& out) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool negative = false;
    // The sign is taken before the 0x test, so "-0x10" reads as -16.
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i += 2;
        // "0x" with no digits does not read.
        if (i == n) return false;
        std::uint64_t v = 0;
        for (; i < n; ++i) {
            int d = HexDigit(text[i]);
            if (d < 0) return false;
            v = v * 16 + std::uint64_t(d);
            // Checked after every digit, so v stays below 2^36 and the 64-bit sum cannot overflow.
            // Leading zeros are allowed: "0x00000000FF" reads as 255.
            if (v > 0xFFFFFFFFull) return false;
        }
        std::uint32_t u = std::uint32_t(v);
        // Negation is modulo 2^32: "-0x1" becomes 0xFFFFFFFF, which the cast below turns into -1,
        // as it does "0xFFFFFFFF".
        if (negative) u = 0u - u;
        out = std::int32_t(u);
        return true;
    }
    // An empty text or a bare sign does not read.
    if (i == n) return false;
    std::int64_t v = 0;
    // The negative limit is one larger so that "-2147483648" reads as the smallest int32. Checked
    // after every digit, v never exceeds about 2.1e10, which int64 holds.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; i < n; ++i) {
        char c = text[i];
        // Anything but digits refuses the whole text: "12abc" does not read. Blanks around a value
        // are already trimmed away by Reindex.
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > limit) return false;
    }
    out = std::int32_t(negative ? -v : v);
    return true;
}

IniDocument IniDocument::Parse(const std::string& text) {
    IniDocument doc;
    // Any run of CR and LF ends one line: a CR CR LF written by some editor
    // must not leave a CR inside the value before it. The run is kept as it
    // was, so that rewriting one key changes no other byte.
    std::size_t start = 0;
    bool sawBreak = false;
    while (start < text.size()) {
        // stop ends the line's text and next ends its run of breaks; both become the text's size
        // at the end. Blank lines fall into the run, so "a=1\n\nb=2" gives the lines {"a=1",
        // "\n\n"} and {"b=2", ""}.
        const std::size_t stop = std::min(text.find_first_of("\r\n", start), text.size());
        const std::size_t next = std::min(text.find_first_not_of("\r\n", stop), text.size());
        Line line{text.substr(start, stop - start), text.substr(stop, next - stop)};
        // Only the first run decides newline_. A run holding both CR and LF gives "\r\n", so
        // "\r\r\n" does too; LF alone gives "\n" and CR alone "\r". Text with no break keeps "\n".
        if (!line.end.empty() && !sawBreak) {
            sawBreak = true;
            const bool cr = line.end.find('\r') != std::string::npos;
            const bool lf = line.end.find('\n') != std::string::npos;
            doc.newline_ = cr && lf ? "\r\n" : lf ? "\n" : "\r";
        }
        doc.lines_.push_back(std::move(line));
        start = next;
    }
    doc.Reindex();
    return doc;
}

IniDocument IniDocument::Load(const std::string& path) {
    IniDocument doc;
    LoadFile(path, doc);
    return doc;
}

FileRead IniDocument::LoadFile(const std::string& path, IniDocument& out) {
    std::string text;
    const FileRead result = ReadRegularFile(path, IniFileLimit, text);
    // On any failure out becomes an empty document, so a stale copy of an earlier file is never
    // left with a failing result.
    out = result == FileRead::Ok ? Parse(text) : IniDocument{};
    return result;
}

// Rebuilt from scratch after each change, because an inserted line shifts the line numbers held in
// Key and Section.
void IniDocument::Reindex() {
    sections_.clear();
    Section* current = nullptr; // null before the first section and inside repeated ones
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string t = Trim(lines_[i].text);
        // A UTF-8 byte-order mark before the first line is dropped, so a section header at the top
        // of such a file is still found.
        if (i == 0 && t.compare(0, 3, "\xEF\xBB\xBF") == 0) t = Trim(t.substr(3));
        if (t.empty()) continue;
        if (t[0] == '[') {
            std::size_t close = t.find(']');
            // The name runs to the first ']' or, without one, to the end of the line; anything
            // after ']' is ignored. "[ Mode ] x" names "mode".
            std::string name = Lower(Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            if (FindSection(name)) {
                // The platform's reader finds the first section of a name only.
                current = nullptr;
                continue;
            }
            // Pointers to unordered_map elements stay valid through later inserts and rehashing,
            // so current remains usable.
            current = &sections_.emplace(std::move(name), Section{i, i, {}}).first->second;
            continue;
        }
        // Lines before the first section, and lines inside a repeated section, are ignored.
        if (!current) continue;
        // Comments and lines without '=' also extend the section, so Set adds a new key after
        // them.
        current->lastLine = i;
        if (t[0] == ';') continue;
        std::size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Lower(Trim(t.substr(0, eq)));
        if (key.empty()) continue;
        // try_emplace keeps the first occurrence; a later duplicate is neither read nor rewritten.
        // The value is trimmed but not unquoted.
        current->keys.try_emplace(key, Key{Trim(t.substr(eq + 1)), i});
    }
}

std::string IniDocument::LowerName(std::string name) { return Lower(std::move(name)); }

const IniDocument::Section* IniDocument::FindSection(const std::string& lowerName) const {
    const auto it = sections_.find(lowerName);
    return it == sections_.end() ? nullptr : &it->second;
}

const std::string* IniDocument::Find(const std::string& section, const std::string& key) const {
    const Section* s = FindSection(Lower(section));
    if (!s) return nullptr;
    auto it = s->keys.find(Lower(key));
    return it == s->keys.end() ? nullptr : &it->second.value;
}

std::int32_t IniDocument::ReadInteger(const std::string& section, const std::string& key,
                                      std::int32_t def) const {
    const std::string* v = Find(section, key);
    std::int32_t out = def;
    if (v && ParseIniInteger(*v, out)) return out;
    return def;
}

bool IniDocument::ReadBool(const std::string& section, const std::string& key, bool def) const {
    // Any non-zero integer is true; text such as "yes" does not parse and gives the default.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::string IniDocument::ReadString(const std::string& section, const std::string& key,
                                    const std::string& def) const {
    const std::string* v = Find(section, key);
    std::string out = v ? *v : def;
    // The cut applies to the default as well as to a value found in the file.
    if (out.size() > IniStringLimit) out.resize(IniStringLimit);
    return out;
}

void IniDocument::Set(const std::string& section, const std::string& key, const std::string& value) {
    // A line break would start a line of its own and change other keys.
    std::string v = value.substr(0, value.find_first_of("\r\n"));
    // The file ends with a line break once it has been written.
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = newline_;
    const std::string lowerSection = Lower(section);
    const Section* s = FindSection(lowerSection);
    // A missing section is appended with the name as given, not lowered, and its key follows it;
    // no blank line is put before it.
    if (!s) {
        lines_.push_back({"[" + section + "]", newline_});
        lines_.push_back({key + "=" + v, newline_});
        Reindex();
        return;
    }
    auto it = s->keys.find(Lower(key));
    if (it != s->keys.end()) {
        std::string& line = lines_[it->second.line].text;
        std::string name = Trim(line.substr(0, line.find('=')));
        // The spacing around '=' is dropped: "Interval = 500" becomes "Interval=1000".
        line = name + "=" + v;
    } else {
        // Right after the section's last line: blank lines that followed it
        // stay after the new key.
        const std::size_t after = s->lastLine;
        // The new line takes over the last line's old run of breaks, and the last line gets a
        // single newline_. "[Mode]\nA=1\n\n[Game]" with B=2 added becomes
        // "[Mode]\nA=1\nB=2\n\n[Game]".
        Line added{key + "=" + v, lines_[after].end};
        lines_[after].end = newline_;
        lines_.insert(lines_.begin() + std::ptrdiff_t(after + 1), std::move(added));
    }
    Reindex();
}

std::string IniDocument::Serialise() const {
    std::string out;
    // With nothing Set, this gives back the parsed text byte for byte.
    for (const Line& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

} // namespace kobanu
