// The difficulty catalogue: the table, its file, the old file's migration and
// the walks along the chain of rated games.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "catalogue/catalogue.h"
#include "files/regular_file.h"
#include "settings/settings_file.h"
#include "text/texts.h"

namespace kobanu {

namespace {

constexpr CatalogueRecord FreshRecord{Unrated, 0, 0};

bool IsRated(const CatalogueRecord& r) { return r.Level != Unrated; }

// Renames without replacing: an older "level.da_" is kept, and the rename
// fails as it does where the program came from.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot refuse a replacement itself.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::int16_t Get16(const std::string& bytes, std::size_t at) {
    return std::int16_t(std::uint16_t(std::uint8_t(bytes[at]) | (std::uint8_t(bytes[at + 1]) << 8)));
}

void Put16(std::string& bytes, std::size_t at, std::int16_t v) {
    bytes[at] = char(std::uint16_t(v) & 0xFF);
    bytes[at + 1] = char(std::uint16_t(v) >> 8);
}

} // namespace

std::string DifficultyCatalogue::PathOf(const char* fileName) const {
    if (appDir_.empty()) return fileName;
    if (appDir_.back() == '/') return appDir_ + fileName;
    return appDir_ + "/" + fileName;
}

const CatalogueRecord& DifficultyCatalogue::Record(int n) const {
    static const CatalogueRecord none = FreshRecord;
    if (n < 0 || n > CatalogueLastGame) return none;
    return table_[std::size_t(n)];
}

int DifficultyCatalogue::ReadTable(const std::string& bytes) {
    const int whole = int(std::min<std::size_t>(bytes.size() / CatalogueRecordSize, CatalogueRecords));
    for (int n = 0; n < whole; ++n) {
        const std::size_t at = std::size_t(n) * CatalogueRecordSize;
        table_[std::size_t(n)] = {Get16(bytes, at), Get16(bytes, at + 2), Get16(bytes, at + 4)};
    }
    return whole;
}

std::string DifficultyCatalogue::Serialise() const {
    std::string bytes(CatalogueFileSize, '\0');
    for (int n = 0; n < CatalogueRecords; ++n) {
        const std::size_t at = std::size_t(n) * CatalogueRecordSize;
        const CatalogueRecord& r = table_[std::size_t(n)];
        Put16(bytes, at, r.Level);
        Put16(bytes, at + 2, r.PrevRated);
        Put16(bytes, at + 4, r.NextRated);
    }
    return bytes;
}

bool DifficultyCatalogue::LinksConsistent() const {
    if (table_[0].PrevRated != 0) return false;
    int prev = 0;
    for (int n = 1; n <= CatalogueLastGame; ++n) {
        if (table_[std::size_t(n)].PrevRated != prev) return false;
        if (IsRated(table_[std::size_t(n)])) prev = n;
    }
    int next = 0;
    for (int n = CatalogueLastGame; n >= 1; --n) {
        if (table_[std::size_t(n)].NextRated != next) return false;
        if (IsRated(table_[std::size_t(n)])) next = n;
    }
    return table_[0].NextRated == next;
}

void DifficultyCatalogue::RebuildLinks() {
    // Record 0 is the head: its own level never makes it part of the chain.
    table_[0].PrevRated = 0;
    std::int16_t prev = 0;
    for (int n = 1; n <= CatalogueLastGame; ++n) {
        table_[std::size_t(n)].PrevRated = prev;
        if (IsRated(table_[std::size_t(n)])) prev = std::int16_t(n);
    }
    std::int16_t next = 0;
    for (int n = CatalogueLastGame; n >= 1; --n) {
        table_[std::size_t(n)].NextRated = next;
        if (IsRated(table_[std::size_t(n)])) next = std::int16_t(n);
    }
    table_[0].NextRated = next;
}

