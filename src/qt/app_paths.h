#pragma once
// Where the program keeps its files, and what the command line asks for.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>

namespace kobanu {

struct CommandLine {
    std::optional<std::string> home;  // --home DIR
    std::vector<std::string> args;    // everything else, in order
    std::string error;                // non-empty when the line cannot be used
};

// argv after Qt has taken its own options out.
CommandLine ParseCommandLine(int argc, char** argv);

struct AppPaths {
    std::string configDir; // holds "vt95.ini"
    std::string dataDir;   // the application directory
};

using EnvLookup = std::function<std::optional<std::string>(const char*)>;
std::optional<std::string> RealEnv(const char* name);

// --home (or KOBANU_HOME) moves both folders under one directory; otherwise
// the XDG folders of the user.
AppPaths ResolveAppPaths(const std::optional<std::string>& home, const EnvLookup& env = RealEnv);

// A relative name made absolute against dir; absolute names stay.
std::string ResolveAgainst(const std::string& dir, const std::string& name);

// The record file named on the command line, made absolute against the
// folder the program was started in (startDir, empty when that folder has
// been deleted). A relative name without a start folder is an error: another
// folder would play another file.
bool ResolveRecordArgument(const std::string& startDir, const std::string& name, std::string& out,
                           std::string& error);

// The folders one game holds for its run, its settings folder and its
// application directory: made when missing, and named by their resolved
// paths (symbolic links, "//" and ".." followed) so that the same folder
// reached another way is the same game's. A folder named twice is listed once.
std::vector<std::string> InstanceFolders(const AppPaths& paths);

// The name of the local server a running game listens on, one per folder of
// InstanceFolders and user: a second start that finds one of them held hands
// over to it.
std::string InstanceServerName(const std::string& folder);

// The installed assets: <exe dir>/../share/kobanu when it exists, else the
// source tree's assets folder this build was made from.
std::string FindAssetDir(const std::string& exePath);

// A message of the start-up (marked with QT_TRANSLATE_NOOP("StartMessage",
// ...)) in the language of the run, with %1, %2 ... filled in.
std::string StartMessage(const char* text, std::initializer_list<std::string> values);

// The pictures a first start copies into the application directory, with
// those drawn for frames of 2x and 3x that the renderer looks for beside them.
inline constexpr const char* DefaultPictures[] = {"Pai.bmp",         "End.bmp",        "Back_Img.bmp",
                                                  "Pai@2x.bmp",      "Pai@3x.bmp",     "End@2x.png",
                                                  "End@3x.png",      "Back_Img@2x.png", "Back_Img@3x.png"};

// Creates dataDir and configDir, removes the stale temporary files of our
// saves there, and copies the default pictures that are missing there or
// damaged (cut short, or no picture at all) through the atomic replace. A
// copy keeps the installed file's time of last change: one of the installed
// size and time is taken as it is, unread; any other is read and checked.
// Returns false with a message when a folder cannot be made. A picture that
// cannot be copied (a full disk, a folder that may not be written) does not
// stop the start: when notCopied is given, it receives a message naming
// those pictures and why (StartOptions::picturesNotCopied, which the game
// says with what it found wrong with the pictures), and the game reads the
// installed copies instead.
bool PrepareAppDirs(const AppPaths& paths, const std::string& assetDir, std::string& error,
                    std::string* notCopied = nullptr);

} // namespace kobanu
