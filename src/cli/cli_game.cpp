/*
 * Runs the game headless for the deal, play, render, replay and next commands, and prints what a
 * player would see as JSON or a PNG picture. Each command except deal builds a HeadlessRun: a
 * temporary home holding a config and a data folder, settings written there, and a Session started
 * on a HeadlessPlatform that records messages, beeps and the status line instead of showing them.
 * Play tokens go through ApplyToken to the GameWindow as key presses, buttons or clicks. StateJson
 * and WritePng then read the window and the platform. Open must succeed before the window is used.
 */
#include "cli/cli_game.h"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "cli/cli_args.h"
#include "cli/json.h"
#include "cli/temp_home.h"
#include "model/deal.h"
#include "model/pairs.h"
#include "qt/qt_text_painter.h"
#include "render/picture_scaling.h"
#include "render/tile_sheet.h"
#include "settings/app_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_ranges.h"
#include "solver/deal_verdicts.h"
#include "ui/game_window.h"
#include "ui/session.h"

namespace kobanu::cli {

namespace fs = std::filesystem;

// The executable's path is read from /proc/self/exe. Two folders up, plus share/kobanu, is used
// only when Pai.bmp exists there; for example /usr/bin/kobanu-cli gives /usr/share/kobanu. If the
// link cannot be read or the sheet is missing, the compiled-in KOBANU_SOURCE_ASSETS folder is
// used.
std::string AssetDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = exe.parent_path().parent_path() / "share" / "kobanu";
        if (fs::exists(installed / "Pai.bmp", ec)) return installed.string();
    }
    return KOBANU_SOURCE_ASSETS;
}

namespace {

// Gives the board as nested JSON arrays: rows outermost, then columns, then the tile values from
// index 0 up to Height. An empty cell prints []. Tiles are cast to int so that byte-sized values
// print as numbers, not characters.
std::string Stacks(const Board& b) {
    std::ostringstream o;
    o << "[";
    for (int r = 0; r < Rows; ++r) {
        o << (r ? ", [" : "[");
        for (int c = 0; c < Cols; ++c) {
            o << (c ? ", [" : "[");
            for (int s = 0; s < b.Height(c, r); ++s) o << (s ? ", " : "") << int(b.stacks[r][c][s]);
            o << "]";
        }
        o << "]";
    }
    o << "]";
    return o.str();
}

// Prints row first although it takes the column first, so (col 5, row 2) gives [2,5]. The history
// and cursor keys of StateJson print column first.
std::string Cell(int col, int row) { return "[" + std::to_string(row) + "," + std::to_string(col) + "]"; }

// An empty state means the game's own seed: RunDeal uses SeedForGame(game) in that case.
struct GameArgs {
    std::int32_t game = 1;
    std::optional<std::int32_t> state;
};

// The platform of the headless tool: text goes into the frame through Qt,
// questions are answered Yes, file dialogs are cancelled, nothing is shown.
struct HeadlessPlatform : Platform {
    QtTextPainter painter;
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<std::string> errors;
    int beeps = 0;
    std::string status;
    // StateJson calls the status red only when this equals SwapRB(StatusRed); any other colour,
    // and the starting white, reads as white.
    std::uint32_t statusRgb = 0xFFFFFF;

