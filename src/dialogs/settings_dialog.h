#pragma once
// SettingsDialog: the settings dialog. Four pages: the rating of one game (saved at
// once by the update button), four options and the playback speed, the tile
// sheet file and the end picture file (these three only on OK).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "dialogs/dialog_controls.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "settings/app_settings.h"
#include "settings/settings_file.h"
#include "text/texts.h"

namespace kobanu {

// What the dialog needs of the main window and the platform.
struct SettingsDialogHost {
    virtual ~SettingsDialogHost() = default;
    virtual void UpdateLevelLabel() = 0;
    virtual void NextGame() = 0;
    // Both read their file names from the settings file and report their own failures.
    virtual void LoadTileSheet() = 0;
    virtual void LoadEndPicture() = 0;
    // The deal's clock beside the level label shown or hidden.
    virtual void ShowClock(bool shown) = 0;
    // The playback timer's interval, milliseconds.
    virtual int TimerInterval() const = 0;
    virtual void SetTimerInterval(int ms) = 0;
    // Quick removal, switched by OK.
    virtual void SetQuickRemoval(bool on) = 0;
    virtual void EnableMainWindow() = 0;
    virtual void DisableMainWindow() = 0;
    // A modal box with an OK button.
    virtual void MessageBox(const std::string& text, const std::string& title) = 0;
    // OK stored the options: settings the window keeps in memory are read again.
    virtual void OptionsChanged() {}
    // Modal; nullopt when the player cancels.
    virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;
    // The platform's picture loader; false (out untouched) when it cannot load.
    virtual bool LoadPicture(const std::string& path, Picture& out) = 0;
    // Face 0 of a tile sheet file into the 35 x 50 preview (the renderer's
    // Renderer::LoadTilePreview); false, the preview untouched, when the file
    // cannot be opened or is no tile sheet, and why says which. The dialog
    // shows the message.
    virtual bool LoadTilePreview(const std::string& path, Picture& preview, std::string& why) = 0;
};

// The pages in their order on the page control.
enum class SettingsPage { Rating, Options, TileImage, EndImage };

class SettingsDialog {
public:
    // Creation at program start: hidden, the place from section "Form6" of the settings.
    SettingsDialog(SettingsFile& settings, DifficultyCatalogue& catalogue, SettingsDialogHost& host);
    SettingsDialog(const SettingsDialog&) = delete;
    SettingsDialog& operator=(const SettingsDialog&) = delete;

    // The openers' sequences. Ordinary use: show, disable the main window,
    // PrepareSettings(n, false). End-of-game use: show, PrepareSettings(n,
    // true), then disable the main window (skipped when preparing fails).
    void Open(std::int32_t n, bool endOfGame);

    void PrepareSettings(std::int32_t n, bool endOfGame);

    // ---- handlers (a HandlerError ends one where it was raised)
    void OnGameNumberLabelClick();
    void OnGameNumberChange();
    void OnOk(); // OK
    void OnCancel(); // Cancel, and the end of OK
    void OnBrowseTiles(); // browse for the tile sheet
    void OnUpdateRating(); // update the rating
    void OnBrowseEnd(); // browse for the end picture

    // ---- the player's input, as the Qt layer reports it
    void UserSetsGameNumberText(const std::string& text);
    void UserChoosesRating(int level); // 0..4: the five rating buttons, easiest first
    void UserSetsKeepAssist(bool checked) { keepAssistCheck.checked = checked; }
    void UserSetsRandomStart(bool checked) { randomStartCheck.checked = checked; }
    void UserSetsQuickRemoval(bool checked) { quickRemovalCheck.checked = checked; }
    void UserSetsShowClock(bool checked) { showClockCheck.checked = checked; }
    void UserSetsResume(bool checked) { resumeCheck.checked = checked; }
    void UserSetsWinnableOnly(bool checked) { winnableOnlyCheck.checked = checked; }
    void UserSetsShowVerdict(bool checked) { showVerdictCheck.checked = checked; }
    void UserChoosesLanguage(int index) { languageCombo.Select(index); } // LanguageSetting's order
    void UserSetsSpeed(int position) { speedBar.SetPosition(position); }
    void UserSetsTileFile(const std::string& text) { tileFileField.text = text; }
    void UserSetsEndFile(const std::string& text) { endFileField.text = text; }
    void UserSelectsPage(SettingsPage page) { activePage = page; }

    // ---- observable state
    DialogWindowState window{Say(Text::SettingsTitle), false, {}};
    SettingsPage activePage = SettingsPage::Rating;
    // ratingPage "難易度"
    LabelState gameNumberLabel{"Label2", true};
    EditState gameNumberField{"Edit1", false};
    std::array<RadioButtonState, 5> ratingButtons{{{Say(Text::LevelEasy)},
                                                   {Say(Text::LevelMedium)},
                                                   {Say(Text::LevelHard)},
                                                   {Say(Text::LevelVeryHard)},
                                                   {Say(Text::LevelImpossible)}}};
    // optionsPage "設定"
    CheckBoxState randomStartCheck{Say(Text::RandomStartCheck)};
    CheckBoxState keepAssistCheck{Say(Text::KeepAssistCheck)};
    CheckBoxState quickRemovalCheck{Say(Text::QuickRemovalCheck)};
    CheckBoxState showClockCheck{Say(Text::ShowClockCheck)};
    CheckBoxState resumeCheck{Say(Text::ResumeCheck)};
    CheckBoxState winnableOnlyCheck{Say(Text::WinnableOnlyCheck)};
    CheckBoxState showVerdictCheck{Say(Text::ShowVerdictCheck)};
    // Each option's check box and the setting it shows.
    static constexpr std::pair<CheckBoxState SettingsDialog::*, bool AppSettings::*> OptionChecks[] = {
        {&SettingsDialog::randomStartCheck, &AppSettings::randomStart},
        {&SettingsDialog::keepAssistCheck, &AppSettings::keepAssist},
        {&SettingsDialog::quickRemovalCheck, &AppSettings::quickRemoval},
        {&SettingsDialog::showClockCheck, &AppSettings::showClock},
        {&SettingsDialog::resumeCheck, &AppSettings::resumeOn},
        {&SettingsDialog::winnableOnlyCheck, &AppSettings::winnableOnly},
        {&SettingsDialog::showVerdictCheck, &AppSettings::showVerdict},
    };
    TrackBarState speedBar{500, 3000, 1000};
    // The language of the game, stored by OK and taken at the next start.
    LabelState languageCaption{Say(Text::LanguageCaption), true};
    ComboBoxState languageCombo{
        {Say(Text::LanguageAutomatic), Say(Text::LanguageJapanese), Say(Text::LanguageEnglish)}, 0, "", true};
    LabelState languageNote{Say(Text::LanguageNote), true};
    // tileImagePage "牌の画像"
    EditState tileFileField{"Edit2"};
    ImageState tilePreview;
    // endImagePage "終了画像"
    EditState endFileField{"Edit2"};
    ImageState endPreview;

    bool endOfGameUse = false;
    // Face 0 of the last tile sheet previewed; tilePreview shows a copy.
    Picture preview{35, 50};

    // The checked rating button's level, -1 when none.
    int CheckedLevel() const;

private:
    SettingsFile& settings_;
    DifficultyCatalogue& catalogue_;
    SettingsDialogHost& host_;

    void SetGameNumberText(const std::string& text);
    void CheckRating(int level); // -1 unchecks all five
    FileDialogRequest BrowseRequest(const std::string& fileName, const char* title) const;
    // Loads the preview, or shows why the file is refused; false then.
    bool PreviewTiles(const std::string& name);
};

} // namespace kobanu