bool DifficultyCatalogue::ReadCatalogueBytes(const std::string& bytes) {
    const int whole = ReadTable(bytes);
    // Records a short file does not hold are unrated, not "easy".
    for (int n = whole; n < CatalogueRecords; ++n) table_[std::size_t(n)] = FreshRecord;
    if (whole == CatalogueRecords && LinksConsistent()) return false;
    RebuildLinks();
    return true;
}

void DifficultyCatalogue::MergeOldCatalogue(const IniDocument& old) {
    // The keys the section holds, rather than a look-up of all 32000 numbers:
    // a key is game n when it is n written in decimal, as the old program
    // wrote it (no sign, no leading zero).
    bool newlyRated = false;
    old.ForEachKey("Level", [&](const std::string& key, const std::string& text) {
        if (key.empty() || key.size() > 5 || key[0] == '0') return;
        int n = 0;
        for (char c : key) {
            if (c < '0' || c > '9') return;
            n = n * 10 + (c - '0');
        }
        if (n < 1 || n > CatalogueLastGame) return;
        std::int32_t value = 0;
        if (!ParseIniInteger(text, value)) return;
        const std::int16_t level = std::int16_t(std::uint16_t(std::uint32_t(value) & 0xFFFF));
        if (level == Unrated) return;
        CatalogueRecord& r = table_[std::size_t(n)];
        newlyRated = newlyRated || !IsRated(r);
        r.Level = level;
    });
    // Linking every game in one by one ends in exactly these links; building
    // them once saves up to 32000 rewrites per migrated game.
    if (newlyRated) RebuildLinks();
}

void DifficultyCatalogue::Tell(CatalogueProgress* progress, const std::string& text) {
    lastLoad_.messages.push_back(text);
    if (progress) progress->CatalogueMessage(text);
}

void DifficultyCatalogue::LoadCatalogue(const std::string& appDir, CatalogueProgress* progress) {
    lastLoad_ = {};
    saveRefused_ = false;
    if (progress) progress->Advance(2);
    appDir_ = appDir;

    bool mustWrite = false;
    std::string bytes;
    const std::string path = PathOf(CatalogueFileName);
    const FileRead read = ReadRegularFilePrefix(path, CatalogueFileSize, bytes);
    if (read == FileRead::Ok) {
        lastLoad_.repaired = ReadCatalogueBytes(bytes);
        mustWrite = lastLoad_.repaired;
    } else {
        table_.fill(FreshRecord);
        if (read == FileRead::Missing) {
            lastLoad_.created = true;
            lastLoad_.computed = StartFromComputedLevels();
            mustWrite = true;
        } else {
            // A file we cannot read may still hold every rating: it stays.
            lastLoad_.unreadable = true;
            saveRefused_ = true;
            Tell(progress, Say(Text::CatalogueCannotOpen, {path}));
        }
    }
    if (progress) progress->Advance(2);

    const std::string oldPath = PathOf(OldCatalogueFileName);
    struct stat st {};
    bool migrated = false;
    // "level.da_" marks a migration that already happened: the ratings of
    // "level.dat" are in "level.bin" since, and merging them again would put
    // back the old level of every game rated anew after it. A "level.dat"
    // beside it is left as it is.
    if (::lstat(PathOf(MigratedCatalogueFileName).c_str(), &st) == 0) {
        lastLoad_.alreadyMigrated = ::lstat(oldPath.c_str(), &st) == 0;
    } else if (::lstat(oldPath.c_str(), &st) == 0) {
        if (progress) progress->ShowMigrationNote(true);
        IniDocument old;
        const FileRead oldRead = IniDocument::LoadFile(oldPath, old);
        if (oldRead == FileRead::Ok) {
            MergeOldCatalogue(old);
            migrated = true;
            lastLoad_.migrated = true;
            mustWrite = true;
        } else if (oldRead != FileRead::Missing) {
            lastLoad_.oldUnreadable = true;
            Tell(progress, Say(Text::OldCatalogueUnreadable, {oldPath, FileReadMessage(oldRead, oldPath, IniFileLimit)}));
        }
        if (progress) progress->ShowMigrationNote(false);
    }
    if (progress) progress->Advance(2);

    // A failure is not reported here: the table in memory serves this run and
    // the next start tries again.
    if (!mustWrite || saveRefused_) return;
    if (lastLoad_.repaired) {
        // What was there goes beside it first; without that copy the file
        // stays as it is and the next start repairs it again.
        const std::string damaged = PathOf(DamagedCatalogueFileName);
        if (!ReplaceFileAtomically(damaged, bytes.data(), bytes.size())) return;
        lastLoad_.keptDamaged = true;
    }
    lastLoad_.written = SaveCatalogue();
    if (lastLoad_.written && lastLoad_.repaired)
        Tell(progress, Say(Text::CatalogueRepaired, {path, DamagedCatalogueFileName}));
    // Only now is the old file's content safe in "level.bin". A failed rename
    // only means the next start migrates again.
    if (lastLoad_.written && migrated)
        lastLoad_.renamed = RenameNoReplace(oldPath, PathOf(MigratedCatalogueFileName));
}

