// kobanu: the game window.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <system_error>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QThread>
#include <QTimer>

#include "files/app_lock.h"
#include "platform/application.h"
#include "qt/app_paths.h"
#include "qt/first_frame_report.h"
#include "qt/instance_channel.h"
#include "qt/session.h"
#include "text/language.h"

namespace fs = std::filesystem;
using namespace kobanu;

namespace {

enum class Instance { TheOnlyGame, HandedOver, Refused };

// The locks of the game's folders, or the hand-over to the game that holds
// one of them. A holder that does not answer (kobanu-cli writing there, a
// game just starting) is waited for a few seconds.
Instance BecomeTheOnlyGame(AppDirLock& lock, const std::vector<std::string>& folders, DesktopApp& desktop) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        std::string error;
        std::size_t held = 0;
        switch (lock.TryLockAll(folders, error, &held)) {
        case AppDirLock::Result::Locked:
            return Instance::TheOnlyGame;
        case AppDirLock::Result::Failed:
            // A folder that cannot be opened cannot hold the files either:
            // PrepareAppDirs says what is wrong with it.
            return Instance::TheOnlyGame;
        case AppDirLock::Result::HeldElsewhere:
            // The game that holds it comes to the front instead.
            if (AskToComeForward(InstanceSocketPath(InstanceServerName(folders[held])))) return Instance::HandedOver;
            break;
        }
        if (waited.elapsed() > 5000) {
            desktop.platform.ErrorReport(
                StartMessage(QT_TRANSLATE_NOOP("StartMessage", "別の Kobanu がこのフォルダを使っています: %1"), {folders[held]}));
            return Instance::Refused;
        }
        QThread::msleep(100);
    }
}

// The program's names for the desktop and its face.
void SetUpApplication() {
    // The name the desktop shows for the running program. No display name is
    // set: that would be appended to every window title.
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("kobanu"));
    QApplication::setFont(UiFont());
}

// The language of the run, taken before any window or text is made: the
// player's choice in the settings of this home, or else the desktop's.
void ChooseLanguageOfRun(const AppPaths& paths, const std::string& assetDir) {
    SetLanguage(LanguageOfRun(paths.configDir, LocaleEnvironment::OfThisProcess()));
    InstallQtTranslations(CurrentLanguage(), assetDir);
}

// The installed assets; their program icon becomes every window's.
std::string SetUpAssets() {
    std::error_code ec;
    // Paths go between Qt and the file system as raw bytes: a folder name
    // need not be UTF-8.
    const std::string assetDir =
        FindAssetDir(std::string(QFile::encodeName(QCoreApplication::applicationFilePath()).constData()));
    const std::string iconPath = (fs::path(assetDir) / "kobanu.png").string();
    if (fs::exists(iconPath, ec)) QApplication::setWindowIcon(QIcon(QFile::decodeName(iconPath.c_str())));
    return assetDir;
}

// The record file named on the command line, made absolute against the
// folder the program was started in; one that cannot be is said, and the
// game starts as without a record.
void ResolveRecord(CommandLine& cl, const std::string& startDir, DesktopApp& desktop) {
    if (cl.args.empty()) return;
    std::string record, error;
    if (ResolveRecordArgument(startDir, cl.args[0], record, error)) {
        cl.args[0] = record;
    } else {
        desktop.platform.ErrorReport(error);
        cl.args.clear();
    }
}

// While we hold the lock, a second start on one of our folders asks us
// through its socket to come to the front.
void ListenForSecondStarts(InstanceListener& listener, const std::string& folder, DesktopApp& desktop) {
    listener.Listen(InstanceSocketPath(InstanceServerName(folder)), [&desktop] {
        desktop.window.showNormal();
        desktop.window.raise();
        desktop.window.activateWindow();
        if (std::getenv("KOBANU_DEBUG_STATE")) std::fprintf(stderr, "KOBANU_INSTANCE raised\n");
    });
}

// The application directory made ready (the default pictures in it) and
// made the working folder; false, said, when the game cannot start there.
// The game goes on with the installed pictures of those it could not copy
// (most often a full disk): notCopied says which, for the game to tell.
bool EnterAppDirs(const AppPaths& paths, const std::string& assetDir, DesktopApp& desktop, std::string& notCopied) {
    std::string error;
    if (!PrepareAppDirs(paths, assetDir, error, &notCopied)) {
        desktop.platform.ErrorReport(error);
        return false;
    }
    std::error_code ec;
    fs::current_path(paths.dataDir, ec);
    if (ec) {
        desktop.platform.ErrorReport(StartMessage(QT_TRANSLATE_NOOP("StartMessage", "フォルダに移動できません: %1"), {paths.dataDir}));
        return false;
    }
    return true;
}

// Start-up timing: report when the first frame reached the screen, and end.
void ExitAfterFirstFrame(DesktopApp& desktop) {
    desktop.window.Board()->onFirstFrame = [] {
        PrintFirstFrameReport();
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    };
}

} // namespace

int main(int argc, char** argv) {
    std::error_code ec;
    // A record file named relative to where the player started the program
    // must be found there, before we move into the application directory.
    const std::string startDir = fs::current_path(ec).string();

    QApplication app(argc, argv);
    SetUpApplication();
    const std::string assetDir = SetUpAssets();

    CommandLine cl = ParseCommandLine(argc, argv);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "kobanu: %s\nusage: kobanu [--home DIR] [record file]\n", cl.error.c_str());
        return 2;
    }
    const AppPaths paths = ResolveAppPaths(cl.home);
    ChooseLanguageOfRun(paths, assetDir);

    DesktopApp desktop(assetDir);
    ResolveRecord(cl, startDir, desktop);

    // One game per settings folder and application directory, so that their
    // files have one writer.
    AppDirLock lock;
    const std::vector<std::string> folders = InstanceFolders(paths);
    switch (BecomeTheOnlyGame(lock, folders, desktop)) {
    case Instance::TheOnlyGame: break;
    case Instance::HandedOver: return 0;
    case Instance::Refused: return 1;
    }
    std::list<InstanceListener> secondStarts;
    if (lock.Held())
        for (const std::string& folder : folders) ListenForSecondStarts(secondStarts.emplace_back(), folder, desktop);

    std::string notCopied;
    if (!EnterAppDirs(paths, assetDir, desktop, notCopied)) return 1;
    if (std::getenv("KOBANU_EXIT_AFTER_FIRST_FRAME")) ExitAfterFirstFrame(desktop);

    StartOptions options;
    options.configDir = paths.configDir;
    options.dataDir = paths.dataDir;
    options.args = cl.args;
    options.picturesNotCopied = notCopied;
    if (!desktop.Start(std::move(options))) return 1;
    desktop.window.show();
    return app.exec();
}
