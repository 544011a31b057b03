/*
 * Starts a run by building the window's logic and then its dialogs, turning any escaping error
 * into a platform report; also reads the stored language choice and weighs it against the desktop
 * locale.
 */
#include "ui/session.h"

#include <exception>

#include "files/regular_file.h"
#include "settings/app_settings.h"

namespace kobanu {

LanguageSetting StoredLanguage(const std::string& configDir) {
    const SettingsFile file(JoinPath(configDir, SettingsFileName));
    return LanguageSetting(ReadAppSettings(file).language);
}

Language LanguageOfRun(const std::string& configDir, const LocaleEnvironment& env) {
    return ChooseLanguage(StoredLanguage(configDir), env);
}

bool Session::Start(Platform& platform, StartOptions options) {
    try {
        window_ = std::make_unique<GameWindow>(platform, std::move(options));
        window_->CreateDialogs();
    } catch (const std::exception& e) {
        // Reset here so Started() is false when CreateDialogs throws after the window was already
        // built.
        window_.reset();
        platform.ErrorReport(e.what());
        return false;
    }
    return true;
}

} // namespace kobanu
