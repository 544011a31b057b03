// Writes the seeds of the fuzzers, one folder per target under DIR: real
// games played on real deals for the record fuzzer, so that mutations start
// from files that pass every check and replay far; real catalogues, settings
// and old catalogue texts, BMP headers and verdicts for the others.
// Journals and kept games for the statistics fuzzer; kept games of every
// kind a start meets for the kept game's fuzzer.
//   make_seeds DIR
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "model/board.h"
#include "model/deal.h"
#include "model/pairs.h"
#include "model/layout.h"
#include "record/record_file.h"
#include "record/resume_file.h"
#include "stats/stats_journal.h"

using namespace kobanu;

namespace {

// Plays up to maxMoves moves, taking a random offered pair each time (the
// first one when rng is null). Returns the record of the game so far.
RecordFile Play(std::int32_t game, int maxMoves, std::mt19937* rng) {
    RecordFile rec;
    rec.gameNumber = game;
    DealGenerator gen;
    gen.state = SeedForGame(game);
    Board board;
    rec.dealSeed = DealBoard(board, gen);
    PairList pairs;
    int count = 0;
    while (count / 2 < maxMoves && FindPairs(board, pairs) > 0) {
        const int pick = rng ? int((*rng)() % unsigned(pairs.count)) : 0;
        const PairRecord p = pairs.records[pick];
        for (BoardPos pos : {p.first, p.second}) {
            rec.entries[count++] = {pos.col, pos.row, std::int16_t(board.TopTile(pos.col, pos.row))};
            board.RemoveTop(pos.col, pos.row);
        }
    }
    rec.removedCount = std::int16_t(count);
    return rec;
}

// A record of another board: a small stepped pyramid with a name that needs
// escaping, and up to maxMoves pairs of its deal, the first free pair each
// time.
RecordFile PlayOnBoard(std::int32_t game, int maxMoves) {
    RecordFile rec;
    rec.gameNumber = game;
    rec.dealSeed = SeedForGame(game);
    RecordBoard board;
    board.layout.name = "steps%\n";
    board.source = "/home/someone/boards/steps.map#steps";
    for (int z = 0; z < 3; ++z)
        for (int y = z; y < 6 - z; ++y)
            for (int x = z; x < 8 - z; ++x) board.layout.places.push_back({2 * x, 2 * y, z});
    const LayoutRules rules(board.layout);
    std::vector<TileId> tiles = DealPlaces(rules.PlaceCount(), rec.dealSeed);
    for (int m = 0; m < maxMoves; ++m) {
        const auto pairs = FreeMatchingPairs(rules, tiles);
        if (pairs.empty()) break;
        for (int p : pairs.front()) {
            rec.entries[rec.removedCount++] = {std::int16_t(p), PlaceEntryRow, std::int16_t(tiles[std::size_t(p)])};
            tiles[std::size_t(p)] = NoTile;
        }
    }
    rec.board = board;
    return rec;
}

bool Save(const std::filesystem::path& dir, const std::string& name, const RecordFile& rec) {
    const bool ok = WriteRecordFile((dir / name).string(), rec) == RecordIo::Ok;
    if (!ok) std::fprintf(stderr, "make_seeds: cannot write %s\n", name.c_str());
    return ok;
}

} // namespace

bool Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out);
}

std::string Le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += char(v >> (8 * i));
    return s;
}

// The headers of a plain BMP and its pixel rows, as many as rows.
std::string Bmp(int w, int h, int bits, int rows) {
    const int stride = (w * bits + 31) / 32 * 4;
    std::string s = "BM" + Le(54 + stride * h, 4) + Le(0, 4) + Le(54, 4) + Le(40, 4) + Le(std::uint32_t(w), 4) +
                    Le(std::uint32_t(h), 4) + Le(1, 2) + Le(std::uint32_t(bits), 2) + Le(0, 4) + Le(0, 4) +
                    Le(2835, 4) + Le(2835, 4) + Le(0, 4) + Le(0, 4);
    for (int i = 0; i < stride * rows; ++i) s += char(i * 7);
    return s;
}

