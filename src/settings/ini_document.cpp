// INI text as the platform's profile functions read it: "[section]" lines,
// "key=value" lines, names without regard to ASCII case, values trimmed.
#include <algorithm>

#include "settings/settings_file.h"

namespace kobanu {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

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
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i += 2;
        if (i == n) return false;
        std::uint64_t v = 0;
        for (; i < n; ++i) {
            int d = HexDigit(text[i]);
            if (d < 0) return false;
            v = v * 16 + std::uint64_t(d);
            if (v > 0xFFFFFFFFull) return false;
        }
        std::uint32_t u = std::uint32_t(v);
        if (negative) u = 0u - u;
        out = std::int32_t(u);
        return true;
    }
    if (i == n) return false;
    std::int64_t v = 0;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; i < n; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > limit) return false;
    }
    out = std::int32_t(negative ? -v : v);
    return true;
}

IniDocument IniDocument::Parse(const std::string& text) {
    IniDocument doc;
    std::size_t start = 0;
    bool sawBreak = false;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::size_t stop = end == std::string::npos ? text.size() : end;
        std::size_t len = stop - start;
        bool cr = len > 0 && text[stop - 1] == '\r';
        if (end != std::string::npos && !sawBreak) {
            doc.newline_ = cr ? "\r\n" : "\n";
            sawBreak = true;
        }
        doc.lines_.push_back(text.substr(start, cr ? len - 1 : len));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    doc.finalNewline_ = text.empty() || text.back() == '\n';
    doc.Reindex();
    return doc;
}

IniDocument IniDocument::Load(const std::string& path) {
    std::string text;
    if (!ReadWholeFile(path, text)) return IniDocument{};
    return Parse(text);
}

void IniDocument::Reindex() {
    sections_.clear();
    Section* current = nullptr; // null before the first section and inside repeated ones
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string t = Trim(lines_[i]);
        if (i == 0 && t.compare(0, 3, "\xEF\xBB\xBF") == 0) t = Trim(t.substr(3));
        if (t.empty()) continue;
        if (t[0] == '[') {
            std::size_t close = t.find(']');
            std::string name = Lower(Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            if (FindSection(name)) {
                // The platform's reader finds the first section of a name only.
                current = nullptr;
                continue;
            }
            sections_.emplace_back(name, Section{i, i, {}});
            current = &sections_.back().second;
            continue;
        }
        if (!current) continue;
        current->lastLine = i;
        if (t[0] == ';') continue;
        std::size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Lower(Trim(t.substr(0, eq)));
        if (key.empty()) continue;
        current->keys.try_emplace(key, Key{Trim(t.substr(eq + 1)), i});
    }
}

const IniDocument::Section* IniDocument::FindSection(const std::string& lowerName) const {
    for (const auto& [name, section] : sections_)
        if (name == lowerName) return &section;
    return nullptr;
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
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::string IniDocument::ReadString(const std::string& section, const std::string& key,
                                    const std::string& def) const {
    const std::string* v = Find(section, key);
    std::string out = v ? *v : def;
    if (out.size() > IniStringLimit) out.resize(IniStringLimit);
    return out;
}

void IniDocument::Set(const std::string& section, const std::string& key, const std::string& value) {
    // A line break would start a line of its own and change other keys.
    std::string v = value.substr(0, value.find_first_of("\r\n"));
    finalNewline_ = true;
    const std::string lowerSection = Lower(section);
    const Section* s = FindSection(lowerSection);
    if (!s) {
        lines_.push_back("[" + section + "]");
        lines_.push_back(key + "=" + v);
        Reindex();
        return;
    }
    auto it = s->keys.find(Lower(key));
    if (it != s->keys.end()) {
        const std::string& line = lines_[it->second.line];
        std::string name = Trim(line.substr(0, line.find('=')));
        lines_[it->second.line] = name + "=" + v;
    } else {
        lines_.insert(lines_.begin() + std::ptrdiff_t(s->lastLine + 1), key + "=" + v);
    }
    Reindex();
}

std::string IniDocument::Serialise() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i];
        if (i + 1 < lines_.size() || finalNewline_) out += newline_;
    }
    return out;
}

} // namespace kobanu
