/*
 * Builds and tears down the desktop program around one Session, and sets the face and language of
 * the Qt texts. The constructor wires the two workers to deliver their results into the main
 * window and registers the three on-demand dialogs with it. Start fills each start option left
 * unset with the window's asset directory, those workers and the window's scale, starts the
 * session, and only then attaches the window to the session's GameWindow. The destructor undoes
 * this in the opposite order: detach, destroy the workers, end the session.
 */
#include "qt/session.h"

#include <exception>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>


namespace kobanu {

// Members are built in declaration order, so window exists before platform and the dialog wrappers
// that take it. Each wrapper gets a test of whether its core dialog is shown; GameSelection and
// Options can be null and are checked, Statistics is used directly.
DesktopApp::DesktopApp(const std::string& assetDir)
    : assetDir(assetDir), window(assetDir), platform(window, assetDir),
      gameSelectWindow(window, [](GameWindow& g) { return g.GameSelection() && g.GameSelection()->window.shown; }),
      settingsWindow(window, [](GameWindow& g) { return g.Options() && g.Options()->window.shown; }),
      statisticsWindow(window, [](GameWindow& g) { return g.Statistics().window.shown; }) {
    verdicts = std::make_unique<VerdictWorker>(&window, [this](std::uint64_t id, SolveVerdict v) {
        window.DeliverVerdict(id, v);
    });
    judging = std::make_unique<BoardJudgingWorker>(&window, [this](const JudgingReport& r) { window.DeliverJudging(r); });
    window.AddDialog(&gameSelectWindow);
    window.AddDialog(&settingsWindow);
    window.AddDialog(&statisticsWindow);
}

// The window is detached from the GameWindow first, and both workers are destroyed before the
// session ends.
DesktopApp::~DesktopApp() {
    window.Detach();
    verdicts.reset();
    judging.reset();
    session.End();
}

bool DesktopApp::Start(StartOptions options) {
    // The verdicts and the computed levels come with the assets.
    if (options.assetDir.empty()) options.assetDir = window.AssetDir();
    if (!options.verdictService) options.verdictService = verdicts.get();
    if (!options.judgingService) options.judgingService = judging.get();
    // Frames are made only for the scale the window will show.
    options.scale = window.ExpectedScale();
    // On failure gameWindow keeps its old value and the window is not attached.
    if (!session.Start(platform, std::move(options))) return false;
    gameWindow = &session.Window();
    window.Attach(*gameWindow);
    return true;
}

QFont UiFont() {
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(12);
    return f;
}

QString TranslationFile(Language language, const std::string& assetDir) {
    if (language == Language::Japanese) return {}; // the texts are written in it
    const QString name = QStringLiteral("kobanu_en.qm");
    QStringList places;
    if (!assetDir.empty()) places << QFile::decodeName(assetDir.c_str()) + QStringLiteral("/translations");
#ifdef KOBANU_BUILD_TRANSLATIONS
    places << QStringLiteral(KOBANU_BUILD_TRANSLATIONS);
#endif
    for (const QString& dir : places)
        if (QFileInfo::exists(dir + QLatin1Char('/') + name)) return dir + QLatin1Char('/') + name;
    return {};
}

bool InstallQtTranslations(Language language, const std::string& assetDir) {
    // The translator is a child of the application object, so once installed it lives as long as
    // the application; a failed load deletes it at once.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const bool loaded =
        language == Language::Japanese
            ? translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            : translator->load(TranslationFile(language, assetDir));
    if (!loaded) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace kobanu