bool OtherSeeds(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    bool ok = true;
    for (const char* sub : {"catalogue", "ini", "picture", "verdicts"}) fs::create_directories(dir / sub);

    auto cat = std::make_unique<DifficultyCatalogue>();
    cat->ReadCatalogueBytes(std::string());
    const std::string fresh = cat->Serialise();
    for (auto [g, l] : {std::pair{100, 0}, {200, 1}, {300, 0}, {32000, 4}, {1, 3}}) cat->RateGame(g, std::int16_t(l));
    const std::string rated = cat->Serialise();
    // Short forms: the first byte odd asks the fuzzer to repeat the rest.
    ok &= Write(dir / "catalogue/fresh_short", "\x01" + fresh.substr(0, 60));
    ok &= Write(dir / "catalogue/rated_prefix", "\x01" + rated.substr(0, 1206));
    ok &= Write(dir / "catalogue/cut", rated.substr(0, 150 * 6 + 3));
    std::string broken = rated.substr(0, 1206);
    broken[6 * 150 + 4] = '\x7F';
    ok &= Write(dir / "catalogue/broken_link", "\x01" + broken);

    ok &= Write(dir / "ini/vt95.ini",
                "[Desktop]\r\nLeft=307\r\nTop=115\r\nWidth=622\r\nHeight=575\r\n[Game]\r\nGameNo=12\r\n"
                "RndData=21930\r\n[Mode]\r\nRndOn=0\r\nInterval=0x3E8\r\nPaiImage=Pai.bmp\r\n\r\n[Form6]\r\nTop=256\r\n");
    ok &= Write(dir / "ini/crcrlf.ini", "[Desktop]\r\r\nLeft=500\r\r\nTop=7\rWidth=640\n\n[game]\nGAMENO= 5 ");
    ok &= Write(dir / "ini/level.dat", "\xEF\xBB\xBF[Level]\n5=3\n2=0\n32000=4\n1=-1\n7=abc\n8=0x2\n[Level]\n9=1\n; c\n");

    ok &= Write(dir / "picture/small24.bmp", Bmp(4, 3, 24, 3));
    ok &= Write(dir / "picture/small8.bmp", Bmp(5, 2, 8, 2));
    ok &= Write(dir / "picture/cut32.bmp", Bmp(7, 9, 32, 4));
    // The designed sheet's header, to be padded to the sheet's size (odd length).
    std::string sheet = Bmp(36, 2142, 24, 0) + "abcdefghij";
    if (sheet.size() % 2 == 0) sheet += 'x';
    ok &= Write(dir / "picture/sheet_header", sheet);
    std::string pic = "PIC" + Le(36, 2) + Le(2142, 2);
    for (int i = 0; i < 300; ++i) pic += char(i);
    ok &= Write(dir / "picture/pic_sheet", pic);
    ok &= Write(dir / "picture/pic_small", "PIC" + Le(3, 2) + Le(2, 2) + "abcdef");

    ok &= Write(dir / "verdicts/short_ff", "\x55\xAA\xFF");
    ok &= Write(dir / "verdicts/one_byte_more", std::string(4001, '\x0F'));
    return ok;
}

// A statistics journal with one line of each kind and a cut last line, and
// kept games: one mid-game, one with a tile selected and a long clock.
bool StatsSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::string journal = StatsJournalHeader;
    const DealResult results[] = {DealResult::Cleared, DealResult::Stuck, DealResult::Abandoned};
    for (int i = 0; i < 6; ++i) {
        JournalEntry e;
        e.date = JournalDate(std::time_t(1797000000) + 3600 * i);
        e.game = 1 + 6397 * i;
        e.level = i % 6 - 1;
        e.verdict = DealVerdict(i % 3);
        e.result = results[i % 3];
        e.removed = e.result == DealResult::Cleared ? TileCount : 2 * (10 + i);
        e.timeMs = 61000 * (i + 1);
        e.undos = i;
        e.hints = 2 * i;
        e.demo = i == 3;
        e.safeHint = i == 4;
        journal += FormatJournalLine(e);
    }
    bool ok = Write(dir / "journal", journal);
    ok &= Write(dir / "journal_cut", journal.substr(0, journal.size() - 7));
    ResumeExtras extras;
    extras.timeMs = 123456;
    extras.undos = 3;
    extras.hints = 1;
    ok &= Write(dir / "resume_mid", EncodeResume(Play(777, 30, nullptr), extras));
    RecordFile selected = Play(4321, 20, nullptr);
    selected.entries[selected.removedCount] = selected.entries[0];
    extras.timeMs = 86400000LL * 3;
    extras.demo = true;
    extras.safeHint = true;
    ok &= Write(dir / "resume_selected", EncodeResume(selected, extras));
    return ok;
}

