/*
 * Drives TForm5 through a fixture that builds it over a fresh settings file, a fresh catalogue and
 * a recording host. Each test checks what a user action leaves in the controls, in LastPosition,
 * in the settings and in the host's call list. Create can be called again mid-test to build a new
 * form that reads the settings as they stand then. Ratings go into the catalogue with Rate before
 * opening, since the level labels and the by-difficulty searches read them. The labels seen here
 * are 簡単 for level 0, そこそこ for 1, やや難問 for 2, 超難問 for 3 and 不可能 for 4.
 */
#include <gtest/gtest.h>

#include "catalogue/form5.h"
#include "dialogs/fake_hosts.h"
#include "shell/handler_error.h"

using namespace kobanu;
using namespace kobanu::testing;

namespace {

struct Form5Test : ::testing::Test {
    DialogWorld world;
    FakeForm5Host host;
    std::unique_ptr<TForm5> form;

    // Replaces any earlier form, so the new one reads its place and its mode from the settings as
    // they stand now.
    void Create() { form = std::make_unique<TForm5>(world.settings, *world.catalogue, host); }
    void SetUp() override { Create(); }
    // The dialog in choice by difficulty, opened for game n.
    void OpenByLevel(std::int32_t n) {
        // Written before Open so that this opening reads ByLevel as set.
        world.settings.WriteBool("Mode", "ByLevel", true);
        form->Open(n);
    }
};

} // namespace

TEST_F(Form5Test, CreationReadsItsPlace) {
    // With no Form5 keys in the settings file, the form falls back to 256 and 367.
    EXPECT_EQ(form->window.place.top, 256);
    EXPECT_EQ(form->window.place.left, 367);
    world.settings.WriteInteger("Form5", "Top", 10);
    world.settings.WriteInteger("Form5", "Left", 20);
    Create();
    EXPECT_EQ(form->window.place.top, 10);
    EXPECT_EQ(form->window.place.left, 20);
    EXPECT_FALSE(form->window.shown);
    EXPECT_EQ(form->UpDown1.max, 100); // the design range until the first opening
}

TEST_F(Form5Test, OpeningPresetsTheNumber) {
    world.Rate({{32000, 3}});
    form->Open(1235);
    EXPECT_TRUE(form->window.shown);
    EXPECT_EQ(host.calls, std::vector<std::string>{"DisableMainWindow"});
    EXPECT_EQ(form->Edit1.text, "1235");
    // Game 1235 has no rating, hence ---.
    EXPECT_EQ(form->Label2.text, "---");
    EXPECT_TRUE(form->Label2.visible);
    EXPECT_FALSE(form->Combo1.visible);
    EXPECT_EQ(form->UpDown1.max, 32001);

    form->PrepareSelection(32000); // after game 31999
    EXPECT_EQ(form->Edit1.text, "32000");
    EXPECT_EQ(form->Label2.text, "超難問");
    EXPECT_EQ(form->LastPosition, 32000);

    // The field and arrows are clamped to 32000, but LastPosition keeps 32001, and that is what
    // the next click is compared against.
    form->PrepareSelection(32001); // after game 32000
    EXPECT_EQ(form->Edit1.text, "32000");
    EXPECT_EQ(form->UpDown1.position, 32000);
    EXPECT_EQ(form->LastPosition, 32001);
    form->UserClicksUpDown(true); // counts as backward, still shows 1 by number
    EXPECT_EQ(form->Edit1.text, "1");
    EXPECT_EQ(form->LastPosition, 1);
}

TEST_F(Form5Test, EveryKeystrokeIsNormalised) {
    world.Rate({{12, 1}});
    form->Open(5);
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The expected values fit taking the number as a signed 16-bit value: 70000 gives 4464 and
    // -65535 gives 1. Values below 1 show 32000, so 40000 (which is -25536) also shows 32000.
    // 32001 wraps to 1.
    const Case cases[] = {
        {"1", "1"},      {"12", "12"},        {"0", "32000"}, {"32001", "1"},
        {"-5", "32000"}, {"40000", "32000"},  {"70000", "4464"}, {"+7", "7"},
        {"007", "7"},    {"-65535", "1"},
    };
    for (const auto& c : cases) {
        // All three places are checked after each keystroke, because the field, the arrows and
        // LastPosition must agree after normalising.
        form->UserSetsEdit1Text(c.typed);
        EXPECT_EQ(form->Edit1.text, c.shown) << c.typed;
        EXPECT_EQ(std::to_string(form->UpDown1.position), c.shown) << c.typed;
        EXPECT_EQ(std::to_string(form->LastPosition), c.shown) << c.typed;
    }
    // Typed as two keystrokes, as a user would. Game 12 is rated 1, hence そこそこ.
    form->UserSetsEdit1Text("1");
    form->UserSetsEdit1Text("12");
    EXPECT_EQ(form->Label2.text, "そこそこ");
}

