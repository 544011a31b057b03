// The game selection dialog. The order of the steps matters: the text of
// gameNumberField drives NormaliseNumber through its change event, and the check box
// drives OnByLevelClick, exactly when they really change.
#include "dialogs/game_select_dialog.h"

#include <algorithm>

#include "settings/app_settings.h"
#include "text/texts.h"

namespace kobanu {

GameSelectDialog::GameSelectDialog(SettingsFile& settings, const DifficultyCatalogue& catalogue, GameSelectHost& host)
    : settings_(settings), catalogue_(catalogue), host_(host) {
    const StoredPlace place = ReadAppSettings(settings_).gameSelectPlace;
    window.place = {place.top, place.left};
}

void GameSelectDialog::Open(std::int32_t n) {
    window.shown = true;
    if (WinnableOnly() && n >= 1 && n <= 32000) n = SkipLost(n, true);
    PrepareSelection(n);
    host_.DisableMainWindow();
}

void GameSelectDialog::SetGameNumberText(const std::string& text) {
    if (gameNumberField.text == text) return;
    gameNumberField.text = text;
    OnGameNumberChange();
}

void GameSelectDialog::SetByLevel(bool checked) {
    if (byLevelCheck.checked == checked) return;
    byLevelCheck.checked = checked;
    OnByLevelClick();
}

int GameSelectDialog::LevelOf(std::int32_t g) const {
    if (const BoardLevels* levels = host_.OtherBoardLevels()) return levels->LevelOf(g);
    return catalogue_.LevelOf(g);
}

std::int32_t GameSelectDialog::FindGameOfLevel(std::int32_t start, bool forward, int wanted) const {
    if (const BoardLevels* levels = host_.OtherBoardLevels()) return levels->FindGameOfLevel(start, forward, wanted);
    return catalogue_.FindGameOfLevel(start, forward, wanted);
}

void GameSelectDialog::ShowLevelsPending(bool byLevelWanted) {
    const BoardLevels* levels = host_.OtherBoardLevels();
    const bool pending = levels && !levels->LevelsKnown();
    byLevelCheck.enabled = !pending;
    byLevelCheck.caption = pending ? levels->PendingText() : Say(Text::ByLevelCheck);
    // The player's choice stays in the settings for when the levels are known.
    SetByLevel(byLevelWanted && !pending);
}

void GameSelectDialog::LevelsChanged() {
    if (!window.shown) return;
    const bool wasPending = !byLevelCheck.enabled;
    ShowLevelsPending(wasPending ? ReadAppSettings(settings_).byLevel : byLevelCheck.checked);
}

void GameSelectDialog::SelectLevelOf(std::int32_t g) {
    const int level = LevelOf(g); // unrated outside 0..32000
    if (level < 0) levelCombo.Select(0);
    else if (level <= 3) levelCombo.Select(level);
    else if (level == 4) levelCombo.Select(1);
    else levelCombo.Select(-1);
}

std::string GameSelectDialog::LevelNameOfField() const {
    return DifficultyCatalogue::LevelName(LevelOf(LenientInteger(gameNumberField.text)));
}

void GameSelectDialog::PrepareSelection(std::int32_t n) {
    // With the maximum at 32000 first, the game after 32000 shows as 32000.
    gameNumberArrows.max = 32000;
    gameNumberArrows.SetPosition(n);
    gameNumberArrows.max = 32001;
    SetGameNumberText(std::to_string(gameNumberArrows.position));
    ShowLevelsPending(ReadAppSettings(settings_).byLevel);
    levelLabel.visible = !byLevelCheck.checked;
    levelCombo.visible = byLevelCheck.checked;
    std::int32_t g = LenientInteger(gameNumberField.text);
    if (g == -1) g = 0;
    levelLabel.text = DifficultyCatalogue::LevelName(LevelOf(g));
    SelectLevelOf(g);
    lastArrowPosition = n;
    UpdateVerdictLabel();
}

bool GameSelectDialog::WinnableOnly() const { return ReadAppSettings(settings_).winnableOnly; }

std::int32_t GameSelectDialog::SkipLost(std::int32_t g, bool forward) {
    for (int i = 0; i < 32000 && KnownLost(g); ++i) g = forward ? g % 32000 + 1 : (g <= 1 ? 32000 : g - 1);
    return g;
}

void GameSelectDialog::UpdateVerdictLabel() {
    const std::optional<bool> winnable = host_.IsGameWinnable(LenientInteger(gameNumberField.text));
    verdictLabel.text = !winnable ? "" : *winnable ? Say(Text::Winnable) : Say(Text::NotWinnable);
}

void GameSelectDialog::NormaliseNumber() {
    gameNumberArrows.SetPosition(StrictInteger(gameNumberField.text));
    if (gameNumberArrows.position <= 0) gameNumberArrows.position = 32000;
    else if (gameNumberArrows.position > 32000) gameNumberArrows.position = 1;
    SetGameNumberText(std::to_string(gameNumberArrows.position));
    levelLabel.text = LevelNameOfField();
    lastArrowPosition = gameNumberArrows.position;
    UpdateVerdictLabel();
}

void GameSelectDialog::OnArrowClick() {
    const bool forward = gameNumberArrows.position > lastArrowPosition;
    if (gameNumberArrows.position <= 0) gameNumberArrows.position = 32000;
    else if (gameNumberArrows.position > 32000) gameNumberArrows.position = 1;
    if (byLevelCheck.checked) {
        // The search starts from the game shown, not from the arrow's position.
        const std::int32_t s = StrictInteger(gameNumberField.text);
        std::int32_t r = FindGameOfLevel(s, forward, levelCombo.selected);
        if (WinnableOnly()) {
            // Along the chain of the level, past the rated deals that cannot be cleared.
            for (int i = 0; r != 0 && KnownLost(r) && i < 32000; ++i) {
                const std::int32_t next = FindGameOfLevel(r, forward, levelCombo.selected);
                r = next == r ? 0 : next;
            }
            if (r != 0 && KnownLost(r)) r = 0;
        }
        noGameLabel.visible = r == 0;
        SetGameNumberText(std::to_string(r != 0 ? r : s));
    } else {
        if (WinnableOnly()) gameNumberArrows.position = SkipLost(gameNumberArrows.position, forward);
        SetGameNumberText(std::to_string(gameNumberArrows.position));
    }
    levelLabel.text = LevelNameOfField();
    lastArrowPosition = gameNumberArrows.position;
}

void GameSelectDialog::OnByLevelClick() {
    std::int32_t g = LenientInteger(gameNumberField.text);
    if (g == -1) g = 0;
    SelectLevelOf(g);
    if (byLevelCheck.checked) {
        levelLabel.visible = false;
        levelCombo.visible = true;
        gameNumberField.readOnly = true;
    } else {
        levelLabel.visible = true;
        levelCombo.visible = false;
        gameNumberField.readOnly = false;
        levelLabel.text = LevelNameOfField();
    }
    OnLevelChange();
}

void GameSelectDialog::OnLevelChange() {
    if (!levelCombo.visible) {
        noGameLabel.visible = false;
        return;
    }
    const std::int32_t s = StrictInteger(gameNumberField.text);
    // When the shown game already has the chosen level nothing is searched
    // and noGameLabel stays as it was.
    if (LevelOf(s) != levelCombo.selected) {
        const std::int32_t r = FindGameOfLevel(s, true, levelCombo.selected);
        noGameLabel.visible = r == 0;
        SetGameNumberText(std::to_string(r != 0 ? r : s));
    }
    NormaliseNumber();
}

void GameSelectDialog::OnOk() {
    window.shown = false;
    host_.EnableMainWindow();
    // While another board's levels are worked out the check box is not the
    // player's to change: the stored choice stays.
    if (byLevelCheck.enabled) {
        AppSettings stored = ReadAppSettings(settings_);
        stored.byLevel = byLevelCheck.checked;
        WriteAppSettings(settings_, stored, SettingsGroup::ByLevel);
    }
    const std::int32_t g = std::clamp<std::int32_t>(StrictInteger(gameNumberField.text), 1, 32000);
    host_.StartGame(g);
}

void GameSelectDialog::OnCancel() {
    window.shown = false;
    host_.EnableMainWindow();
}

void GameSelectDialog::UserSetsGameNumberText(const std::string& text) {
    if (gameNumberField.readOnly) return;
    // Erasing the number to type another is no error: nothing follows the
    // field until it holds a number again.
    if (IsUnfinishedNumber(text)) {
        gameNumberField.text = text;
        return;
    }
    SetGameNumberText(text);
}

void GameSelectDialog::UserClicksUpDown(bool up) {
    gameNumberArrows.Step(up);
    OnArrowClick();
}

void GameSelectDialog::UserSetsByLevel(bool checked) { SetByLevel(checked); }

void GameSelectDialog::UserSelectsCombo(int index) {
    levelCombo.Select(index);
    OnLevelChange();
}

void GameSelectDialog::UserTypesComboText(const std::string& text) {
    // Typing leaves no entry selected, whatever the text says.
    levelCombo.selected = -1;
    levelCombo.text = text;
    OnLevelChange();
}

} // namespace kobanu
