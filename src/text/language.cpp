#include "text/language.h"

#include <cstdlib>

namespace kobanu {

namespace {

std::string Variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// "C", "POSIX" and "C.UTF-8" set no language.
bool NamesNoLanguage(const std::string& locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0 ||
           locale.rfind("POSIX.", 0) == 0;
}

bool IsJapanese(const std::string& locale) {
    return locale.rfind("ja", 0) == 0 && (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' ||
                                          locale[2] == '@' || locale[2] == ':');
}

} // namespace

LocaleEnvironment LocaleEnvironment::OfThisProcess() {
    return {Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"), Variable("LANGUAGE")};
}

// The locale of messages is the first of LC_ALL, LC_MESSAGES and LANG that
// is set. LANGUAGE, where set, goes before it, but (as gettext has it) only
// when that locale names a language: under C it is ignored.
Language DesktopLanguage(const LocaleEnvironment& env) {
    const std::string& locale = !env.lcAll.empty() ? env.lcAll : !env.lcMessages.empty() ? env.lcMessages : env.lang;
    if (NamesNoLanguage(locale)) return Language::Japanese;
    const std::string first = env.language.substr(0, env.language.find(':'));
    const std::string& named = first.empty() ? locale : first;
    return IsJapanese(named) ? Language::Japanese : Language::English;
}

Language ChooseLanguage(LanguageSetting setting, const LocaleEnvironment& env) {
    switch (setting) {
    case LanguageSetting::Japanese: return Language::Japanese;
    case LanguageSetting::English: return Language::English;
    case LanguageSetting::Automatic: break;
    }
    return DesktopLanguage(env);
}

} // namespace kobanu