    // Dialogs with only an Ok button answer Ok, and every other button set answers Yes, so
    // confirmations in play always go ahead. The title and text are kept for the "messages" key.
    Answer MessageBox(const std::string& text, const std::string& title, Buttons b) override {
        messages.emplace_back(title, text);
        return b == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    // Kept under ApplicationTitle beside the message boxes, so Open can report the last one when
    // the session fails to start.
    void ErrorReport(const std::string& text) override {
        messages.emplace_back(ApplicationTitle, text);
    }
    void Beep() override { ++beeps; }
    void Presented(const Picture&) override {}
    void RepaintNow() override {}
    void ProgressChanged(const ProgressWindowState&) override {}
    // Every file dialog counts as cancelled.
    std::optional<std::string> FileDialog(const FileDialogRequest&) override { return std::nullopt; }
    bool LoadPicture(const std::string& path, Picture& out) override { return LoadPictureFile(path, out); }
    bool DecodePicture(const std::string& bytes, Picture& out) override { return DecodePictureBytes(bytes, out); }
    bool PictureLooksLoadable(const std::string& path) override { return PictureFileLooksLoadable(path); }
    // Wall-clock seconds; MonotonicMs below uses the steady clock, so changes to the system clock
    // do not affect it.
    std::int64_t Now() override { return std::int64_t(::time(nullptr)); }
    std::int64_t MonotonicMs() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void ShowHelp() override {}
    void RequestClose() override {}
    // Status text is recorded with its colour for StateJson, and every text is still painted, so
    // the PNG shows it too.
    void DrawText(Picture& target, int x, int y, const std::string& text, TextStyle style, int scale,
                  std::uint32_t rgb, std::optional<std::uint32_t> bg) override {
        if (style == TextStyle::Status) {
            status = text;
            statusRgb = rgb;
        }
        painter.DrawText(target, x, y, text, style, scale, rgb, bg);
    }
    TextExtent MeasureText(const std::string& text, TextStyle style, int scale) override {
        return painter.MeasureText(text, style, scale);
    }
};

// A name from the command line made absolute. A relative name needs the
// working folder; when that has been deleted there is nothing to resolve it
// against, and guessing another folder would read or write the wrong file.
bool AbsolutePath(const std::string& name, std::string& out, std::string& error) {
    if (name.empty()) {
        error = "empty file name";
        return false;
    }
    // A name starting with '/' is kept as it is. Any other name is joined to the working folder:
    // "out.png" run in /tmp/w gives /tmp/w/out.png.
    if (name.front() == '/') {
        out = name;
        return true;
    }
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (ec) {
        error = "cannot resolve " + name + ": the working folder is gone (" + ec.message() + ")";
        return false;
    }
    out = (here / name).string();
    return true;
}

// One run of the game in a private home, so that the tool never touches the
// player's files; the home is removed on every way out (TempHome).
struct HeadlessRun {
    // Declared first, so it is destroyed last: the session and platform below are torn down before
    // the temporary home is removed.
    TempHome temp;
    fs::path home;
    HeadlessPlatform platform;
    Session session;
    // Points into session; null until Open succeeds, and ApplyToken and the commands dereference
    // it without a check.
    GameWindow* window = nullptr; // the session's, once started
    // Must be set before Open, which writes it into the settings file; RunNext does this.
    bool winnableOnly = false; // the option of that name in the settings
    // The pair the last "s" token showed.
    std::optional<PairRecord> safeHint;


