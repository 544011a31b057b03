#include "qt/app_paths.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <pwd.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/regular_file.h"
#include "qt/qt_text_painter.h"
#include "render/picture_file.h"
#include "render/tile_sheet.h"
#include "settings/settings_file.h"
#include "text/texts.h"

namespace fs = std::filesystem;

namespace kobanu {

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine cl;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (options && a == "--") {
            options = false;
        } else if (options && a == "--home") {
            if (i + 1 >= argc) {
                cl.error = "--home needs a directory";
                return cl;
            }
            cl.home = argv[++i];
        } else if (options && a.rfind("--home=", 0) == 0) {
            cl.home = a.substr(7);
        } else {
            cl.args.push_back(a);
        }
    }
    if (cl.home && cl.home->empty()) cl.error = "--home needs a directory";
    return cl;
}

std::optional<std::string> RealEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

namespace {

std::string HomeDir(const EnvLookup& env) {
    if (auto h = env("HOME"); h && !h->empty()) return *h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    // A working folder that was deleted has no name: the root then, and the
    // folders below it report what cannot be made there.
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    return ec ? std::string("/") : here.string();
}

// XDG base directories must be absolute; anything else is ignored.
std::string XdgDir(const EnvLookup& env, const char* var, const char* fallback) {
    if (auto v = env(var); v && !v->empty() && fs::path(*v).is_absolute()) return *v;
    return (fs::path(HomeDir(env)) / fallback).string();
}

} // namespace

AppPaths ResolveAppPaths(const std::optional<std::string>& home, const EnvLookup& env) {
    std::optional<std::string> dir = home;
    if (!dir) {
        if (auto v = env("KOBANU_HOME"); v && !v->empty()) dir = v;
    }
    if (dir) {
        std::error_code ec;
        fs::path base = fs::absolute(*dir, ec);
        if (ec) base = *dir; // no working folder: PrepareAppDirs says what fails
        return {(base / "config").string(), (base / "data").string()};
    }
    return {(fs::path(XdgDir(env, "XDG_CONFIG_HOME", ".config")) / "kobanu").string(),
            (fs::path(XdgDir(env, "XDG_DATA_HOME", ".local/share")) / "kobanu").string()};
}

std::string ResolveAgainst(const std::string& dir, const std::string& name) {
    if (name.empty()) return name;
    const fs::path p(name);
    if (p.is_absolute()) return name;
    return (fs::path(dir) / p).lexically_normal().string();
}

bool ResolveRecordArgument(const std::string& startDir, const std::string& name, std::string& out,
                           std::string& error) {
    if (!name.empty() && name.front() != '/' && startDir.empty()) {
        error = StartMessage(QT_TRANSLATE_NOOP("StartMessage", "記録ファイル %1 の場所がわかりません (起動したフォルダが削除されています)"), {name});
        return false;
    }
    out = ResolveAgainst(startDir, name);
    return true;
}

std::vector<std::string> InstanceFolders(const AppPaths& paths) {
    std::vector<std::string> out;
    for (const std::string& dir : {paths.configDir, paths.dataDir}) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        // A folder that cannot be made or resolved keeps its name: the lock
        // of it fails, and PrepareAppDirs says what is wrong with it.
        fs::path resolved = fs::canonical(dir, ec);
        if (ec) resolved = fs::path(dir).lexically_normal();
        if (std::find(out.begin(), out.end(), resolved.string()) == out.end()) out.push_back(resolved.string());
    }
    return out;
}

std::string InstanceServerName(const std::string& folder) {
    // FNV-1a over the folder's bytes: short, and the same for every start.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : folder) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return "kobanu-" + std::to_string(::getuid()) + "-" + hex;
}

std::string FindAssetDir(const std::string& exePath) {
    std::error_code ec;
    const fs::path exe = fs::weakly_canonical(fs::path(exePath), ec);
    const fs::path installed = exe.parent_path().parent_path() / "share" / "kobanu";
    if (!exePath.empty() && fs::is_directory(installed, ec)) return installed.string();
#ifdef KOBANU_SOURCE_ASSETS
    return KOBANU_SOURCE_ASSETS;
#else
    return installed.string();
#endif
}

std::string StartMessage(const char* text, std::initializer_list<std::string> values) {
    return FillIn(QCoreApplication::translate("StartMessage", text).toStdString(), values);
}

