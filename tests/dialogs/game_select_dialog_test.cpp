#include <gtest/gtest.h>

#include "dialogs/game_select_dialog.h"
#include "dialogs/fake_hosts.h"
#include "platform/handler_error.h"

using namespace kobanu;
using namespace kobanu::testing;

namespace {

struct GameSelectDialogTest : ::testing::Test {
    DialogWorld world;
    FakeForm5Host host;
    std::unique_ptr<GameSelectDialog> form;

    void Create() { form = std::make_unique<GameSelectDialog>(world.settings, *world.catalogue, host); }
    void SetUp() override { Create(); }
    // The dialog in choice by difficulty, opened for game n.
    void OpenByLevel(std::int32_t n) {
        world.settings.WriteBool("Mode", "ByLevel", true);
        form->Open(n);
    }
};

} // namespace

TEST_F(GameSelectDialogTest, CreationReadsItsPlace) {
    EXPECT_EQ(form->window.place.top, 256);
    EXPECT_EQ(form->window.place.left, 367);
    world.settings.WriteInteger("Form5", "Top", 10);
    world.settings.WriteInteger("Form5", "Left", 20);
    Create();
    EXPECT_EQ(form->window.place.top, 10);
    EXPECT_EQ(form->window.place.left, 20);
    EXPECT_FALSE(form->window.shown);
    EXPECT_EQ(form->gameNumberArrows.max, 100); // the design range until the first opening
}

TEST_F(GameSelectDialogTest, OpeningPresetsTheNumber) {
    world.Rate({{32000, 3}});
    form->Open(1235);
    EXPECT_TRUE(form->window.shown);
    EXPECT_EQ(host.calls, std::vector<std::string>{"DisableMainWindow"});
    EXPECT_EQ(form->gameNumberField.text, "1235");
    EXPECT_EQ(form->levelLabel.text, "---");
    EXPECT_TRUE(form->levelLabel.visible);
    EXPECT_FALSE(form->levelCombo.visible);
    EXPECT_EQ(form->gameNumberArrows.max, 32001);

    form->PrepareSelection(32000); // after game 31999
    EXPECT_EQ(form->gameNumberField.text, "32000");
    EXPECT_EQ(form->levelLabel.text, "超難問");
    EXPECT_EQ(form->lastArrowPosition, 32000);

    form->PrepareSelection(32001); // after game 32000
    EXPECT_EQ(form->gameNumberField.text, "32000");
    EXPECT_EQ(form->gameNumberArrows.position, 32000);
    EXPECT_EQ(form->lastArrowPosition, 32001);
    form->UserClicksUpDown(true); // counts as backward, still shows 1 by number
    EXPECT_EQ(form->gameNumberField.text, "1");
    EXPECT_EQ(form->lastArrowPosition, 1);
}

TEST_F(GameSelectDialogTest, EveryKeystrokeIsNormalised) {
    world.Rate({{12, 1}});
    form->Open(5);
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"1", "1"},      {"12", "12"},        {"0", "32000"}, {"32001", "1"},
        {"-5", "32000"}, {"40000", "32000"},  {"70000", "4464"}, {"+7", "7"},
        {"007", "7"},    {"-65535", "1"},
    };
    for (const auto& c : cases) {
        form->UserSetsGameNumberText(c.typed);
        EXPECT_EQ(form->gameNumberField.text, c.shown) << c.typed;
        EXPECT_EQ(std::to_string(form->gameNumberArrows.position), c.shown) << c.typed;
        EXPECT_EQ(std::to_string(form->lastArrowPosition), c.shown) << c.typed;
    }
    form->UserSetsGameNumberText("1");
    form->UserSetsGameNumberText("12");
    EXPECT_EQ(form->levelLabel.text, "そこそこ");
}

