// The core's table of texts and the choice of language.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "text/language.h"
#include "text/texts.h"

namespace kobanu {
namespace {

// The %1, %2 ... a text puts values in.
std::multiset<std::string> Places(const std::string& text) {
    std::multiset<std::string> places;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') places.insert(text.substr(i, 2));
    return places;
}

// Every text in every language: none empty, and each language takes the
// same values, so no language drops a file name or a number.
TEST(Texts, EveryTextHasEveryLanguageWithTheSameValues) {
    for (int i = 0; i < TextCount; ++i) {
        const Text t = static_cast<Text>(i);
        const std::string japanese = TextIn(t, Language::Japanese);
        const std::string english = TextIn(t, Language::English);
        EXPECT_FALSE(japanese.empty()) << i;
        EXPECT_FALSE(english.empty()) << i;
        EXPECT_EQ(Places(japanese), Places(english)) << i << ": " << japanese << " / " << english;
    }
}

// Only the language's own names may stay the same in both columns: an
// English text left in Japanese would show in the English window.
TEST(Texts, EnglishColumnIsEnglish) {
    const auto japaneseIn = [](const std::string& s) {
        for (unsigned char c : s)
            if (c >= 0xe3 && c <= 0xe9) return true; // lead bytes of kana, kanji and full-width forms
        return false;
    };
    for (int i = 0; i < TextCount; ++i) {
        const Text t = static_cast<Text>(i);
        if (t == Text::LanguageJapanese) continue;
        EXPECT_FALSE(japaneseIn(TextIn(t, Language::English))) << i << ": " << TextIn(t, Language::English);
    }
}

TEST(Texts, ValuesGoWhereTheLanguagePutsThem) {
    SetLanguage(Language::English);
    EXPECT_EQ(Say(Text::FileTooLarge, {"a.ini", "1 MB"}), "The file a.ini is too large (the limit is 1 MB)");
    SetLanguage(Language::Japanese);
    EXPECT_EQ(Say(Text::FileTooLarge, {"a.ini", "1 MB"}), "ファイル a.ini は大きすぎます (上限 1 MB)");
    // A per cent sign after a value stays; a value's own "%2" is not filled.
    EXPECT_EQ(SayIn(Text::StatsTotals, Language::English, {"4", "3", "75", "1", "0"}),
              "Played 4    Won 3 (75%)    Stuck 1    Abandoned 0");
    EXPECT_EQ(FillIn("%1 and %2", {"50%2", "b"}), "50%2 and b");
    // A missing value leaves its place as written rather than reading past the list.
    EXPECT_EQ(FillIn("%1 %2", {"x"}), "x %2");
}

struct LocaleCase {
    const char* name;
    LocaleEnvironment env;
    Language expected;
};

TEST(Language, DesktopLanguageFromTheLocaleVariables) {
    const LocaleCase cases[] = {
        {"ja_JP.UTF-8", {"", "", "ja_JP.UTF-8", ""}, Language::Japanese},
        {"C", {"", "", "C", ""}, Language::Japanese},
        {"POSIX", {"", "", "POSIX", ""}, Language::Japanese},
        {"C.UTF-8", {"", "", "C.UTF-8", ""}, Language::Japanese},
        {"nothing set", {"", "", "", ""}, Language::Japanese},
        {"en_US.UTF-8", {"", "", "en_US.UTF-8", ""}, Language::English},
        {"de_DE.UTF-8", {"", "", "de_DE.UTF-8", ""}, Language::English},
        {"LC_ALL before LANG", {"de_DE.UTF-8", "", "ja_JP.UTF-8", ""}, Language::English},
        {"LC_ALL=C before LANG", {"C", "", "de_DE.UTF-8", ""}, Language::Japanese},
        {"LC_MESSAGES before LANG", {"", "ja_JP.UTF-8", "en_GB.UTF-8", ""}, Language::Japanese},
        {"LANGUAGE before the locale", {"", "", "de_DE.UTF-8", "ja:en"}, Language::Japanese},
        {"LANGUAGE names another", {"", "", "ja_JP.UTF-8", "fr:ja"}, Language::English},
        {"LANGUAGE under C counts for nothing", {"", "", "C", "de"}, Language::Japanese},
        {"jam is not Japanese", {"", "", "jam_JM.UTF-8", ""}, Language::English},
    };
    for (const LocaleCase& c : cases) EXPECT_EQ(DesktopLanguage(c.env), c.expected) << c.name;
}

TEST(Language, TheSettingOverridesTheDesktop) {
    const LocaleEnvironment japanese{"", "", "ja_JP.UTF-8", ""};
    const LocaleEnvironment german{"", "", "de_DE.UTF-8", ""};
    EXPECT_EQ(ChooseLanguage(LanguageSetting::Automatic, japanese), Language::Japanese);
    EXPECT_EQ(ChooseLanguage(LanguageSetting::Automatic, german), Language::English);
    EXPECT_EQ(ChooseLanguage(LanguageSetting::Japanese, german), Language::Japanese);
    EXPECT_EQ(ChooseLanguage(LanguageSetting::English, japanese), Language::English);
}

} // namespace
} // namespace kobanu