    bool Open(const GameArgs& g, const std::string& tiles, const std::string& backgroundFile,
              const std::vector<std::string>& args, std::string& error) {
        // Makes the private home, then its config and data folders. The second folder is made only
        // when the first succeeded, because ec is shared between the two calls.
        if (!temp.Create(error)) return false;
        home = temp.Path();
        const fs::path config = home / "config", data = home / "data";
        std::error_code ec;
        fs::create_directories(config, ec);
        if (!ec) fs::create_directories(data, ec);
        if (ec) {
            error = "cannot make a temporary folder: " + ec.message();
            return false;
        }
        const std::string assets = AssetDir();
        std::string sheet = assets + "/Pai.bmp", back = assets + "/Back_Img.bmp";
        // User-given picture names are made absolute; an empty name keeps the packaged default
        // from the asset folder.
        if (!tiles.empty() && !AbsolutePath(tiles, sheet, error)) return false;
        if (!backgroundFile.empty() && !AbsolutePath(backgroundFile, back, error)) return false;
        // Refused here, with the reason, rather than drawn as black tiles.
        std::string why;
        // The tile sheet is checked only when the user gave one, so the packaged sheet is not
        // checked here.
        if (!tiles.empty() && !CheckTileSheetFile(sheet, DecodePictureBytes, why)) {
            error = "cannot use tile sheet " + tiles + ": " + why;
            return false;
        }
        // Loaded only to validate the background file, then discarded.
        Picture probe;
        if (!backgroundFile.empty() && !LoadPictureFile(back, probe, &why)) {
            error = "cannot use background " + backgroundFile + ": " + why;
            return false;
        }
        // The chosen background is copied into the data folder as Back_Img.bmp, whatever its own
        // name.
        fs::copy_file(back, data / "Back_Img.bmp", ec);
        // The floor drawn for larger frames goes with it, as in the game's
        // own application folder.
        for (int k = 2; k <= MaxScale; ++k)
            for (const std::string& from : ScaledFileCandidates(back, k))
                if (fs::exists(from)) {
                    const std::string ext = fs::path(from).extension().string();
                    fs::copy_file(from, data / ("Back_Img@" + std::to_string(k) + "x" + (ext == ".png" ? ".png" : ".bmp")), ec);
                    break;
                }
        // The pictures and the one option the tool sets, as the settings
        // dialog would store them.
        SettingsFile settings((config / SettingsFileName).string());
        AppSettings options;
        options.tileSheet = sheet;
        options.endPicture = assets + "/End.bmp";
        options.winnableOnly = winnableOnly;
        // A failed settings write throws SettingsWriteError; it is turned into the error text and
        // a false return.
        try {
            WriteAppSettings(settings, options, SettingsGroup::Options);
        } catch (const SettingsWriteError& e) {
            error = e.what();
            return false;
        }
        StartOptions o;
        o.configDir = config.string();
        o.dataDir = data.string();
        o.assetDir = assets;
        o.args = args;
        // A non-empty args list (the record of replay) starts the session from those arguments,
        // and the game and state of g are then not passed on.
        if (args.empty()) {
            o.startGame = g.game;
            o.startState = g.state;
        }
        if (!session.Start(platform, o)) {
            // Start failures reach the platform as messages, so the text of the last one becomes
            // the error.
            error = platform.messages.empty() ? "cannot start the game" : platform.messages.back().second;
            return false;
        }
        window = &session.Window();
        return true;
    }
};

// Finds a pixel of the frame that the hit test gives for the tile.
bool PointOf(const GameWindow& window, TileId tile, int& x, int& y) {
    // Scans the scale-1 frame of 622 x 504 row by row and stops at the first pixel whose hit test
    // is the tile. x and y are left at that pixel, which callers then click with the same frame
    // size.
    for (y = 0; y < 504; ++y)
        for (x = 0; x < 622; ++x)
            if (window.TileAt(x, y, 622, 504) == tile) return true;
    return false;
}

// The keys of keyboard play, by the names X gives them.
struct KeyToken {
    const char* name;
    CursorKey key;
};
// Both Return and space are a left click, and BackSpace is a right click.
constexpr KeyToken KeyTokens[] = {
    {"Left", CursorKey::Left},       {"Right", CursorKey::Right},         {"Up", CursorKey::Up},
    {"Down", CursorKey::Down},       {"Return", CursorKey::LeftClick},    {"space", CursorKey::LeftClick},
    {"BackSpace", CursorKey::RightClick},
};

bool ApplyToken(HeadlessRun& run, const std::string& tok, std::string& error) {
    GameWindow& window = *run.window;
    // The whole text after "k:" must equal a key name, so "k:Leftx" is refused rather than read as
    // Left.
    if (tok.rfind("k:", 0) == 0) {
        for (const KeyToken& k : KeyTokens)
            if (tok.compare(2, std::string::npos, k.name) == 0) {
                window.BoardKey(k.key);
                return true;
            }
        error = "unknown key in token: " + tok;
        return false;
    }
    // These one-letter tokens always succeed, whatever Invoke returns.
    if (tok == "p") return window.Invoke(Control::PauseButton), true;
    if (tok == "u") return window.Invoke(Control::UndoButton), true;
    if (tok == "y") return window.Invoke(Control::RedoButton), true;
    if (tok == "x") return window.Invoke(Control::CancelButton), true;
    if (tok == "h") return window.Invoke(Control::HintButton), true;
    if (tok == "a") return window.Invoke(Control::AssistMenu), true;
    if (tok == "w") {
        // The game-over dialog stays open in this tool; then "w" is its button.
        if (window.GameOverDialog().shown)
            window.Run([&] { window.OnGameOverBackToWinnable(); });
        else
            window.Invoke(Control::BackToWinnableMenu);
        return true;
    }
    if (tok == "s") {
        // Refused while paused: the pair shown before stays the one shown.
        if (window.Paused()) return true;
        // A refused hint clears safeHint, so the JSON shows null rather than an older pair.
        const bool shown = window.Invoke(Control::SafeHintMenu);
        run.safeHint = shown ? window.CurrentGame().LastSafeHint() : std::nullopt;
        return true;
    }
    if (tok == "d") {
        // The demo's timer, tick after tick, at once.
        if (window.Invoke(Control::DemoMenu))
            while (window.CurrentGame().PlaybackRunning()) window.Run([&] { window.OnPlaybackTick(); });
        return true;
    }
    // Any other token is a click: "C,R" for column C and row R, "bg" for the floor, either one
    // prefixed by "R:" for the right button.
    MouseButton button = MouseButton::Left;
    std::string cell = tok;
    if (tok.rfind("R:", 0) == 0) {
        button = MouseButton::Right;
        cell = tok.substr(2);
    }
    // Clicks on "bg" use the bottom-right pixel of the frame.
    int x = 621, y = 503; // the bottom strip is always floor
    if (cell != "bg") {
        const auto comma = cell.find(',');
        std::int32_t c, r;
        // The text before the comma is the column and the text after it the row, so "5,2" is
        // column 5, row 2. Text that does not parse, or a cell outside the board, is refused.
        if (comma == std::string::npos || !ParseInt(cell.substr(0, comma), c) || !ParseInt(cell.substr(comma + 1), r) ||
            !InBoard(c, r)) {
            error = "unknown token: " + tok;
            return false;
        }
        if (window.CurrentGame().GetBoard().Height(c, r) == 0) {
            error = "empty cell in token: " + tok;
            return false;
        }
        // The top tile of the stack is the one clicked; it fails if no pixel of the frame hits it.
        if (!PointOf(window, window.CurrentGame().GetBoard().TopTile(c, r), x, y)) {
            error = "tile not visible: " + tok;
            return false;
        }
    }
    // A press and a release at the same point make a single click.
    window.BoardPress(button, x, y, 622, 504);
    window.BoardRelease(button, x, y, 622, 504);
    return true;
}

// safeHint, pairsLeft and paused: the keys only "play" prints, after all the others.
std::string StateJson(const GameWindow& window, const HeadlessPlatform& p,
                      const std::optional<PairRecord>* safeHint = nullptr, bool pairsLeft = false) {
    std::ostringstream o;
    o << "{\"removed\": " << window.CurrentGame().RemovedCount() << ", \"selection\": " << int(window.CurrentGame().SelectionCount())
      << ", \"status\": " << JsonString(p.status) << ", \"status_colour\": \""
      << (p.statusRgb == SwapRB(StatusRed) ? "red" : "white") << "\", \"stacks\": " << Stacks(window.CurrentGame().GetBoard())
      << ", \"history\": [";
    // History entries are printed for the removed tiles and the current selection, never more than
    // TileCount.
    const int n = window.CurrentGame().RemovedCount() + window.CurrentGame().SelectionCount();
    for (int i = 0; i < n && i < TileCount; ++i) {
        const MoveEntry& e = window.CurrentGame().History()[i];
        o << (i ? ", " : "") << "[" << e.col << ", " << e.row << ", " << e.tile << "]";
    }
    o << "], \"beeps\": " << p.beeps << ", \"messages\": [";
    for (std::size_t i = 0; i < p.messages.size(); ++i)
        o << (i ? ", " : "") << "[" << JsonString(p.messages[i].first) << ", " << JsonString(p.messages[i].second)
          << "]";
    o << "], \"no_moves_left\": " << JsonBool(window.CurrentGame().NoMovesLeft()) << ", \"board_cleared\": " << JsonBool(window.CurrentGame().IsBoardCleared());
    // Only once a key has shown it, so that mouse play reads as it always did.
    if (window.CurrentGame().CursorShown()) {
        const BoardPos c = window.CurrentGame().CursorCell();
        o << ", \"cursor\": [" << c.col << ", " << c.row << "]";
    }
    // Only play passes safeHint. The current board, selected tiles included, is then solved, and
    // an Undecided verdict prints "winnable": null.
    if (safeHint) {
        // The board as it stands, selected tiles included.
        const SolveVerdict v = SolveBoard(window.CurrentGame().GetBoard()).verdict;
        o << ", \"winnable\": " << (v == SolveVerdict::Undecided ? "null" : JsonBool(v == SolveVerdict::Winnable))
          << ", \"safe_hint\": ";
        if (*safeHint)
            o << "[" << Cell((*safeHint)->first.col, (*safeHint)->first.row) << ","
              << Cell((*safeHint)->second.col, (*safeHint)->second.row) << "]";
        else
            o << "null";
    }
    // These two keys are also printed only when play asks for them, after all the other keys.
    if (pairsLeft)
        o << ", \"pairs_left\": " << window.CurrentGame().PairsLeft() << ", \"paused\": " << JsonBool(window.Paused());
    o << "}";
    return o.str();
}

// Encoded in memory, then through the atomic replace: a full disk or a
// folder that may not be written leaves no half picture behind.
bool WritePng(const Picture& pic, const std::string& path, std::string& error) {
    // The QImage wraps the picture's pixels, four bytes per pixel, and reads from pic while it is
    // saved.
    QImage img(reinterpret_cast<const uchar*>(pic.pixels.data()), pic.width, pic.height, pic.width * 4,
               QImage::Format_RGB32);
    // Into a folder that is there: the name is the user's, no folder is made.
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent and goes into the working folder without a check.
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        error = "cannot write " + path + ": no folder " + folder.string();
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // e stays 0 unless the atomic replace reports an errno, so an encoding failure gives the
    // message without a reason.
    int e = 0;
    if (!buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, "PNG") ||
        !ReplaceFileAtomically(path, bytes.constData(), std::size_t(bytes.size()), &e)) {
        error = "cannot write " + path + (e ? ": " + std::string(std::strerror(e)) : std::string());
        return false;
    }
    return true;
}

// Reads "<game> [--state S]" and the given options; the rest lands in rest.
bool ParseGame(const std::vector<std::string>& args, std::size_t& i, GameArgs& g, std::string& error) {
    // Only the game number is read here, and it must be from 1 to LastGameNumber. On success i
    // points past it.
    if (i >= args.size() || !ParseInt(args[i], g.game)) {
        error = "game number expected" + (i < args.size() ? ": " + args[i] : std::string());
        return false;
    }
    // The numbers the game itself can reach from game 1.
    if (g.game < 1 || g.game > LastGameNumber) {
        error = "game number must be from 1 to " + std::to_string(LastGameNumber) + ": " + args[i];
        return false;
    }
    ++i;
    return true;
}

} // namespace

