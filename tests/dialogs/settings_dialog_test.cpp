/*
 * Drives the settings dialog against a fake host and the settings and catalogue held by a
 * DialogWorld, checking what each user action leaves in the widgets, in the host's recorded calls
 * and on disk. Every test starts from a dialog built in SetUp. Most tests open it with Open(game,
 * endOfGameUse), then act through the User* setters and the On* handlers. They clear host.calls
 * first, so only the calls of the step under test are compared. The catalogue file level.bin is
 * compared byte for byte and by inode, to tell a rewrite from no write at all.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "dialogs/settings_dialog.h"
#include "dialogs/fake_hosts.h"
#include "platform/handler_error.h"

using namespace kobanu;
using namespace kobanu::testing;

namespace {

using Calls = std::vector<std::string>;

// Each test gets a fresh world, host and dialog. Create can be called again after writing
// settings, because the dialog reads them when it is built.
struct SettingsDialogTest : ::testing::Test {
    DialogWorld world;
    FakeForm6Host host;
    std::unique_ptr<SettingsDialog> form;

    void Create() { form = std::make_unique<SettingsDialog>(world.settings, *world.catalogue, host); }
    void SetUp() override { Create(); }
    // Reads the catalogue file as it is on disk, so a comparison before and after an update shows
    // whether it saved.
    std::string LevelBin() { return ReadFile(world.dir / "level.bin"); }
    // Checked states of the rating buttons in order, level 0 first, for comparison with Only.
    std::vector<bool> Checked() const {
        std::vector<bool> v;
        for (const auto& r : form->ratingButtons) v.push_back(r.checked);
        return v;
    }
    // Expected states for five rating buttons with only the given level checked. A negative level,
    // as in Only(-1), leaves all five unchecked, meaning the game has no rating.
    static std::vector<bool> Only(int level) {
        std::vector<bool> v(5, false);
        if (level >= 0) v[std::size_t(level)] = true;
        return v;
    }
};

} // namespace

// A stored Top of -4 is used as it is, while Left, which is not stored, comes out as 367. The
// number is shown as a label with its edit field hidden, and the preview is 35 by 50.
TEST_F(SettingsDialogTest, CreationReadsItsPlace) {
    world.settings.WriteInteger("Form6", "Top", -4);
    Create();
    EXPECT_EQ(form->window.place.top, -4);
    EXPECT_EQ(form->window.place.left, 367);
    EXPECT_FALSE(form->gameNumberField.visible);
    EXPECT_TRUE(form->gameNumberLabel.visible);
    EXPECT_EQ(form->preview.width, 35);
    EXPECT_EQ(form->preview.height, 50);
}

// An ordinary opening disables the main window before anything else. It then loads the tile
// preview from the stored name and the end picture from End.bmp, which is used when no end image
// is stored. The page chosen before opening is dropped for the rating page, and the game's stored
// level 2 is the only checked button.
TEST_F(SettingsDialogTest, OrdinaryOpeningFillsEveryPage) {
    world.Rate({{1234, 2}});
    world.settings.WriteString("Mode", "PaiImage", "mine.bmp");
    world.settings.WriteBool("Mode", "HelpReset", true);
    host.tileSheets.insert("mine.bmp");
    // The speed bar takes its position from the host's current timer interval; no Interval is
    // stored here.
    host.interval = 1500;
    form->UserSelectsPage(SettingsPage::EndImage);
    form->Open(1234, false);
    EXPECT_TRUE(form->window.shown);
    EXPECT_EQ(host.calls, (Calls{"DisableMainWindow", "LoadTilePreview mine.bmp", "LoadPicture End.bmp"}));
    EXPECT_EQ(form->activePage, SettingsPage::Rating);
    EXPECT_EQ(form->gameNumberLabel.text, "1234");
    EXPECT_EQ(Checked(), Only(2));
    EXPECT_EQ(form->tileFileField.text, "mine.bmp");
    EXPECT_EQ(form->endFileField.text, "End.bmp");
    EXPECT_EQ(form->tilePreview.picture, Picture(35, 50, 8));
    EXPECT_EQ(form->endPreview.picture, FakeForm6Host::PictureOf("End.bmp"));
    EXPECT_FALSE(form->randomStartCheck.checked);
    // Keep-assist follows the HelpReset setting written above, and random start is off when RndOn
    // is not stored.
    EXPECT_TRUE(form->keepAssistCheck.checked);
    EXPECT_EQ(form->speedBar.position, 1500);
    EXPECT_FALSE(form->endOfGameUse);
}

// Preparing for game 2 after the tile sheet stops loading reports the failure in a message box but
// goes on. The end picture still loads, and the preview keeps the picture from the first opening.
TEST_F(SettingsDialogTest, AFailedPreviewKeepsThePreviousPicture) {
    form->Open(1, false);
    host.tileSheets.clear();
    host.calls.clear();
    form->PrepareSettings(2, false);
    EXPECT_EQ(host.calls, (Calls{"LoadTilePreview Pai.bmp", "MessageBox Error: 牌のimageファイルが開けません",
                                 "LoadPicture End.bmp"}));
    EXPECT_EQ(form->tilePreview.picture, Picture(35, 50, 7));
}

// With no rating checked, the update makes no host call and leaves level.bin alone. The unchanged
// inode shows the file was not even replaced with equal bytes.
TEST_F(SettingsDialogTest, AnUnratedGameChecksNothingAndTheUpdateDoesNothing) {
    world.Rate({{1, 2}});
    form->Open(1, false);
    form->PrepareSettings(1235, false);
    EXPECT_EQ(Checked(), Only(-1));
    const std::string before = LevelBin();
    const ino_t inode = InodeOf(world.dir / "level.bin");
    host.calls.clear();
    form->OnUpdateRating();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(InodeOf(world.dir / "level.bin"), inode);
    EXPECT_EQ(LevelBin(), before);
}

// A rating update takes effect and is saved at once, before any OK: the catalogue file then equals
// the serialised catalogue.
TEST_F(SettingsDialogTest, TheUpdateRatesAndSavesAtOnceAndCancelKeepsIt) {
    form->Open(1234, false);
    form->UserChoosesRating(4);
    EXPECT_EQ(Checked(), Only(4));
    host.calls.clear();
    form->OnUpdateRating();
    EXPECT_EQ(host.calls, Calls{"UpdateLevelLabel"});
    EXPECT_EQ(world.catalogue->LevelOf(1234), 4);
    EXPECT_EQ(LevelBin(), world.catalogue->Serialise());
    // Record 0's NextRated now points at 1234, the only rated game in this world.
    EXPECT_EQ(world.catalogue->Record(0).NextRated, 1234);

    form->UserChoosesRating(1); // a rated game only changes its level
    form->OnUpdateRating();
    EXPECT_EQ(world.catalogue->Record(1234).Level, 1);

    host.calls.clear();
    // Cancel only re-enables the main window and hides the dialog; the level saved by the update
    // stays.
    form->OnCancel();
    EXPECT_EQ(host.calls, Calls{"EnableMainWindow"});
    EXPECT_FALSE(form->window.shown);
    EXPECT_EQ(world.catalogue->LevelOf(1234), 1);
}

// With level.bin read-only the save fails. The level label is still updated first, then the error
// box is shown, and the level 0 is kept in memory.
TEST_F(SettingsDialogTest, AFailedSaveIsReportedAndTheRatingStaysInMemory) {
    ::chmod((world.dir / "level.bin").c_str(), 0444);
    form->Open(50, false);
    form->UserChoosesRating(0);
    host.calls.clear();
    form->OnUpdateRating();
    EXPECT_EQ(host.calls, (Calls{"UpdateLevelLabel", "MessageBox Error: 難易度データの更新に失敗しました"}));
    EXPECT_EQ(world.catalogue->LevelOf(50), 0);
}

// Clicking the number label swaps it for an edit field holding the current number. Each text typed
// moves the label and the checked level to that game at once, so 4, 40, 400 and 4000 check levels
// 0 to 3 in turn.
TEST_F(SettingsDialogTest, TypingAGameNumberFollowsEveryKeystroke) {
    world.Rate({{4, 0}, {40, 1}, {400, 2}, {4000, 3}});
    form->Open(1234, false);
    form->OnGameNumberLabelClick();
    EXPECT_TRUE(form->gameNumberField.visible);
    EXPECT_FALSE(form->gameNumberLabel.visible);
    EXPECT_EQ(form->gameNumberField.text, "1234");
    struct Case {
        const char* typed;
        int checked;
    };
    const Case cases[] = {{"4", 0}, {"40", 1}, {"400", 2}, {"4000", 3}};
    for (const auto& c : cases) {
        form->UserSetsGameNumberText(c.typed);
        EXPECT_EQ(form->gameNumberLabel.text, c.typed);
        EXPECT_EQ(Checked(), Only(c.checked)) << c.typed;
    }
    host.calls.clear();
    // 40000 is refused as out of range: the error box shows and the label still shows the typed
    // text, but the buttons keep game 4000's rating.
    form->UserSetsGameNumberText("40000");
    EXPECT_EQ(host.calls, Calls{"MessageBox Error: 範囲外の数値です"});
    EXPECT_EQ(form->gameNumberLabel.text, "40000");
    EXPECT_EQ(Checked(), Only(3)); // still game 4000's rating

    // The refused number must not be rated, by the update or by OK.
    const std::string before = LevelBin();
    host.calls.clear();
    // The update refuses the same number with the same box and writes nothing, so game 4000 keeps
    // level 3.
    form->OnUpdateRating();
    EXPECT_EQ(host.calls, Calls{"MessageBox Error: 範囲外の数値です"});
    EXPECT_EQ(LevelBin(), before);
    EXPECT_EQ(world.catalogue->LevelOf(4000), 3);

    form->UserSetsGameNumberText("-1");
    EXPECT_EQ(form->gameNumberLabel.text, "-1");
    form->UserSetsGameNumberText("0"); // record 0 is accepted
    EXPECT_EQ(form->gameNumberLabel.text, "0");
    EXPECT_EQ(Checked(), Only(-1));
    // Game 0 is unrated, so nothing was checked. Rating it sets its level but keeps its NextRated
    // at 4, the lowest rated game.
    form->UserChoosesRating(2);
    form->OnUpdateRating();
    EXPECT_EQ(world.catalogue->Record(0).Level, 2);
    EXPECT_EQ(world.catalogue->Record(0).NextRated, 4);
}

// An empty field or a lone minus sign counts as unfinished: nothing is thrown, and the label keeps
// 7 until digits come. Text with a letter throws HandlerError carrying the message, and the label
// keeps the last accepted number.
TEST_F(SettingsDialogTest, AnEmptiedNumberWaitsForItsDigitsButLettersAreReported) {
    world.Rate({{12, 3}});
    form->Open(7, false);
    form->OnGameNumberLabelClick();
    for (const char* typed : {"", "-", ""}) EXPECT_NO_THROW(form->UserSetsGameNumberText(typed)) << typed;
    EXPECT_EQ(form->gameNumberField.text, "");
    EXPECT_EQ(form->gameNumberLabel.text, "7");
    form->UserSetsGameNumberText("12");
    EXPECT_EQ(form->gameNumberLabel.text, "12");
    EXPECT_EQ(form->CheckedLevel(), 3);
    try {
        form->UserSetsGameNumberText("12a");
        FAIL() << "no report";
    } catch (const HandlerError& e) {
        EXPECT_EQ(std::string(e.what()), "'12a' は整数ではありません.");
    }
    EXPECT_EQ(form->gameNumberLabel.text, "12");
}

// The label click refills the pages only when the edit field's text differs from the current
// number. The first time, the field still holds its initial text Edit1, so the click refills and
// undoes the random-start tick. After a cancel and a new opening the field already holds 7, so the
// tick survives.
TEST_F(SettingsDialogTest, ClickingTheNumberRereadsThePagesOnlyWhenTheTextChanges) {
    form->Open(7, false);
    form->UserSetsRandomStart(true);
    form->OnGameNumberLabelClick(); // "Edit1" -> "7": the pages are filled again
    EXPECT_FALSE(form->randomStartCheck.checked);
    form->OnCancel();
    form->Open(7, false);
    form->UserSetsRandomStart(true);
    form->OnGameNumberLabelClick(); // gameNumberField already holds "7"
    EXPECT_TRUE(form->randomStartCheck.checked);
}

// A stored interval of 200 shows as 500 on the bar, and OK then sends and stores 500. OK loads the
// changed file names to check them, then sends the timer, removal and clock to the host and
// reloads the sheet and end picture. It updates the level label only because a rating was chosen,
// and re-enables the main window last.
TEST_F(SettingsDialogTest, OkStoresTheSettingsSetsTheTimerReloadsAndUpdates) {
    world.settings.WriteInteger("Mode", "Interval", 200);
    host.interval = 200; // taken from the settings at start-up
    form->Open(99, false);
    EXPECT_EQ(form->speedBar.position, 500);
    host.tileSheets.insert("tiles.bmp");
    host.pictures.insert("the end.bmp");
    form->UserSetsTileFile("tiles.bmp");
    form->UserSetsEndFile("the end.bmp");
    form->UserSetsRandomStart(true);
    form->UserSetsKeepAssist(true);
    EXPECT_FALSE(form->quickRemovalCheck.checked); // off unless set
    form->UserSetsQuickRemoval(true);
    EXPECT_TRUE(form->showClockCheck.checked); // both on unless the settings say otherwise
    EXPECT_TRUE(form->resumeCheck.checked);
    form->UserSetsShowClock(false);
    form->UserSetsResume(false);
    form->UserChoosesRating(3);
    host.calls.clear();
    form->OnOk();
    // New names are checked before they are stored.
    EXPECT_EQ(host.calls, (Calls{"LoadTilePreview tiles.bmp", "LoadPicture the end.bmp", "SetTimerInterval 500",
                                 "SetQuickRemoval 1", "ShowClock 0", "LoadTileSheet", "LoadEndPicture", "UpdateLevelLabel",
                                 "EnableMainWindow"}));
    // Each option is stored under Mode: keep-assist goes to HelpReset and the speed to Interval.
    EXPECT_TRUE(world.settings.ReadBool("Mode", "QuickRemove", false));
    EXPECT_FALSE(world.settings.ReadBool("Mode", "ClockOn", true));
    EXPECT_FALSE(world.settings.ReadBool("Mode", "ResumeOn", true));
    EXPECT_EQ(world.settings.ReadString("Mode", "PaiImage", ""), "tiles.bmp");
    EXPECT_EQ(world.settings.ReadString("Mode", "EndImage", ""), "the end.bmp");
    EXPECT_TRUE(world.settings.ReadBool("Mode", "RndOn", false));
    EXPECT_TRUE(world.settings.ReadBool("Mode", "HelpReset", false));
    EXPECT_EQ(world.settings.ReadInteger("Mode", "Interval", 0), 500);
    EXPECT_EQ(world.catalogue->LevelOf(99), 3);
    // Closing by OK hides the window and puts the label back in place of the edit field.
    EXPECT_FALSE(form->window.shown);
    EXPECT_FALSE(form->gameNumberField.visible);
    EXPECT_TRUE(form->gameNumberLabel.visible);
    // The next opening shows what was stored.
    host.tileSheets.insert("tiles.bmp");
    host.pictures.insert("the end.bmp");
    form->Open(99, false);
    EXPECT_TRUE(form->quickRemovalCheck.checked);
}

// Without a chosen rating, OK skips UpdateLevelLabel and leaves level.bin unwritten. The unchanged
// file names are not loaded for checking.
TEST_F(SettingsDialogTest, OkWithoutARatingDoesNotWriteTheCatalogue) {
    form->Open(99, false);
    form->UserSetsSpeed(2600);
    const ino_t inode = InodeOf(world.dir / "level.bin");
    host.calls.clear();
    form->OnOk();
    EXPECT_EQ(host.calls,
              (Calls{"SetTimerInterval 2600", "SetQuickRemoval 0", "ShowClock 1", "LoadTileSheet", "LoadEndPicture", "EnableMainWindow"}));
    EXPECT_EQ(InodeOf(world.dir / "level.bin"), inode);
    // A speed above the bar's top is held at 3000.
    form->UserSetsSpeed(9000);
    EXPECT_EQ(form->speedBar.position, 3000);
}

// The settings are written before any host call. A read-only settings file makes OnOk throw
// SettingsWriteError with no call made and the dialog still shown.
TEST_F(SettingsDialogTest, AnUnwritableSettingsFileStopsOk) {
    world.settings.WriteString("Mode", "PaiImage", "Pai.bmp");
    ::chmod(world.settings.Path().c_str(), 0444);
    form->Open(99, false);
    host.calls.clear();
    EXPECT_THROW(form->OnOk(), SettingsWriteError);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(form->window.shown);
}

// Opened at the end of a game, the dialog loads both pictures before disabling the main window.
// Closing by OK or by Cancel re-enables it and then asks the host for the next game. An ordinary
// opening ends either way with EnableMainWindow.
TEST_F(SettingsDialogTest, EndOfGameUseDealsTheNextGameOnClosing) {
    world.Rate({{8, 1}});
    for (bool ok : {true, false}) {
        host.calls.clear();
        form->Open(8, true);
        EXPECT_EQ(host.calls, (Calls{"LoadTilePreview Pai.bmp", "LoadPicture End.bmp", "DisableMainWindow"}));
        EXPECT_TRUE(form->endOfGameUse);
        host.calls.clear();
        ok ? form->OnOk() : form->OnCancel();
        EXPECT_EQ(host.calls.back(), "NextGame");
        EXPECT_EQ(host.calls[host.calls.size() - 2], "EnableMainWindow");
    }
    for (bool ok : {true, false}) {
        form->Open(8, false);
        host.calls.clear();
        ok ? form->OnOk() : form->OnCancel();
        EXPECT_EQ(host.calls.back(), "EnableMainWindow");
    }
}

// Preparing for end-of-game use stops at an end picture that cannot be loaded and throws
// HandlerError naming the file. The end file field is already filled, but the options and the
// speed are not. Random start stays as set before and ignores RndOn, and the bar keeps 1000 rather
// than the host's 2000. The pictures load before the main window would be disabled, so it is never
// disabled.
TEST_F(SettingsDialogTest, AnEndPictureThatDoesNotLoadEndsThePreparation) {
    world.settings.WriteBool("Mode", "RndOn", true);
    world.settings.WriteString("Mode", "EndImage", "gone.bmp");
    host.interval = 2000;
    form->UserSetsRandomStart(false);
    try {
        form->Open(8, true);
        FAIL() << "no report";
    } catch (const HandlerError& e) {
        EXPECT_EQ(std::string(e.what()), "ファイル gone.bmp は開けません");
    }
    // The options and the speed were not filled; the main window stays enabled.
    EXPECT_FALSE(form->randomStartCheck.checked);
    EXPECT_EQ(form->speedBar.position, 1000);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "DisableMainWindow"), 0);
    EXPECT_EQ(form->endFileField.text, "gone.bmp");
}

// With no answer set, the file dialog counts as cancelled and nothing else happens. The request is
// an open dialog in the application directory, preset to the current tile file.
TEST_F(SettingsDialogTest, BrowsingForTheTileSheet) {
    world.Rate({{5, 0}});
    form->Open(5, false);
    host.calls.clear();
    form->OnBrowseTiles(); // cancelled
    EXPECT_EQ(host.calls, Calls{"FileDialog"});
    const FileDialogRequest& r = host.fileDialogs.back();
    EXPECT_EQ(r.kind, FileDialogKind::Open);
    EXPECT_EQ(r.title, "牌の画像入力");
    EXPECT_EQ(r.filter, "BMPファイル|*.bmp|全てのファイル|*.*");
    EXPECT_EQ(r.initialDir, world.catalogue->AppDir());
    EXPECT_EQ(r.fileName, "Pai.bmp");

    // A chosen file that fails to load is reported and leaves both the field and the preview as
    // they were.
    host.fileDialogAnswer = "/pics/broken.bmp";
    host.calls.clear();
    form->OnBrowseTiles();
    EXPECT_EQ(host.calls, (Calls{"FileDialog", "LoadTilePreview /pics/broken.bmp",
                                 "MessageBox Error: 牌のimageファイルが開けません"}));
    EXPECT_EQ(form->tileFileField.text, "Pai.bmp");
    EXPECT_EQ(form->tilePreview.picture, Picture(35, 50, 7));

    // A loadable choice updates field and preview, but the setting is written only by OK.
    host.fileDialogAnswer = "/pics/new.bmp";
    host.tileSheets.insert("/pics/new.bmp");
    form->OnBrowseTiles();
    EXPECT_EQ(form->tileFileField.text, "/pics/new.bmp");
    EXPECT_EQ(form->tilePreview.picture, Picture(35, 50, 13));
    EXPECT_EQ(world.settings.ReadString("Mode", "PaiImage", "unset"), "unset"); // only OK stores it
}

// Typing a name only sets the field, and browsing offers the typed name. As for tiles, a failed
// load keeps field and preview, while a good one updates both.
TEST_F(SettingsDialogTest, BrowsingForTheEndPicture) {
    form->Open(5, false);
    form->UserSetsEndFile("typed.bmp"); // typing changes no preview
    EXPECT_EQ(form->endPreview.picture, FakeForm6Host::PictureOf("End.bmp"));

    host.fileDialogAnswer = "/pics/bad.bmp";
    host.calls.clear();
    form->OnBrowseEnd();
    EXPECT_EQ(host.fileDialogs.back().title, "終了画像入力");
    EXPECT_EQ(host.fileDialogs.back().fileName, "typed.bmp");
    EXPECT_EQ(host.calls, (Calls{"FileDialog", "LoadPicture /pics/bad.bmp",
                                 "MessageBox Error: 終了画像ファイルが開けません"}));
    EXPECT_EQ(form->endFileField.text, "typed.bmp");
    EXPECT_EQ(form->endPreview.picture, FakeForm6Host::PictureOf("End.bmp"));

    host.fileDialogAnswer = "/pics/fine.bmp";
    host.pictures.insert("/pics/fine.bmp");
    form->OnBrowseEnd();
    EXPECT_EQ(form->endFileField.text, "/pics/fine.bmp");
    EXPECT_EQ(form->endPreview.picture, FakeForm6Host::PictureOf("/pics/fine.bmp"));
}

TEST_F(SettingsDialogTest, TheSolverOptionsAreReadAndStoredWithTheOthers) {
    // This host also records OptionsChanged, so its place among OK's calls can be checked.
    struct Host : FakeForm6Host {
        void OptionsChanged() override { calls.push_back("OptionsChanged"); }
    } host6;
    form = std::make_unique<SettingsDialog>(world.settings, *world.catalogue, host6);
    // A first start: only winnable deals off, the verdict shown.
    form->Open(1, false);
    EXPECT_FALSE(form->winnableOnlyCheck.checked);
    EXPECT_TRUE(form->showVerdictCheck.checked);
    form->UserSetsWinnableOnly(true);
    form->UserSetsShowVerdict(false);
    host6.calls.clear();
    form->OnOk();
    // OK reports the changed solver options after the clock and before the pictures are reloaded.
    EXPECT_EQ(host6.calls, (Calls{"SetTimerInterval 1000", "SetQuickRemoval 0", "ShowClock 1", "OptionsChanged", "LoadTileSheet", "LoadEndPicture",
                                  "EnableMainWindow"}));
    EXPECT_TRUE(world.settings.ReadBool("Mode", "WinnableOnly", false));
    EXPECT_FALSE(world.settings.ReadBool("Mode", "ShowVerdict", true));
    // The stored options come back on the next opening.
    form->Open(1, false);
    EXPECT_TRUE(form->winnableOnlyCheck.checked);
    EXPECT_FALSE(form->showVerdictCheck.checked);
    // Cancel stores nothing.
    form->UserSetsWinnableOnly(false);
    form->OnCancel();
    EXPECT_TRUE(world.settings.ReadBool("Mode", "WinnableOnly", false));
}
