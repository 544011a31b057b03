#include "qt/app_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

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
    return fs::current_path().string();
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
        const fs::path base = fs::absolute(*dir);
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

bool PrepareAppDirs(const AppPaths& paths, const std::string& assetDir, std::string& error) {
    std::error_code ec;
    for (const std::string& d : {paths.configDir, paths.dataDir}) {
        fs::create_directories(d, ec);
        if (!fs::is_directory(d)) {
            error = "フォルダを作成できません: " + d;
            return false;
        }
    }
    for (const char* name : DefaultPictures) {
        const fs::path to = fs::path(paths.dataDir) / name;
        const fs::path from = fs::path(assetDir) / name;
        if (fs::exists(to, ec) || !fs::is_regular_file(from, ec)) continue;
        // A picture that cannot be copied is reported later by its loader,
        // in the program's own words; start-up goes on.
        fs::copy_file(from, to, ec);
    }
    return true;
}

} // namespace kobanu
