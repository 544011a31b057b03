// kobanu: the game window.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTimer>

#include "qt/app_paths.h"
#include "qt/session.h"

namespace fs = std::filesystem;
using namespace kobanu;

int main(int argc, char** argv) {
    std::error_code ec;
    // A record file named relative to where the player started the program
    // must be found there, before we move into the application directory.
    const std::string startDir = fs::current_path(ec).string();

    QApplication app(argc, argv);
    // The name the desktop shows for the running program. No display name is
    // set: that would be appended to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("Tessaro"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kobanu"));
    QApplication::setFont(UiFont());

    // Paths go between Qt and the file system as raw bytes: a folder name
    // need not be UTF-8.
    const std::string assetDir =
        FindAssetDir(std::string(QFile::encodeName(QCoreApplication::applicationFilePath()).constData()));
    const std::string iconPath = (fs::path(assetDir) / "kobanu.png").string();
    if (fs::exists(iconPath, ec)) QApplication::setWindowIcon(QIcon(QFile::decodeName(iconPath.c_str())));

    CommandLine cl = ParseCommandLine(argc, argv);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "kobanu: %s\nusage: kobanu [--home DIR] [record file]\n", cl.error.c_str());
        return 2;
    }
    const AppPaths paths = ResolveAppPaths(cl.home);
    if (!cl.args.empty()) cl.args[0] = ResolveAgainst(startDir, cl.args[0]);

    Session session(assetDir);
    std::string error;
    if (!PrepareAppDirs(paths, assetDir, error)) {
        session.platform.ErrorReport(error);
        return 1;
    }
    fs::current_path(paths.dataDir, ec);
    if (ec) {
        session.platform.ErrorReport("フォルダに移動できません: " + paths.dataDir);
        return 1;
    }

    if (std::getenv("KOBANU_EXIT_AFTER_FIRST_FRAME")) {
        // Start-up timing: report when the first frame reached the screen.
        session.window.Board()->onFirstFrame = [] {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
            std::printf("first-frame-ns %lld\n", static_cast<long long>(ns));
            std::fflush(stdout);
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        };
    }

    StartOptions options;
    options.configDir = paths.configDir;
    options.dataDir = paths.dataDir;
    options.args = cl.args;
    if (!session.Start(std::move(options))) return 1;
    session.window.show();
    return app.exec();
}
