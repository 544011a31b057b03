#pragma once
// GameSelectDialog: the game selection dialog. A game is chosen by number (typed, or
// stepped with arrows that wrap between 1 and 32000) or by difficulty, where
// the arrows jump along the catalogue's chain to the next game of a level.
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "dialogs/dialog_controls.h"
#include "settings/settings_file.h"
#include "text/texts.h"

namespace kobanu {

// The levels of another board than the classic one, which the dialog reads
// in place of the catalogue's while that board is in play.
struct BoardLevels {
    virtual ~BoardLevels() = default;
    // Whether every deal of the board is rated yet.
    virtual bool LevelsKnown() const = 0;
    // Until they are: how far their working out is, for the player.
    virtual std::string PendingText() const = 0;
    // As DifficultyCatalogue's: deal g's level (-1 unrated, ImpossibleLevel
    // for a deal that cannot be cleared), and the next deal of a level from
    // start (0 when none).
    virtual int LevelOf(std::int32_t g) const = 0;
    virtual std::int32_t FindGameOfLevel(std::int32_t start, bool forward, int wanted) const = 0;
};

// What the dialog needs of the main window.
struct GameSelectHost {
    virtual ~GameSelectHost() = default;
    // Deals game n (already limited to 1..32000).
    virtual void StartGame(std::int32_t n) = 0;
    virtual void EnableMainWindow() = 0;
    virtual void DisableMainWindow() = 0;
    // Whether game n (dealt from its own seed) can be cleared; none when
    // unknown, and for numbers outside 1..32000.
    virtual std::optional<bool> IsGameWinnable(std::int32_t n) { return std::nullopt; }
    // The levels of the board in play when it is not the classic one; null
    // on the classic board.
    virtual const BoardLevels* OtherBoardLevels() { return nullptr; }
};

class GameSelectDialog {
public:
    // Creation at program start: hidden, the place from section "Form5" of the settings.
    GameSelectDialog(SettingsFile& settings, const DifficultyCatalogue& catalogue, GameSelectHost& host);
    GameSelectDialog(const GameSelectDialog&) = delete;
    GameSelectDialog& operator=(const GameSelectDialog&) = delete;

    // The openers' sequence: show, PrepareSelection(n), disable the main
    // window. They pass GameNumber + 1.
    void Open(std::int32_t n);

    void PrepareSelection(std::int32_t n);
    void NormaliseNumber();
    // The board in play's levels have come further (or are known now): the
    // choice by level follows while the dialog is open.
    void LevelsChanged();

    // ---- handlers (a HandlerError ends one where it was raised)
    void OnGameNumberChange() { NormaliseNumber(); }
    void OnArrowClick();
    void OnByLevelClick();
    void OnLevelChange();
    void OnOk(); // OK
    void OnCancel(); // Cancel

    // ---- the player's input, as the Qt layer reports it
    void UserSetsGameNumberText(const std::string& text); // ignored while read-only
    void UserClicksUpDown(bool up);
    void UserSetsByLevel(bool checked);
    void UserSelectsCombo(int index);
    void UserTypesComboText(const std::string& text);

    // ---- observable state
    DialogWindowState window{"Game No.", false, {}};
    LabelState titleLabel{"Game No. Select :", true};
    EditState gameNumberField{"Edit1"};
    UpDownState gameNumberArrows{0, 100, 0};
    CheckBoxState byLevelCheck{Say(Text::ByLevelCheck)};
    ComboBoxState levelCombo{{Say(Text::LevelEasy), Say(Text::LevelMedium), Say(Text::LevelHard), Say(Text::LevelVeryHard)}, -1, "", false};
    LabelState levelLabel{"---", true};
    LabelState noGameLabel{Say(Text::NoGameFound), false};
    // Whether the game in the field can be cleared.
    LabelState verdictLabel{"", true};
    // The up-down position the dialog last recorded; tells an arrow step's direction.
    std::int32_t lastArrowPosition = 0;

private:
    SettingsFile& settings_;
    const DifficultyCatalogue& catalogue_;
    GameSelectHost& host_;

    // From the code, with the platform's rules: the change handler runs only
    // when the text or state really changes.
    void SetGameNumberText(const std::string& text);
    void SetByLevel(bool checked);
    // The list entry for game g: its level 0..3, "簡単" when unrated,
    // "そこそこ" for "不可能", none above that.
    void SelectLevelOf(std::int32_t g);
    std::string LevelNameOfField() const;
    // The level of game g and the next game of a level: the other board's
    // while one is in play, else the catalogue's.
    int LevelOf(std::int32_t g) const;
    std::int32_t FindGameOfLevel(std::int32_t start, bool forward, int wanted) const;
    // Another board whose levels are still being worked out: no choice by
    // level, and the check box says how far they are. Else the choice by
    // level as wanted.
    void ShowLevelsPending(bool byLevelWanted);
    void UpdateVerdictLabel();
    // AppSettings::winnableOnly: the arrows and the preset pass over the deals
    // that cannot be cleared.
    bool WinnableOnly() const;
    bool KnownLost(std::int32_t g) { return host_.IsGameWinnable(g) == false; }
    // From game g (1..32000) in the direction of the step, to the first deal
    // that can be cleared, wrapping round.
    std::int32_t SkipLost(std::int32_t g, bool forward);
};

} // namespace kobanu
