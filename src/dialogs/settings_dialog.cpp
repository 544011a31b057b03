// The settings dialog. A rating is stored at once by the update button; the
// options and picture names only by OK. Each opening, and each change of the
// typed game number, fills every page again.
#include "dialogs/settings_dialog.h"

#include "settings/app_settings.h"
#include "platform/handler_error.h"
#include "text/texts.h"

namespace kobanu {

namespace {

bool InCatalogue(std::int32_t g) { return g >= 0 && g <= CatalogueLastGame; }

} // namespace

SettingsDialog::SettingsDialog(SettingsFile& settings, DifficultyCatalogue& catalogue, SettingsDialogHost& host)
    : settings_(settings), catalogue_(catalogue), host_(host) {
    const StoredPlace place = ReadAppSettings(settings_).settingsPlace;
    window.place = {place.top, place.left};
}

void SettingsDialog::Open(std::int32_t n, bool endOfGame) {
    window.shown = true;
    if (!endOfGame) {
        host_.DisableMainWindow();
        PrepareSettings(n, false);
        return;
    }
    PrepareSettings(n, true);
    host_.DisableMainWindow();
}

int SettingsDialog::CheckedLevel() const {
    for (int level = 0; level < int(ratingButtons.size()); ++level)
        if (ratingButtons[std::size_t(level)].checked) return level;
    return -1;
}

void SettingsDialog::CheckRating(int level) {
    for (int i = 0; i < int(ratingButtons.size()); ++i) ratingButtons[std::size_t(i)].checked = i == level;
}

void SettingsDialog::SetGameNumberText(const std::string& text) {
    if (gameNumberField.text == text) return;
    gameNumberField.text = text;
    OnGameNumberChange();
}

void SettingsDialog::PrepareSettings(std::int32_t n, bool endOfGame) {
    endOfGameUse = endOfGame;
    gameNumberLabel.text = std::to_string(n);
    const std::int32_t g = LenientInteger(gameNumberLabel.text);
    if (!InCatalogue(g)) {
        // Every page keeps what it showed; gameNumberLabel holds the refused number.
        host_.MessageBox(Say(Text::NumberOutOfRange), "Error");
        return;
    }
    CheckRating(catalogue_.LevelOf(g)); // an unrated game (or any other level) checks none
    activePage = SettingsPage::Rating;
    const AppSettings stored = ReadAppSettings(settings_);
    tileFileField.text = stored.tileSheet;
    endFileField.text = stored.endPicture;
    PreviewTiles(tileFileField.text);
    tilePreview.picture = preview; // the previous preview when the load failed
    // Not guarded: a failure is the standard error report and ends the
    // preparation here, before the options and the speed.
    Picture end;
    if (!host_.LoadPicture(endFileField.text, end)) throw HandlerError(Say(Text::FileCannotBeOpened, {endFileField.text}));
    endPreview.picture = std::move(end);
    for (const auto& [check, option] : OptionChecks) (this->*check).checked = stored.*option;
    speedBar.SetPosition(host_.TimerInterval());
    languageCombo.Select(stored.language);
}

void SettingsDialog::OnGameNumberLabelClick() {
    SetGameNumberText(gameNumberLabel.text);
    gameNumberField.visible = true;
    gameNumberLabel.visible = false;
}

void SettingsDialog::OnGameNumberChange() { PrepareSettings(StrictInteger(gameNumberField.text), endOfGameUse); }

void SettingsDialog::OnUpdateRating() {
    const int level = CheckedLevel();
    if (level < 0) return;
    const std::int32_t g = StrictInteger(gameNumberLabel.text);
    // gameNumberLabel can hold a number that PrepareSettings refused; it must not
    // reach the table.
    if (!InCatalogue(g)) {
        host_.MessageBox(Say(Text::NumberOutOfRange), "Error");
        return;
    }
    catalogue_.RateGame(g, std::int16_t(level));
    host_.UpdateLevelLabel();
    if (!catalogue_.SaveCatalogue()) host_.MessageBox(Say(Text::CatalogueUpdateFailed), "Error");
}

bool SettingsDialog::PreviewTiles(const std::string& name) {
    std::string why;
    if (host_.LoadTilePreview(name, preview, why)) return true;
    host_.MessageBox(WithReason(Say(Text::TileSheetCannotOpen), why), "Error");
    return false;
}

void SettingsDialog::OnOk() {
    // A picture its loader would refuse is not stored: the next start would
    // meet it again. The field goes back to the name stored, whose picture
    // stays in use.
    AppSettings stored = ReadAppSettings(settings_);
    const std::string storedTiles = stored.tileSheet;
    if (tileFileField.text != storedTiles) {
        Picture probe = preview;
        std::string why;
        if (!host_.LoadTilePreview(tileFileField.text, probe, why)) {
            host_.MessageBox(WithReason(Say(Text::TileSheetCannotOpen), why), "Error");
            tileFileField.text = storedTiles;
        }
    }
    const std::string storedEnd = stored.endPicture;
    if (endFileField.text != storedEnd) {
        Picture probe;
        if (!host_.LoadPicture(endFileField.text, probe)) {
            host_.MessageBox(Say(Text::EndPictureCannotOpen), "Error");
            endFileField.text = storedEnd;
        }
    }
    stored.tileSheet = tileFileField.text;
    stored.endPicture = endFileField.text;
    for (const auto& [check, option] : OptionChecks) stored.*option = (this->*check).checked;
    stored.playbackInterval = speedBar.position;
    if (languageCombo.selected >= 0) stored.language = languageCombo.selected;
    WriteAppSettings(settings_, stored, SettingsGroup::Options);
    host_.SetTimerInterval(speedBar.position);
    host_.SetQuickRemoval(quickRemovalCheck.checked);
    host_.ShowClock(showClockCheck.checked);
    host_.OptionsChanged();
    host_.LoadTileSheet();
    host_.LoadEndPicture();
    OnUpdateRating();
    OnCancel();
}

void SettingsDialog::OnCancel() {
    gameNumberField.visible = false;
    gameNumberLabel.visible = true;
    window.shown = false;
    host_.EnableMainWindow();
    if (endOfGameUse) host_.NextGame();
}

FileDialogRequest SettingsDialog::BrowseRequest(const std::string& fileName, const char* title) const {
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.title = title;
    request.filter = TextOf(Text::PictureFileFilter);
    request.initialDir = catalogue_.AppDir();
    request.fileName = fileName;
    return request;
}

void SettingsDialog::OnBrowseTiles() {
    const std::optional<std::string> chosen = host_.FileDialog(BrowseRequest(tileFileField.text, TextOf(Text::ChooseTileSheet)));
    if (!chosen) return;
    const std::string previous = tileFileField.text;
    tileFileField.text = *chosen;
    if (PreviewTiles(tileFileField.text)) tilePreview.picture = preview;
    else tileFileField.text = previous;
}

void SettingsDialog::OnBrowseEnd() {
    const std::optional<std::string> chosen = host_.FileDialog(BrowseRequest(endFileField.text, TextOf(Text::ChooseEndPicture)));
    if (!chosen) return;
    const std::string previous = endFileField.text;
    endFileField.text = *chosen;
    Picture end;
    if (host_.LoadPicture(endFileField.text, end)) {
        endPreview.picture = std::move(end);
    } else {
        host_.MessageBox(Say(Text::EndPictureCannotOpen), "Error");
        endFileField.text = previous;
    }
}

void SettingsDialog::UserSetsGameNumberText(const std::string& text) {
    // Erasing the number to type another is no error: the dialog follows the
    // field again once it holds a number.
    if (IsUnfinishedNumber(text)) {
        gameNumberField.text = text;
        return;
    }
    SetGameNumberText(text);
}

void SettingsDialog::UserChoosesRating(int level) {
    if (level >= 0 && level < int(ratingButtons.size())) CheckRating(level);
}

} // namespace kobanu