TEST_F(GameSelectDialogTest, TextThatIsNoIntegerIsReportedAndChangesNothingElse) {
    world.Rate({{77, 2}});
    form->Open(77);
    for (const char* typed : {"7a", "abc", " 7", "0x10", "99999999999", "--"}) {
        try {
            form->UserSetsGameNumberText(typed);
            ADD_FAILURE() << "no report for '" << typed << "'";
        } catch (const HandlerError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + typed + "' は整数ではありません.");
        }
        EXPECT_EQ(form->gameNumberField.text, typed);
        EXPECT_EQ(form->gameNumberArrows.position, 77);
        EXPECT_EQ(form->lastArrowPosition, 77);
        EXPECT_EQ(form->levelLabel.text, "やや難問");
    }
}

// Erasing the number to type another: the field may hold nothing, or only
// a sign, without a report; the dialog follows it again at the next digit,
// and OK reads it as it stands.
TEST_F(GameSelectDialogTest, AnUnfinishedNumberWaitsForItsDigits) {
    world.Rate({{77, 2}, {3, 1}});
    form->Open(77);
    for (const char* typed : {"7", "", "-", "+", ""}) EXPECT_NO_THROW(form->UserSetsGameNumberText(typed)) << typed;
    EXPECT_EQ(form->gameNumberField.text, "");
    // Still the last whole number behind it.
    EXPECT_EQ(form->gameNumberArrows.position, 7);
    EXPECT_EQ(form->lastArrowPosition, 7);
    form->UserSetsGameNumberText("3");
    EXPECT_EQ(form->gameNumberField.text, "3");
    EXPECT_EQ(form->levelLabel.text, "そこそこ");
    // An arrow goes on from the last whole number.
    form->UserSetsGameNumberText("");
    form->UserClicksUpDown(true);
    EXPECT_EQ(form->gameNumberField.text, "4");
    // OK with nothing typed is the report of a text that is no number.
    form->UserSetsGameNumberText("");
    host.calls.clear();
    try {
        form->OnOk();
        ADD_FAILURE() << "OK read no number";
    } catch (const HandlerError& e) {
        EXPECT_EQ(std::string(e.what()), "'' は整数ではありません.");
    }
    EXPECT_EQ(host.calls, std::vector<std::string>{"EnableMainWindow"});
}

TEST_F(GameSelectDialogTest, ArrowsWrapInChoiceByNumber) {
    form->Open(32000);
    form->UserClicksUpDown(true);
    EXPECT_EQ(form->gameNumberField.text, "1");
    form->UserClicksUpDown(false);
    EXPECT_EQ(form->gameNumberField.text, "32000");
    form->UserClicksUpDown(false);
    EXPECT_EQ(form->gameNumberField.text, "31999");
    EXPECT_EQ(form->lastArrowPosition, 31999);
}

TEST_F(GameSelectDialogTest, SwitchingToChoiceByDifficulty) {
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
        Create();
        form->Open(c.game);
        form->UserSetsByLevel(true);
        EXPECT_EQ(form->levelCombo.selected, c.selected) << c.game;
        EXPECT_EQ(form->gameNumberField.text, c.shown) << c.game;
        EXPECT_FALSE(form->noGameLabel.visible);
        EXPECT_TRUE(form->levelCombo.visible);
        EXPECT_FALSE(form->levelLabel.visible);
        EXPECT_TRUE(form->gameNumberField.readOnly);
    }
    form->UserSetsGameNumberText("12"); // read-only now
    EXPECT_EQ(form->gameNumberField.text, "300");

    form->UserSetsByLevel(false);
    EXPECT_FALSE(form->gameNumberField.readOnly);
    EXPECT_TRUE(form->levelLabel.visible);
    EXPECT_FALSE(form->levelCombo.visible);
    EXPECT_EQ(form->levelLabel.text, "そこそこ");
}