// Needs no session: the board is dealt directly from the state, or from the game's own seed when
// no state is given. The JSON lists the non-empty free cells and the pairs found, plus the stored
// verdict for the game and the returned seed. Of that seed only the low 16 bits are printed, and
// pairs_left is the number of pairs found.
int RunDeal(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GameArgs g;
    std::size_t i = 0;
    std::string error;
    if (!ParseGame(args, i, g, error)) return Fail(err, error);
    for (; i < args.size(); ++i) {
        std::int32_t s;
        // A --state without a value, or with one that ParseState refuses, falls through to
        // "unknown argument".
        if (args[i] == "--state" && i + 1 < args.size() && ParseState(args[i + 1], s)) {
            g.state = s;
            ++i;
        } else {
            return Fail(err, "unknown argument: " + args[i]);
        }
    }
    Board b;
    DealGenerator gen{g.state.value_or(SeedForGame(g.game))};
    const std::int32_t seed = DealBoard(b, gen);
    std::ostringstream o;
    o << "{\"game\": " << g.game << ", \"seed\": " << (seed & 0xFFFF) << ", \"stacks\": " << Stacks(b) << ", \"free\": [";
    bool first = true;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            if (b.Height(c, r) && b.IsFree(c, r)) {
                o << (first ? "" : ", ") << Cell(c, r);
                first = false;
            }
    o << "], \"pairs\": [";
    PairList pairs;
    const int n = FindPairs(b, pairs);
    for (int k = 0; k < n; ++k)
        o << (k ? ", " : "") << "[" << Cell(pairs.records[k].first.col, pairs.records[k].first.row) << ","
          << Cell(pairs.records[k].second.col, pairs.records[k].second.row) << "]";
    DealVerdicts verdicts;
    verdicts.Load(AssetDir() + "/verdicts.bin");
    const SolveVerdict v = verdicts.OfDeal(g.game, seed);
    o << "], \"unclearable\": " << JsonBool(IsUnclearable(b)) << ", \"winnable\": "
      << (v == SolveVerdict::Undecided ? "null" : JsonBool(v == SolveVerdict::Winnable)) << ", \"pairs_left\": " << n
      << "}";
    out << o.str() << "\n";
    return 0;
}

