// The player of the kill loop through the real game
// (tests/kill_while_playing.sh): the main window's logic on the fake
// platform, in one folder, taking pairs off one after another, dealing anew
// when a game ends, closing and starting again now and then, for ever; or
// checks that the kept game in the folder is the one the log says, at most
// one move behind, and that no file is damaged.
//   resume_loop run DIR      (until killed)
//   resume_loop check DIR    (exit 0 when the kept game and the settings are whole and current)
//
// After each step it appends "GAME REMOVED ENDS" to DIR/log: the game in
// play, its removed count, and 1 when the next move will end the game (the
// kept game then goes with it).
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "files/regular_file.h"
#include "model/pairs.h"
#include "record/resume_file.h"
#include "settings/settings_file.h"
#include "support/fakes.h"
#include "ui/game_window.h"

using namespace kobanu;
using namespace kobanu::test;

namespace {

// The move the player makes next: the first pair the hint would show.
bool NextPair(const Board& b, PairRecord& out) {
    PairList pairs;
    if (FindPairs(b, pairs) == 0) return false;
    out = pairs.records[0];
    return true;
}

bool NextMoveEnds(const Game& g) {
    PairRecord p;
    if (!NextPair(g.GetBoard(), p)) return true;
    if (g.RemovedCount() + 2 >= int(TileCount)) return true;
    Board b = g.GetBoard();
    b.RemoveTop(p.first.col, p.first.row);
    b.RemoveTop(p.second.col, p.second.row);
    PairList after;
    return FindPairs(b, after) == 0;
}

void Log(std::ofstream& log, const Game& g) {
    log << g.GameNumber() << ' ' << g.RemovedCount() << ' ' << (NextMoveEnds(g) ? 1 : 0) << '\n' << std::flush;
}

int Run(const std::string& dir) {
    RemoveStaleTemporaryFiles(dir);
    std::ofstream log(dir + "/log", std::ios::app);
    FakePlatform platform;
    FakeDraw draw;
    for (unsigned starts = 0;; ++starts) {
        StartOptions o;
        o.configDir = dir;
        o.dataDir = dir;
        o.drawOverride = &draw;
        auto window = std::make_unique<GameWindow>(platform, o);
        window->CreateDialogs();
        for (const auto& [title, text] : platform.messages)
            if (text.rfind("前回のゲームを再開できません", 0) == 0) {
                std::fprintf(stderr, "resume_loop: %s\n", text.c_str());
                return 1;
            }
        platform.messages.clear();
        Log(log, window->CurrentGame());
        // A few moves, then the close and the next start.
        for (int moves = 0; moves < 9; ++moves) {
            const Game& g = window->CurrentGame();
            PairRecord p;
            if (g.IsBoardCleared() || g.NoMovesLeft() || !NextPair(g.GetBoard(), p)) {
                if (window->GameOverDialog().shown)
                    window->OnGameOverNewGame();
                else
                    window->Run([&] { window->NextGame(); });
                Log(log, window->CurrentGame());
                continue;
            }
            const TileId first = g.GetBoard().TopTile(p.first.col, p.first.row);
            const TileId second = g.GetBoard().TopTile(p.second.col, p.second.row);
            for (TileId t : {first, second, first}) {
                window->BoardPress(MouseButton::Left, t, 0, 1, 1);
                window->BoardRelease(MouseButton::Left, t, 0, 1, 1);
            }
            platform.ms += 700;
            Log(log, window->CurrentGame());
        }
        platform.answers = {Answer::Yes};
        if (!window->OnCloseRequest()) return 1;
    }
}

int Check(const std::string& dir) {
    std::string bytes;
    if (ReadRegularFilePrefix(dir + "/" + DamagedResumeFileName, 1, bytes) != FileRead::Missing) {
        std::fprintf(stderr, "resume_loop: a kept game was set aside\n");
        return 1;
    }
    IniDocument ini;
    const FileRead iniRead = IniDocument::LoadFile(dir + "/" + SettingsFileName, ini);
    if (iniRead != FileRead::Ok && iniRead != FileRead::Missing) {
        std::fprintf(stderr, "resume_loop: the settings cannot be read\n");
        return 1;
    }
    // The last step the player finished.
    std::ifstream logFile(dir + "/log");
    std::string line, last;
    while (std::getline(logFile, line))
        if (!line.empty()) last = line;
    int game = 0, removed = 0, ends = 0;
    std::istringstream(last) >> game >> removed >> ends;
    const ResumeRead read = ReadResumeBytes(dir + "/" + ResumeFileName, bytes);
    if (read == ResumeRead::Missing) {
        // Nothing kept: nothing played yet, or the next move ended the game.
        if (last.empty() || removed == 0 || ends == 1) return 0;
        std::fprintf(stderr, "resume_loop: game %d at %d removed was lost\n", game, removed);
        return 1;
    }
    ResumeData kept;
    std::string error;
    if (read != ResumeRead::Ok || !DecodeResume(bytes, kept, error) || !kept.haveExtras ||
        !RecordIsItsNumberedGame(kept.record, error) || !RecordFitsItsDeal(kept.record, error)) {
        std::fprintf(stderr, "resume_loop: the kept game is damaged: %s\n", error.c_str());
        return 1;
    }
    const int keptRemoved = kept.record.removedCount;
    if (kept.record.gameNumber != game || (keptRemoved != removed && keptRemoved != removed + 2)) {
        std::fprintf(stderr, "resume_loop: kept game %d at %d removed, the player was at game %d, %d removed\n",
                     kept.record.gameNumber, keptRemoved, game, removed);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "run") return Run(argv[2]);
    if (mode == "check") return Check(argv[2]);
    std::fprintf(stderr, "usage: resume_loop run|check DIR\n");
    return 2;
}