TEST_F(Form5Test, TextThatIsNoIntegerIsReportedAndChangesNothingElse) {
    world.Rate({{77, 2}});
    form->Open(77);
    // Empty text is reported too. 99999999999 is reported rather than wrapped like 70000, since it
    // exceeds the int range.
    for (const char* typed : {"", "7a", "abc", " 7", "0x10", "99999999999"}) {
        try {
            form->UserSetsEdit1Text(typed);
            ADD_FAILURE() << "no report for '" << typed << "'";
        } catch (const HandlerError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + typed + "' は整数ではありません.");
        }
        // The field keeps exactly what was typed. Only the arrows, LastPosition and the label stay
        // on game 77, which is rated 2.
        EXPECT_EQ(form->Edit1.text, typed);
        EXPECT_EQ(form->UpDown1.position, 77);
        EXPECT_EQ(form->LastPosition, 77);
        EXPECT_EQ(form->Label2.text, "やや難問");
    }
}

TEST_F(Form5Test, ArrowsWrapInChoiceByNumber) {
    // From 32000 an up click wraps to 1, and from 1 a down click wraps back to 32000.
    form->Open(32000);
    form->UserClicksUpDown(true);
    EXPECT_EQ(form->Edit1.text, "1");
    form->UserClicksUpDown(false);
    EXPECT_EQ(form->Edit1.text, "32000");
    form->UserClicksUpDown(false);
    EXPECT_EQ(form->Edit1.text, "31999");
    EXPECT_EQ(form->LastPosition, 31999);
}

TEST_F(Form5Test, SwitchingToChoiceByDifficulty) {
    world.Rate({{100, 0}, {200, 4}, {300, 1}, {400, 2}, {50, 0}});
    struct Case {
        int game;
        int selected;
        const char* shown;
    };
    const Case cases[] = {
        {400, 2, "400"}, // rated 0..3: that level, no search
        {150, 0, "50"},  // unrated: "簡単", forward past 32000 to the lowest easy game
        {60, 0, "100"},  // unrated: the next easy game
        {200, 1, "300"}, // "不可能": "そこそこ", the next game of it
    };
    for (const auto& c : cases) {
        // Each case builds a fresh form, so no earlier check or jump carries over.
        Create();
        form->Open(c.game);
        form->UserSetsCheck1(true);
        EXPECT_EQ(form->Combo1.selected, c.selected) << c.game;
        EXPECT_EQ(form->Edit1.text, c.shown) << c.game;
        EXPECT_FALSE(form->Label3.visible);
        EXPECT_TRUE(form->Combo1.visible);
        EXPECT_FALSE(form->Label2.visible);
        EXPECT_TRUE(form->Edit1.readOnly);
    }
    // The form from the last case is still open and shows 300.
    form->UserSetsEdit1Text("12"); // read-only now
    EXPECT_EQ(form->Edit1.text, "300");

    form->UserSetsCheck1(false);
    EXPECT_FALSE(form->Edit1.readOnly);
    EXPECT_TRUE(form->Label2.visible);
    EXPECT_FALSE(form->Combo1.visible);
    // Game 300 is rated 1, so its level label returns with choice by number.
    EXPECT_EQ(form->Label2.text, "そこそこ");
}

TEST_F(Form5Test, ALevelAboveFourSelectsNothingAndFindsNothing) {
    world.Rate({{10, 7}, {20, 1}});
    form->Open(10);
    form->UserSetsCheck1(true);
    // Level 7 has no entry in the list, so nothing is selected and the field stays on 10.
    EXPECT_EQ(form->Combo1.selected, -1);
    EXPECT_EQ(form->Edit1.text, "10");
    EXPECT_TRUE(form->Label3.visible); // searched for unrated: the head ends it
}