namespace {

struct PlayOptions {
    GameArgs game;
    // MinScale to MaxScale; ParsePlayOptions refuses anything else.
    int scale = 1; // the frame is drawn at 622k x 504k
    bool json = false;
    std::string png, tiles, background, rec;
    std::vector<std::string> tokens;
};

bool ParsePlayOptions(const std::vector<std::string>& args, std::size_t i, PlayOptions& p, bool allowTokens,
                      std::string& error) {
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        std::int32_t s;
        // Everything after "--" becomes play tokens; only play passes allowTokens.
        if (a == "--") {
            if (!allowTokens) {
                error = "unexpected --";
                return false;
            }
            p.tokens.assign(args.begin() + std::ptrdiff_t(i) + 1, args.end());
            return true;
        } else if (a == "--json") {
            p.json = true;
        } else if (a == "--state" && hasValue && ParseState(args[i + 1], s)) {
            p.game.state = s;
            ++i;
        } else if ((a == "--png" || a == "--tiles" || a == "--background" || a == "--rec") && hasValue &&
                   args[i + 1].empty()) {
            error = "empty file name after " + a;
            return false;
        } else if (a == "--scale" && hasValue) {
            std::int32_t k;
            if (!ParseInt(args[i + 1], k) || k < MinScale || k > MaxScale) {
                error = "--scale takes 1, 2, 3 or 4: " + args[i + 1];
                return false;
            }
            p.scale = k;
            ++i;
        } else if ((a == "--png" || a == "--tiles" || a == "--background" || a == "--rec") && hasValue) {
            (a == "--png" ? p.png : a == "--tiles" ? p.tiles : a == "--background" ? p.background : p.rec) = args[i + 1];
            ++i;
        } else {
            error = "unknown argument: " + a;
            return false;
        }
    }
    return true;
}

} // namespace

