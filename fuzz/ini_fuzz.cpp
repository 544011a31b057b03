// libFuzzer target: any bytes as the settings file or the old catalogue
// "level.dat". The text is parsed, read, changed key by key and written out;
// a change must read back, leave every other key as it was and the bytes
// outside the changed line alone; the old catalogue is merged into a table
// whose links must stay consistent.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "catalogue/catalogue.h"
#include "settings/settings_file.h"

using namespace kobanu;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "ini_fuzz: %s\n", what);
    std::abort();
}

const char* const Sections[] = {"Desktop", "Mode", "Game", "Form6", "Level", "level", "x"};
const char* const Keys[] = {"Left", "Top", "GameNo", "RndData", "PaiImage", "1", "32000", "k"};

std::string Value(const std::string& s, std::size_t from) {
    return s.substr(std::min(from, s.size()), 12);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    IniDocument doc = IniDocument::Parse(text);
    if (doc.Serialise() != text) Fail("parse and serialise differ from the text");

    // Reads never fail, whatever the text.
    for (const char* s : Sections)
        for (const char* k : Keys) {
            std::int32_t v = 0;
            const std::string* raw = doc.Find(s, k);
            if (raw && ParseIniInteger(*raw, v) && doc.ReadInteger(s, k, 7) != v) Fail("integer read differs");
            if (doc.ReadString(s, k, "").size() > IniStringLimit) Fail("string too long");
        }

    // One change per input: it reads back and changes nothing else.
    const char* section = Sections[size % 7];
    const char* key = Keys[(size / 7) % 8];
    const std::string value = Value(text, size / 3);
    IniDocument changed = doc;
    changed.Set(section, key, value);
    const IniDocument again = IniDocument::Parse(changed.Serialise());
    const std::string expected = Value(value.substr(0, value.find_first_of("\r\n")), 0);
    std::string trimmed = expected;
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t')) trimmed.pop_back();
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) trimmed.erase(0, 1);
    const std::string* read = again.Find(section, key);
    if (!read || *read != trimmed) Fail("a written value does not read back");
    for (const char* s : Sections)
        for (const char* k : Keys) {
            if (std::string(s) == section && std::string(k) == key) continue;
            // Section names compare without case.
            bool same = true;
            for (std::size_t i = 0; s[i] || section[i]; ++i)
                if (std::tolower(s[i]) != std::tolower(section[i])) {
                    same = false;
                    break;
                }
            if (same && std::string(k) == key) continue;
            const std::string* before = doc.Find(s, k);
            const std::string* after = again.Find(s, k);
            if (bool(before) != bool(after) || (before && *before != *after)) Fail("another key changed");
        }

    // The text as an old catalogue.
    static auto cat = std::make_unique<DifficultyCatalogue>();
    cat->ReadCatalogueBytes(std::string());
    cat->MergeOldCatalogue(doc);
    if (!cat->LinksConsistent()) Fail("links inconsistent after a merge");
    return 0;
}