TEST_F(GameSelectDialogTest, ALevelAboveFourSelectsNothingAndFindsNothing) {
    world.Rate({{10, 7}, {20, 1}});
    form->Open(10);
    form->UserSetsByLevel(true);
    EXPECT_EQ(form->levelCombo.selected, -1);
    EXPECT_EQ(form->gameNumberField.text, "10");
    EXPECT_TRUE(form->noGameLabel.visible); // searched for unrated: the head ends it
}

TEST_F(GameSelectDialogTest, ChoosingLevels) {
    world.Rate({{100, 0}, {200, 1}, {300, 0}});
    OpenByLevel(100);
    EXPECT_TRUE(form->levelCombo.visible);
    EXPECT_EQ(form->gameNumberField.text, "100");

    form->UserSelectsCombo(3); // no game has it
    EXPECT_TRUE(form->noGameLabel.visible);
    EXPECT_EQ(form->gameNumberField.text, "100");
    form->UserSelectsCombo(1);
    EXPECT_FALSE(form->noGameLabel.visible);
    EXPECT_EQ(form->gameNumberField.text, "200");

    form->UserSelectsCombo(0);
    EXPECT_EQ(form->gameNumberField.text, "300");
    form->UserClicksUpDown(true); // forward from the shown game, wrapping
    EXPECT_EQ(form->gameNumberField.text, "100");
    form->UserClicksUpDown(false);
    EXPECT_EQ(form->gameNumberField.text, "300");
    EXPECT_EQ(form->gameNumberArrows.position, 300);
    EXPECT_EQ(form->lastArrowPosition, 300);

    form->UserSelectsCombo(3);
    EXPECT_TRUE(form->noGameLabel.visible);
    form->UserSelectsCombo(0); // the shown game has the level: no search, noGameLabel stays
    EXPECT_TRUE(form->noGameLabel.visible);
    form->UserClicksUpDown(true);
    EXPECT_FALSE(form->noGameLabel.visible);
    EXPECT_EQ(form->gameNumberField.text, "100");
}

TEST_F(GameSelectDialogTest, TypingIntoTheListText) {
    world.Rate({{100, 0}, {300, 0}});
    OpenByLevel(100);
    form->UserTypesComboText("x");
    EXPECT_EQ(form->levelCombo.selected, -1);
    EXPECT_TRUE(form->noGameLabel.visible); // rated game: looks for unrated, finds none
    EXPECT_EQ(form->gameNumberField.text, "100");
}

TEST_F(GameSelectDialogTest, TypingIntoTheListTextAtAnUnratedGameDoesNothing) {
    world.Rate({{100, 0}});
    OpenByLevel(150);
    // The first opening with ByLevel set switches on and jumps once.
    EXPECT_EQ(form->gameNumberField.text, "100");
    form->PrepareSelection(150); // already checked: no jump this time
    EXPECT_EQ(form->gameNumberField.text, "150");
    form->UserTypesComboText("z");
    EXPECT_FALSE(form->noGameLabel.visible);
    EXPECT_EQ(form->gameNumberField.text, "150");
}

TEST_F(GameSelectDialogTest, OkWritesTheModeAndStartsTheGame) {
    world.Rate({{100, 0}, {300, 0}});
    form->Open(150);
    form->UserSetsByLevel(true);
    host.calls.clear();
    form->OnOk();
    EXPECT_FALSE(form->window.shown);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"EnableMainWindow", "StartGame 300"}));
    EXPECT_TRUE(world.settings.ReadBool("Mode", "ByLevel", false));

    // The next opening starts with the list shown and the field read-only.
    Create();
    form->Open(20);
    EXPECT_TRUE(form->levelCombo.visible);
    EXPECT_TRUE(form->gameNumberField.readOnly);
}

TEST_F(GameSelectDialogTest, CancelWritesNothingAndTheNextOpeningResetsTheCheckBox) {
    form->Open(20);
    form->UserSetsByLevel(true);
    host.calls.clear();
    form->OnCancel();
    EXPECT_FALSE(form->window.shown);
    EXPECT_EQ(host.calls, std::vector<std::string>{"EnableMainWindow"});
    EXPECT_FALSE(kobanu::testing::Exists(world.settings.Path()));
    form->Open(20);
    EXPECT_FALSE(form->byLevelCheck.checked);
    EXPECT_FALSE(form->gameNumberField.readOnly);
}