// The steps run in this order: parse, open the session, set the scale, apply the tokens, then
// write the record, the PNG and the JSON. The first failing step ends the run with its error.
// Token clicks use the scale-1 frame whatever --scale says.
int RunPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PlayOptions p;
    std::size_t i = 0;
    std::string error;
    if (!ParseGame(args, i, p.game, error) || !ParsePlayOptions(args, i, p, true, error)) return Fail(err, error);
    HeadlessRun s;
    if (!s.Open(p.game, p.tiles, p.background, {}, error)) return Fail(err, error);
    s.window->SetScale(p.scale);
    for (const auto& tok : p.tokens)
        if (!ApplyToken(s, tok, error)) return Fail(err, error);
    std::string rec;
    if (!p.rec.empty() && !AbsolutePath(p.rec, rec, error)) return Fail(err, error);
    if (!p.rec.empty() && !s.window->SaveRecord(rec)) return Fail(err, "cannot write record " + p.rec);
    if (!p.png.empty() && !WritePng(s.window->GetRenderer().PresentedPicture(), p.png, error)) return Fail(err, error);
    if (p.json) out << StateJson(*s.window, s.platform, &s.safeHint, true) << "\n";
    return 0;
}

// Like play with the packaged pictures and no output: the board after the tokens, or the first
// error met.
bool PositionAfterTokens(std::int32_t game, std::optional<std::int32_t> state,
                         const std::vector<std::string>& tokens, Board& board, std::string& error) {
    HeadlessRun s;
    GameArgs g;
    g.game = game;
    g.state = state;
    if (!s.Open(g, "", "", {}, error)) return false;
    for (const auto& tok : tokens)
        if (!ApplyToken(s, tok, error)) return false;
    board = s.window->CurrentGame().GetBoard();
    return true;
}

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunRenderOn(nullptr, args, out, err);
}

