// Every key of "vt95.ini": its section, name, default (the field's initial
// value in AppSettings), range and the group it is written with. The order
// of the table is the order of the writes, which decides where a new key
// lands in its section.
#include "settings/app_settings.h"

#include <variant>
#include <vector>

#include "settings/settings_ranges.h"

namespace kobanu {

namespace {

using IntField = std::int32_t AppSettings::*;
using BoolField = bool AppSettings::*;
using TextField = std::string AppSettings::*;
using PlaceField = StoredPlace AppSettings::*;

// One row of the table: where a value sits in the file and which AppSettings member holds it. A
// number, flag or text is reached through field. A dialog's place is reached through place and
// placePart instead, and field is then an empty integer pointer.
struct Key {
    const char* section;
    const char* name;
    SettingsGroup group;
    std::variant<IntField, BoolField, TextField> field;
    SettingsRange range{0, 0}; // integers only
    PlaceField place = nullptr; // a dialog's place: field is then its member's offset below
    // The member of StoredPlace, top or left, that a place row reads and writes; it is used only
    // together with place.
    std::int32_t StoredPlace::*placePart = nullptr;
};

// Bool and Text rows leave range at {0, 0} and place null, and ReadAppSettings never looks at
// either for them.
Key Int(const char* s, const char* k, SettingsGroup g, IntField f, SettingsRange r) { return {s, k, g, f, r}; }
Key Bool(const char* s, const char* k, SettingsGroup g, BoolField f) { return {s, k, g, f}; }
Key Text(const char* s, const char* k, SettingsGroup g, TextField f) { return {s, k, g, f}; }
Key Place(const char* s, const char* k, PlaceField p, std::int32_t StoredPlace::*part) {
    // Every place row, in whichever section, is written with the Close group and must lie within
    // DialogPlaceRange to be read.
    Key key{s, k, SettingsGroup::Close, IntField{}, DialogPlaceRange};
    key.place = p;
    key.placePart = part;
    return key;
}

using G = SettingsGroup;
using A = AppSettings;

// The sections of the dialogs' places. The names are those stored files
// already carry, so they stay; the code knows each by what it holds.
constexpr const char* GameOverPlaceSection = "Form4";
constexpr const char* GameSelectPlaceSection = "Form5";
constexpr const char* SettingsPlaceSection = "Form6";

// Built on the first call; every later call returns the same vector. "Game" keys occur in three
// groups (Close, SpentKeptGame, Board), so each write touches only some of that section's keys.
const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = {
        Int("Desktop", "Left", G::Close, &A::windowLeft, WindowPlaceRange),
        Int("Desktop", "Top", G::Close, &A::windowTop, WindowPlaceRange),
        Int("Desktop", "Width", G::Close, &A::windowWidth, WindowSizeRange),
        Int("Desktop", "Height", G::Close, &A::windowHeight, WindowSizeRange),
        Int("Game", "GameNo", G::Close, &A::gameNumber, GameNumberRange),
        Int("Game", "RndData", G::Close, &A::dealState, DealStateRange),
        Text("Game", "ResumeDone", G::SpentKeptGame, &A::spentKeptGame),
        Place(SettingsPlaceSection, "Top", &A::settingsPlace, &StoredPlace::top),
        Place(SettingsPlaceSection, "Left", &A::settingsPlace, &StoredPlace::left),
        Place(GameSelectPlaceSection, "Top", &A::gameSelectPlace, &StoredPlace::top),
        Place(GameSelectPlaceSection, "Left", &A::gameSelectPlace, &StoredPlace::left),
        Place(GameOverPlaceSection, "Top", &A::gameOverPlace, &StoredPlace::top),
        Place(GameOverPlaceSection, "Left", &A::gameOverPlace, &StoredPlace::left),
        Text("Mode", "PaiImage", G::Options, &A::tileSheet),
        Text("Mode", "EndImage", G::Options, &A::endPicture),
        Bool("Mode", "RndOn", G::Options, &A::randomStart),
        Bool("Mode", "HelpReset", G::Options, &A::keepAssist),
        Bool("Mode", "ClockOn", G::Options, &A::showClock),
        Bool("Mode", "ResumeOn", G::Options, &A::resumeOn),
        Bool("Mode", "WinnableOnly", G::Options, &A::winnableOnly),
        Bool("Mode", "ShowVerdict", G::Options, &A::showVerdict),
        Int("Mode", "Interval", G::Options, &A::playbackInterval, IntervalRange),
        Bool("Mode", "QuickRemove", G::Options, &A::quickRemoval),
        Int("Mode", "Language", G::Options, &A::language, LanguageRange),
        Bool("Mode", "ByLevel", G::ByLevel, &A::byLevel),
        Text("Mode", "RecDir", G::RecordFolder, &A::recordFolder),
        Text("Game", "Board", G::Board, &A::board),
    };
    return keys;
}

// Gives the integer a row stands for, as a reference that ReadAppSettings assigns through and
// WriteAppSettings reads. For a place row it is the named StoredPlace's part (Form6/Top is
// s.settingsPlace.top); otherwise it is the member held in field.
std::int32_t& IntOf(const Key& k, AppSettings& s) {
    return k.place ? s.*(k.place).*(k.placePart) : s.*std::get<IntField>(k.field);
}

} // namespace

AppSettings ReadAppSettings(const SettingsFile& settings) {
    const IniDocument& file = settings.Contents();
    AppSettings s; // the defaults
    // Each row is read once, in table order. A key missing from the file keeps the default,
    // because that default is passed in as def.
    for (const Key& k : Keys()) {
        if (std::holds_alternative<BoolField>(k.field)) {
            bool& v = s.*std::get<BoolField>(k.field);
            // The flag is read as an integer: 0 is false, any other number is true, and text that
            // does not parse keeps the default.
            v = file.ReadBool(k.section, k.name, v);
        } else if (std::holds_alternative<TextField>(k.field)) {
            std::string& v = s.*std::get<TextField>(k.field);
            // Text takes no range check; the document cuts it to IniStringLimit bytes.
            v = file.ReadString(k.section, k.name, v);
        } else {
            // Outside its range a number reads as its default.
            std::int32_t& v = IntOf(k, s);
            // A missing or unparsable key gives back v itself, which the range check then leaves
            // as it is. A readable number outside [lo, hi] is dropped, and v keeps its default.
            const std::int32_t read = file.ReadInteger(k.section, k.name, v);
            if (read >= k.range.lo && read <= k.range.hi) v = read;
        }
    }
    return s;
}

// Only the rows of the given group are collected; group Board, for example, writes just
// Game/Board. They all go to the file in one WriteValues call, so either every key of the group is
// stored or, when it throws, none is.
void WriteAppSettings(SettingsFile& file, const AppSettings& values, SettingsGroup group) {
    // Copied because IntOf takes a non-const AppSettings.
    AppSettings s = values;
    std::vector<SettingsFile::Value> out;
    for (const Key& k : Keys()) {
        if (k.group != group) continue;
        std::string text;
        if (std::holds_alternative<BoolField>(k.field))
            text.assign(1, s.*std::get<BoolField>(k.field) ? '1' : '0');
        else if (std::holds_alternative<TextField>(k.field))
            text = s.*std::get<TextField>(k.field);
        else
            text = std::to_string(IntOf(k, s));
        // For a key already in the file, Set keeps the file's own spelling of the name; the
        // table's spelling is used only when the key is added.
        out.push_back({k.section, k.name, std::move(text)});
    }
    file.WriteValues(out);
}

} // namespace kobanu
