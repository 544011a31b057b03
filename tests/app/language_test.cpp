// The language of a run as the settings file and the desktop decide it,
// the 言語 choice of the settings dialog, and the core speaking English.
#include <algorithm>

#include "game_window_fixture.h"
#include "ui/session.h"

namespace kobanu::test {
namespace {

struct LanguageFixture : GameWindowFixture {
    ~LanguageFixture() override { SetLanguage(Language::Japanese); }
};

TEST_F(LanguageFixture, StoredChoiceOrTheDesktopsLanguage) {
    const LocaleEnvironment ja{"", "", "ja_JP.UTF-8", ""}, c{"", "", "C", ""}, en{"", "", "en_US.UTF-8", ""},
        de{"", "", "de_DE.UTF-8", ""};
    const struct {
        const char* ini; // the [Mode] section, or nothing
        LocaleEnvironment env;
        Language expected;
    } cases[] = {
        {nullptr, ja, Language::Japanese},
        {nullptr, c, Language::Japanese},
        {nullptr, en, Language::English},
        {nullptr, de, Language::English},
        {"Language=0", de, Language::English},
        {"Language=1", de, Language::Japanese},
        {"Language=1", en, Language::Japanese},
        {"Language=2", ja, Language::English},
        {"Language=2", c, Language::English},
        {"Language=7", ja, Language::Japanese}, // out of range: the desktop's
        {"Language=x", en, Language::English},
    };
    for (const auto& k : cases) {
        std::filesystem::remove(IniPath());
        if (k.ini) WriteIni(std::string("[Mode]\n") + k.ini + "\n");
        EXPECT_EQ(LanguageOfRun(ConfigDir(), k.env), k.expected) << (k.ini ? k.ini : "no file") << " " << k.env.lang;
    }
}

TEST_F(LanguageFixture, SettingsDialogStoresTheLanguageOnOk) {
    WriteIni("[Mode]\nLanguage=2\n");
    platform.picturesLoad = true;
    Start();
    SettingsDialog& d = *window->Options();
    d.Open(1, false);
    EXPECT_EQ(d.languageCombo.selected, 2);
    EXPECT_EQ(d.languageCombo.items[0], "自動");
    d.UserChoosesLanguage(1);
    d.OnOk();
    EXPECT_EQ(StoredLanguage(ConfigDir()), LanguageSetting::Japanese);
    // Cancel leaves the stored choice alone.
    d.Open(1, false);
    d.UserChoosesLanguage(0);
    d.OnCancel();
    EXPECT_EQ(StoredLanguage(ConfigDir()), LanguageSetting::Japanese);
}

// A run in English: the core's messages, captions and level names.
TEST_F(LanguageFixture, AnEnglishRunSpeaksEnglish) {
    SetLanguage(Language::English);
    Start();
    EXPECT_TRUE(std::any_of(platform.progressLog.begin(), platform.progressLog.end(),
                            [](const ProgressWindowState& p) { return p.taskText == "Starting..."; }));
    EXPECT_EQ(window->Ui().pairsText.rfind("Pairs ", 0), 0u) << window->Ui().pairsText;
    EXPECT_EQ(window->Options()->window.caption, "Settings");
    EXPECT_EQ(window->Options()->ratingButtons[2].caption, "Hard");
    EXPECT_EQ(window->GameSelection()->levelCombo.items[3], "Very hard");
    // A record file that cannot be read says so in English.
    platform.fileAnswers.push_back(home / "missing.rcd");
    window->Invoke(Control::PlayButton);
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().second, "Cannot open the file");
}

} // namespace
} // namespace kobanu::test