namespace {

std::string Reason(const std::error_code& ec) { return ec ? " (" + ec.message() + ")" : std::string(); }

// Whether a default picture in the application directory is whole: the
// tile sheet as the loader takes it, the others as pictures whose rows are
// all there. A picture the player put there in its place is kept as long
// as it is one.
bool PictureIsUsable(const std::string& path, const char* name) {
    std::string bytes;
    if (ReadRegularFile(path, PictureFileLimit, bytes) != FileRead::Ok) return false;
    std::string error;
    if (std::strcmp(name, "Pai.bmp") == 0) {
        auto scratch = std::make_unique<TileSheet>();
        return DecodeTileSheet(bytes, DecodePictureBytes, *scratch, error);
    }
    // A BMP is judged by its headers, without decoding a megabyte at every start.
    BmpHeader h;
    if (ReadBmpHeader(bytes, h)) return BmpIsWhole(bytes) && h.width > 0 && h.height != 0;
    // So is a PNG drawn for a larger frame (several megapixels): whole when
    // it ends in its closing chunk. The renderer checks its pixels when it
    // needs them and enlarges the 1x picture when they do not do.
    static const char pngStart[] = "\x89PNG\r\n\x1a\n";
    static const char pngEnd[] = "\0\0\0\0IEND\xae\x42\x60\x82";
    if (std::strchr(name, '@') && bytes.size() > 20 && bytes.compare(0, 8, pngStart, 8) == 0)
        return bytes.compare(bytes.size() - 12, 12, pngEnd, 12) == 0;
    Picture p;
    return DecodePictureChecked(bytes, DecodePictureBytes, p, error);
}

// Whether the copy in the application directory is the installed picture
// as we copied it: the same size and the same time of last change, which a
// copy takes from the installed file. Such a copy is trusted without being
// read: reading all of them whole (megabytes of pictures drawn for larger
// frames) took a good part of every start.
bool SameAsInstalled(const struct stat& copy, const struct stat& installed) {
    return S_ISREG(installed.st_mode) && copy.st_size == installed.st_size &&
           copy.st_mtim.tv_sec == installed.st_mtim.tv_sec && copy.st_mtim.tv_nsec == installed.st_mtim.tv_nsec;
}

// Gives the copy the installed file's time of last change, so that later
// starts know it by its size and time.
void StampAsInstalled(const std::string& copy, const struct stat& installed) {
    const timespec times[2] = {{0, UTIME_OMIT}, installed.st_mtim};
    ::utimensat(AT_FDCWD, copy.c_str(), times, 0);
}

// A usable copy that holds the installed bytes (one made by an earlier
// version, which did not stamp its copies) is stamped, once.
void StampIfEqual(const std::string& copy, const std::string& from, const struct stat& installed) {
    std::string a, b;
    if (ReadRegularFile(copy, PictureFileLimit, a) == FileRead::Ok &&
        ReadRegularFile(from, PictureFileLimit, b) == FileRead::Ok && a == b)
        StampAsInstalled(copy, installed);
}

} // namespace

bool PrepareAppDirs(const AppPaths& paths, const std::string& assetDir, std::string& error,
                    std::string* notCopied) {
    for (const std::string& d : {paths.configDir, paths.dataDir}) {
        std::error_code ec;
        fs::create_directories(d, ec);
        std::error_code isDir;
        if (!fs::is_directory(d, isDir)) {
            error = StartMessage(QT_TRANSLATE_NOOP("StartMessage", "フォルダを作成できません: %1"), {d}) + Reason(ec ? ec : isDir);
            return false;
        }
        // What a crash or a kill in the middle of a save left behind.
        RemoveStaleTemporaryFiles(d);
    }
    std::string failed;
    int lastErrno = 0;
    for (const char* name : DefaultPictures) {
        const std::string to = (fs::path(paths.dataDir) / name).string();
        const std::string from = (fs::path(assetDir) / name).string();
        struct stat st {}, installed {};
        const bool there = ::lstat(to.c_str(), &st) == 0;
        const bool haveInstalled = ::stat(from.c_str(), &installed) == 0;
        // Something that is not a file (a folder, a pipe) is the player's
        // doing: its loader reports it.
        if (there && (!S_ISREG(st.st_mode) || (haveInstalled && SameAsInstalled(st, installed)))) continue;
        if (there && PictureIsUsable(to, name)) {
            if (haveInstalled && st.st_size == installed.st_size) StampIfEqual(to, from, installed);
            continue;
        }
        // Through the atomic replace: a full disk leaves no cut picture.
        std::string bytes;
        if (ReadRegularFile(from, PictureFileLimit, bytes) != FileRead::Ok) continue;
        int why = 0;
        if (!ReplaceFileAtomically(to, bytes.data(), bytes.size(), &why)) {
            failed += (failed.empty() ? "" : ", ") + std::string(name);
            lastErrno = why;
        } else if (haveInstalled) {
            StampAsInstalled(to, installed);
        }
    }
    if (notCopied && !failed.empty()) {
        *notCopied = StartMessage(QT_TRANSLATE_NOOP("StartMessage", "既定の画像をフォルダにコピーできません: %1"),
                                  {paths.dataDir}) + "\n" + failed;
        if (lastErrno) *notCopied += " (" + std::string(std::strerror(lastErrno)) + ")";
    }
    return true;
}

} // namespace kobanu