TEST_F(Form5Test, ChoosingLevels) {
    world.Rate({{100, 0}, {200, 1}, {300, 0}});
    OpenByLevel(100);
    EXPECT_TRUE(form->Combo1.visible);
    EXPECT_EQ(form->Edit1.text, "100");

    form->UserSelectsCombo(3); // no game has it
    EXPECT_TRUE(form->Label3.visible);
    EXPECT_EQ(form->Edit1.text, "100");
    form->UserSelectsCombo(1);
    EXPECT_FALSE(form->Label3.visible);
    EXPECT_EQ(form->Edit1.text, "200");

    // Only 100 and 300 are rated 0. From 200 the search goes forward to 300, and the arrows then
    // cycle between just those two.
    form->UserSelectsCombo(0);
    EXPECT_EQ(form->Edit1.text, "300");
    form->UserClicksUpDown(true); // forward from the shown game, wrapping
    EXPECT_EQ(form->Edit1.text, "100");
    form->UserClicksUpDown(false);
    EXPECT_EQ(form->Edit1.text, "300");
    EXPECT_EQ(form->UpDown1.position, 300);
    EXPECT_EQ(form->LastPosition, 300);

    form->UserSelectsCombo(3);
    EXPECT_TRUE(form->Label3.visible);
    form->UserSelectsCombo(0); // the shown game has the level: no search, Label3 stays
    EXPECT_TRUE(form->Label3.visible);
    form->UserClicksUpDown(true);
    EXPECT_FALSE(form->Label3.visible);
    EXPECT_EQ(form->Edit1.text, "100");
}

TEST_F(Form5Test, TypingIntoTheListText) {
    world.Rate({{100, 0}, {300, 0}});
    OpenByLevel(100);
    // Free text matches no entry, so the selection clears to -1.
    form->UserTypesComboText("x");
    EXPECT_EQ(form->Combo1.selected, -1);
    EXPECT_TRUE(form->Label3.visible); // rated game: looks for unrated, finds none
    EXPECT_EQ(form->Edit1.text, "100");
}

TEST_F(Form5Test, TypingIntoTheListTextAtAnUnratedGameDoesNothing) {
    world.Rate({{100, 0}});
    OpenByLevel(150);
    // The first opening with ByLevel set switches on and jumps once.
    EXPECT_EQ(form->Edit1.text, "100");
    form->PrepareSelection(150); // already checked: no jump this time
    EXPECT_EQ(form->Edit1.text, "150");
    // Game 150 is unrated, so the field does not move and Label3 stays hidden.
    form->UserTypesComboText("z");
    EXPECT_FALSE(form->Label3.visible);
    EXPECT_EQ(form->Edit1.text, "150");
}

TEST_F(Form5Test, OkWritesTheModeAndStartsTheGame) {
    world.Rate({{100, 0}, {300, 0}});
    // 150 is unrated, so checking the box jumps forward to 300, the next level-0 game.
    form->Open(150);
    form->UserSetsCheck1(true);
    host.calls.clear();
    form->Button1Click();
    EXPECT_FALSE(form->window.shown);
    // The main window is enabled before the game is started.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"EnableMainWindow", "StartGame 300"}));
    EXPECT_TRUE(world.settings.ReadBool("Mode", "ByLevel", false));

    // The next opening starts with the list shown and the field read-only.
    Create();
    form->Open(20);
    EXPECT_TRUE(form->Combo1.visible);
    EXPECT_TRUE(form->Edit1.readOnly);
}

TEST_F(Form5Test, CancelWritesNothingAndTheNextOpeningResetsTheCheckBox) {
    form->Open(20);
    form->UserSetsCheck1(true);
    host.calls.clear();
    form->Button2Click();
    EXPECT_FALSE(form->window.shown);
    EXPECT_EQ(host.calls, std::vector<std::string>{"EnableMainWindow"});
    // Cancel does not even create the settings file in the fresh directory.
    EXPECT_FALSE(kobanu::testing::Exists(world.settings.Path()));
    // Reopening the same form still clears the check box, since the opening follows the settings
    // and cancel saved nothing.
    form->Open(20);
    EXPECT_FALSE(form->Check1.checked);
    EXPECT_FALSE(form->Edit1.readOnly);
}

TEST_F(Form5Test, OkWithTextThatIsNoIntegerStartsNothing) {
    form->Open(20);
    try {
        // The report is caught here so that 2x stays in the field for OK to read.
        form->UserSetsEdit1Text("2x");
    } catch (const HandlerError&) {
    }
    host.calls.clear();
    EXPECT_THROW(form->Button1Click(), HandlerError);
    EXPECT_FALSE(form->window.shown);
    // Even though OK fails, the dialog is hidden and the main window enabled, and no game is
    // started.
    EXPECT_EQ(host.calls, std::vector<std::string>{"EnableMainWindow"});
    // Read with a default of true, so false shows the mode was saved before the number failed.
    EXPECT_FALSE(world.settings.ReadBool("Mode", "ByLevel", true)); // already written
}
