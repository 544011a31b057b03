// The saver of the kill loop (tests/kill_while_saving.sh): saves the
// settings, the catalogue and a record one after another for ever, each
// through the program's own writer and each time the other of two known
// versions; or checks that every file in the folder is one of its versions.
//   save_loop run DIR      (until killed)
//   save_loop check DIR    (exit 0 when every file is old or new, never damaged)
//   save_loop clean DIR    (what a start does first: stale temporary files go)
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "catalogue/catalogue.h"
#include "files/regular_file.h"
#include "record/record_file.h"
#include "settings/settings_file.h"

using namespace kobanu;

namespace {

const std::string SettingsBase = "[Desktop]\nLeft=5\nTop=6\nWidth=622\nHeight=575\n[Game]\nGameNo=1111\n[Mode]\nRndOn=0\n";

const char* GameNo(int v) { return v ? "2222" : "1111"; }

std::string SettingsVersion(int v) {
    IniDocument doc = IniDocument::Parse(SettingsBase);
    doc.Set("Game", "GameNo", GameNo(v));
    return doc.Serialise();
}

std::int16_t LevelOfFive(int v) { return std::int16_t(v ? 2 : 1); }

std::string CatalogueVersion(int v) {
    auto c = std::make_unique<DifficultyCatalogue>();
    c->ReadCatalogueBytes(std::string());
    c->RateGame(31000, 4);
    c->RateGame(5, LevelOfFive(v));
    return c->Serialise();
}

RecordFile RecordVersion(int v) {
    RecordFile r;
    r.gameNumber = v ? 2 : 1;
    r.dealSeed = v ? 222 : 111;
    return r;
}

// Whether the file at path holds one of the versions (or is not there yet).
bool OneOf(const std::string& path, const std::string& va, const std::string& vb, const char* what) {
    std::string bytes;
    const FileRead read = ReadRegularFile(path, std::size_t(1) << 20, bytes);
    if (read == FileRead::Missing) return true;
    if (read == FileRead::Ok && (bytes == va || bytes == vb)) return true;
    std::fprintf(stderr, "save_loop: %s is damaged (%zu bytes)\n", what, bytes.size());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "run" && mode != "check" && mode != "clean") {
        std::fprintf(stderr, "usage: save_loop run|check|clean DIR\n");
        return 2;
    }
    const std::string dir = argv[2];
    if (mode == "clean") {
        std::printf("%d\n", RemoveStaleTemporaryFiles(dir));
        return 0;
    }
    const std::string ini = dir + "/vt95.ini", bin = dir + "/level.bin", rcd = dir + "/game.rcd";
    if (mode == "check") {
        bool ok = OneOf(ini, SettingsVersion(0), SettingsVersion(1), "vt95.ini");
        ok &= OneOf(bin, CatalogueVersion(0), CatalogueVersion(1), "level.bin");
        ok &= OneOf(rcd, EncodeRecord(RecordVersion(0)), EncodeRecord(RecordVersion(1)), "game.rcd");
        return ok ? 0 : 1;
    }
    // As a start of the game does: what a killed save left goes first.
    RemoveStaleTemporaryFiles(dir);
    std::string bytes;
    if (ReadRegularFile(ini, 1 << 20, bytes) == FileRead::Missing &&
        !ReplaceFileAtomically(ini, SettingsBase.data(), SettingsBase.size()))
        return 1;
    const std::string first = CatalogueVersion(0);
    if (ReadRegularFile(bin, 1 << 20, bytes) == FileRead::Missing &&
        !ReplaceFileAtomically(bin, first.data(), first.size()))
        return 1;
    SettingsFile settings(ini);
    auto catalogue = std::make_unique<DifficultyCatalogue>();
    catalogue->LoadCatalogue(dir, nullptr); // finds one of the versions: nothing to write
    for (unsigned n = 0;; ++n) {
        const int v = int(n & 1);
        settings.WriteString("Game", "GameNo", GameNo(v));
        catalogue->RateGame(5, LevelOfFive(v));
        if (!catalogue->SaveCatalogue()) return 1;
        if (WriteRecordFile(rcd, RecordVersion(v)) != RecordIo::Ok) return 1;
    }
}
