#pragma once
// Which language a run speaks: the player's choice in the settings (言語),
// or else the desktop's. The game was written in Japanese, so a desktop in
// Japanese or one that names no language at all (the C or POSIX locale, as
// under a bare login or a service) gets it; every other desktop language
// gets English.
#include <cstdint>
#include <string>

#include "text/texts.h"

namespace kobanu {

// As stored in the settings file: 0 follows the desktop.
enum class LanguageSetting : std::int32_t { Automatic = 0, Japanese = 1, English = 2 };

// The locale variables that name the language of messages, as the
// environment holds them (empty when unset).
struct LocaleEnvironment {
    std::string lcAll;
    std::string lcMessages;
    std::string lang;
    std::string language; // GNU's list of languages, "de:en"
    static LocaleEnvironment OfThisProcess();
};

Language DesktopLanguage(const LocaleEnvironment& env);
Language ChooseLanguage(LanguageSetting setting, const LocaleEnvironment& env);

} // namespace kobanu