TEST_F(GameSelectDialogTest, OkWithTextThatIsNoIntegerStartsNothing) {
    form->Open(20);
    try {
        form->UserSetsGameNumberText("2x");
    } catch (const HandlerError&) {
    }
    host.calls.clear();
    EXPECT_THROW(form->OnOk(), HandlerError);
    EXPECT_FALSE(form->window.shown);
    EXPECT_EQ(host.calls, std::vector<std::string>{"EnableMainWindow"});
    EXPECT_FALSE(world.settings.ReadBool("Mode", "ByLevel", true)); // already written
}

TEST_F(GameSelectDialogTest, TheVerdictOfTheGameInTheFieldShowsBesideIt) {
    form->Open(12);
    EXPECT_EQ(form->verdictLabel.text, ""); // nothing known, nothing said
    host.knowsVerdicts = true;
    host.lost = {12, 13};
    form->Open(12);
    EXPECT_EQ(form->verdictLabel.text, "クリア不可能");
    EXPECT_TRUE(form->verdictLabel.visible);
    form->UserSetsGameNumberText("14");
    EXPECT_EQ(form->verdictLabel.text, "クリア可能");
    form->UserClicksUpDown(false);
    EXPECT_EQ(form->gameNumberField.text, "13");
    EXPECT_EQ(form->verdictLabel.text, "クリア不可能");
}

TEST_F(GameSelectDialogTest, WinnableOnlyArrowsAndPresetPassOverLostDeals) {
    host.knowsVerdicts = true;
    host.lost = {1, 12, 13, 32000};
    struct Case {
        bool winnableOnly;
        std::int32_t open, shown, up, down;
    };
    // Opened at n, then one step up from there, then one down from there.
    const Case cases[] = {
        {true, 12, 14, 15, 14},   // the preset passes 12 and 13 too
        {false, 12, 12, 13, 12},  // as designed without the setting
        {true, 31999, 31999, 2, 31999}, // round past 32000 and 1
    };
    for (const Case& c : cases) {
        world.settings.WriteBool("Mode", "WinnableOnly", c.winnableOnly);
        Create();
        form->Open(c.open);
        EXPECT_EQ(form->gameNumberField.text, std::to_string(c.shown)) << c.open;
        form->UserClicksUpDown(true);
        EXPECT_EQ(form->gameNumberField.text, std::to_string(c.up)) << c.open;
        form->UserClicksUpDown(false);
        EXPECT_EQ(form->gameNumberField.text, std::to_string(c.down)) << c.open;
    }
    // A number typed in is taken as it is.
    form->UserSetsGameNumberText("13");
    EXPECT_EQ(form->gameNumberField.text, "13");
}

TEST_F(GameSelectDialogTest, WinnableOnlyByLevelPassesOverLostRatedDeals) {
    world.Rate({{5, 2}, {9, 2}, {20, 2}, {30, 1}});
    host.knowsVerdicts = true;
    host.lost = {9};
    world.settings.WriteBool("Mode", "WinnableOnly", true);
    OpenByLevel(1);
    form->UserSelectsCombo(2);
    EXPECT_EQ(form->gameNumberField.text, "5");
    form->UserClicksUpDown(true);
    EXPECT_EQ(form->gameNumberField.text, "20");
    form->UserClicksUpDown(false);
    EXPECT_EQ(form->gameNumberField.text, "5");
    EXPECT_FALSE(form->noGameLabel.visible);
    // A level whose every game is lost has none to offer.
    host.lost = {5, 9, 20};
    form->UserClicksUpDown(true);
    EXPECT_TRUE(form->noGameLabel.visible);
    EXPECT_EQ(form->gameNumberField.text, "5");
}