// Kept games a start resumes (mid-game, a tile selected, a plain record
// without the clock's line) and those it sets aside: a number that deals
// another board, a pair that does not fit, a line of another version.
bool ResumeSeeds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    ResumeExtras extras;
    extras.timeMs = 61000;
    extras.undos = 2;
    const RecordFile mid = Play(777, 30, nullptr);
    bool ok = Write(dir / "mid", EncodeResume(mid, extras));
    RecordFile selected = Play(4321, 20, nullptr);
    selected.entries[selected.removedCount] = selected.entries[0];
    extras.demo = true;
    extras.played = false;
    ok &= Write(dir / "selected_demo", EncodeResume(selected, extras));
    ok &= Write(dir / "plain_record", EncodeRecord(Play(32000, 70, nullptr)));
    RecordFile renumbered = mid;
    renumbered.gameNumber = 778;
    ok &= Write(dir / "other_number", EncodeResume(renumbered, {}));
    RecordFile misfit = mid;
    std::swap(misfit.entries[4], misfit.entries[20]);
    ok &= Write(dir / "misfit", EncodeResume(misfit, {}));
    ok &= Write(dir / "other_version", EncodeRecord(mid) + "kobanu-resume time_ms=0012 undos=1 hints=0 demo=0 "
                                                          "safehint=0 played=1 redos=4\n");
    return ok;
}

// Boards in both formats: small ones using every element, comment and
// reference the readers know.
bool LayoutSeeds(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "layout");
    fs::create_directories(dir / "map");
    bool ok = Write(dir / "layout/tiny_v11",
                    "kmahjongg-layout-v1.1\r\n# a comment\nw8\nh4\nd2\n1212....\n4343....\n..12....\n..43....\n"
                    "........\n.12.....\n.43.....\n");
    ok &= Write(dir / "layout/old_v10", "kmahjongg-layout-v1.0\n" + std::string(30, '.') + "12\n" +
                                            std::string(30, '.') + "43\n");
    ok &= Write(dir / "map/tiny",
                "<?xml version=\"1.0\"?>\n<!DOCTYPE mahjongg>\n<!-- c -->\n<mahjongg>\n"
                "<map name=\"a &amp; b&#65;\"><layer z=\"0\"><row left=\"0\" right=\"1\" y=\"0\"/>"
                "<tile x=\"1\" y=\"1\"></tile></layer><layer z='1'><tile x=\"0.5\" y=\"0.5\"/></layer></map>\n"
                "<map name=\"b\"><layer z=\"0\"><block left=\"0\" right=\"1\" top=\"0\" bottom=\"1\"/>"
                "<column x=\"3\" top=\"0\" bottom=\"1.0\"/><tile x=\"5\" y=\"0\" z=\"2\"/></layer></map>\n"
                "</mahjongg>\n");
    return ok;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path top = argv[1];
    const std::filesystem::path dir = top / "record";
    std::filesystem::create_directories(dir);
    bool ok = true;
    for (std::int32_t game : {1, 777, 12345, 32000}) {
        for (int moves : {0, 5, 72}) {
            const RecordFile rec = Play(game, moves, nullptr);
            ok &= Save(dir, "played_g" + std::to_string(game) + "_n" + std::to_string(rec.removedCount) + ".rcd", rec);
        }
    }
    // A cleared board: random play until some game is cleared.
    std::mt19937 rng(1);
    int cleared = 0;
    for (std::int32_t game = 1; game <= 200 && cleared < 2; ++game) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            const RecordFile rec = Play(game, 72, &rng);
            if (rec.removedCount == TileCount) {
                ok &= Save(dir, "cleared_g" + std::to_string(game) + ".rcd", rec);
                ++cleared;
                break;
            }
        }
    }
    if (cleared == 0) std::fprintf(stderr, "make_seeds: no cleared game found\n");
    // Mid-game with a tile selected: the entry above the count holds it.
    RecordFile mid = Play(4321, 20, nullptr);
    mid.entries[mid.removedCount] = mid.entries[0];
    ok &= Save(dir, "midgame_g4321_selected.rcd", mid);
    ok &= Save(dir, "board_pyramid_g9.rcd", PlayOnBoard(9, 12));
    ok &= OtherSeeds(top);
    ok &= StatsSeeds(top / "stats");
    ok &= ResumeSeeds(top / "resume");
    ok &= LayoutSeeds(top);
    return ok ? 0 : 1;
}