std::int16_t DifficultyCatalogue::LevelOf(std::int32_t game) const {
    if (game < 0 || game > CatalogueLastGame) return Unrated;
    return table_[std::size_t(game)].Level;
}

std::string DifficultyCatalogue::LevelName(int level) {
    switch (level) {
    case 0: return Say(Text::LevelEasy);
    case 1: return Say(Text::LevelMedium);
    case 2: return Say(Text::LevelHard);
    case 3: return Say(Text::LevelVeryHard);
    case 4: return Say(Text::LevelImpossible);
    default: return "---";
    }
}

void DifficultyCatalogue::RateGame(std::int32_t game, std::int16_t level) {
    if (game < 0 || game > CatalogueLastGame || level == Unrated) return;
    CatalogueRecord& r = table_[std::size_t(game)];
    if (!IsRated(r)) {
        // The links are consistent (checked when loading, kept so here); the
        // bounds are clamped all the same so that no walk leaves the table.
        const int from = std::clamp<int>(r.PrevRated, 0, game);
        for (int i = from; i < game; ++i) table_[std::size_t(i)].NextRated = std::int16_t(game);
        const int to = r.NextRated > game ? std::min<int>(r.NextRated, CatalogueLastGame) : CatalogueLastGame;
        for (int i = to; i > game; --i) table_[std::size_t(i)].PrevRated = std::int16_t(game);
    }
    r.Level = level;
}

bool DifficultyCatalogue::SaveCatalogue() const {
    if (saveRefused_) return false;
    const std::string bytes = Serialise();
    return ReplaceFileAtomically(PathOf(CatalogueFileName), bytes.data(), bytes.size());
}

std::int32_t DifficultyCatalogue::FindGameOfLevel(std::int32_t start, bool forward, int wanted) const {
    if (start < 0 || start > CatalogueLastGame) return 0;
    // Each rated game is examined at most twice on a consistent chain; the
    // step limit only matters if that ever stopped being true.
    const int stepLimit = 2 * CatalogueRecords + 4;
    int passes = 0;
    int b = forward ? table_[std::size_t(start)].NextRated : table_[std::size_t(start)].PrevRated;
    for (int steps = 0;; ++steps) {
        if (b < 0 || b > CatalogueLastGame || steps > stepLimit) return 0;
        if (table_[std::size_t(b)].Level == wanted) return b;
        if (forward) {
            b = table_[std::size_t(b)].NextRated;
            if (b == 0 && ++passes >= 2) return 0;
        } else {
            b = table_[std::size_t(b)].PrevRated;
            if (b == 0) {
                if (++passes >= 2) return 0;
                b = CatalogueLastGame;
            }
        }
    }
}

} // namespace kobanu