// The picture name comes right after the game number and may not start with "--". The options that
// follow may not include "--" and tokens.
int RunRenderOn(const BoardEntry* board, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err) {
    PlayOptions p;
    std::size_t i = 0;
    std::string error;
    if (!ParseGame(args, i, p.game, error)) return Fail(err, error);
    if (i >= args.size() || args[i].rfind("--", 0) == 0) return Fail(err, "output file expected");
    if (args[i].empty()) return Fail(err, "empty file name for the picture");
    const std::string png = args[i++];
    if (!ParsePlayOptions(args, i, p, false, error)) return Fail(err, error);
    HeadlessRun s;
    if (!s.Open(p.game, p.tiles, p.background, {}, error)) return Fail(err, error);
    // Another board is dealt on under the same number and generator state.
    if (board) s.window->Run([&] { s.window->PlayBoard(*board); });
    s.window->SetScale(p.scale);
    if (!WritePng(s.window->GetRenderer().PresentedPicture(), png, error)) return Fail(err, error);
    return 0;
}

int RunReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Fail(err, "record file expected");
    PlayOptions p;
    std::string error;
    if (!ParsePlayOptions(args, 1, p, false, error)) return Fail(err, error);
    std::string file;
    if (!AbsolutePath(args[0], file, error)) return Fail(err, error);
    HeadlessRun s;
    // The absolute record path is the session's only argument, so the game and state are left to
    // the session start.
    if (!s.Open(p.game, p.tiles, p.background, {file}, error)) return Fail(err, error);
    GameWindow& f = *s.window;
    f.SetScale(p.scale);
    // The timer's ticks, one after another, through the real playback path.
    while (f.CurrentGame().PlaybackRunning()) f.OnPlaybackTick();
    if (!f.PlaybackError().empty()) return Fail(err, f.PlaybackError());
    if (!p.png.empty() && !WritePng(f.GetRenderer().PresentedPicture(), p.png, error)) return Fail(err, error);
    if (p.json) out << StateJson(f, s.platform) << "\n";
    return 0;
}

} // namespace kobanu::cli

namespace kobanu::cli {

int RunNext(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GameArgs g;
    bool winnableOnly = false;
    // The game must be at least 1 and may not be INT32_MAX; LastGameNumber is not checked here.
    // --winnable-only is the only option, and it goes into the settings through winnableOnly.
    if (args.empty() || !ParseInt(args[0], g.game) || g.game < 1 || g.game == INT32_MAX)
        return Fail(err, "game number expected" + (args.empty() ? std::string() : ": " + args[0]));
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--winnable-only") winnableOnly = true;
        else return Fail(err, "unknown argument: " + args[i]);
    }
    HeadlessRun s;
    s.winnableOnly = winnableOnly;
    std::string error;
    if (!s.Open(g, "", "", {}, error)) return Fail(err, error);
    s.window->Run([&] { s.window->NextGame(); });
    // Prints the number the window reaches after one NextGame.
    out << "{\"game\": " << s.window->CurrentGame().GameNumber() << "}\n";
    return 0;
}

} // namespace kobanu::cli
