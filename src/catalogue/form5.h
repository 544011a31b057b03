#pragma once
// TForm5: the game selection dialog. A game is chosen by number (typed, or
// stepped with arrows that wrap between 1 and 32000) or by difficulty, where
// the arrows jump along the catalogue's chain to the next game of a level.
#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/form_controls.h"
#include "shell/settings_file.h"

namespace kobanu {

// What the dialog needs of the main window.
struct Form5Host {
    virtual ~Form5Host() = default;
    // Deals game n (already limited to 1..32000).
    virtual void StartGame(std::int32_t n) = 0;
    virtual void EnableMainWindow() = 0;
    virtual void DisableMainWindow() = 0;
};

class TForm5 {
public:
    // Creation at program start: hidden, the place from section Form5.
    TForm5(SettingsFile& settings, const DifficultyCatalogue& catalogue, Form5Host& host);
    TForm5(const TForm5&) = delete;
    TForm5& operator=(const TForm5&) = delete;

    // The openers' sequence: show, PrepareSelection(n), disable the main
    // window. They pass GameNumber + 1.
    void Open(std::int32_t n);

    void PrepareSelection(std::int32_t n);
    void NormaliseNumber();

    // ---- handlers (a HandlerError ends one where it was raised)
    void Edit1Change() { NormaliseNumber(); }
    void UpDown1Click();
    void Check1Click();
    void Combo1Change();
    void Button1Click(); // OK
    void Button2Click(); // Cancel

    // ---- the player's input, as the Qt layer reports it
    void UserSetsEdit1Text(const std::string& text); // ignored while read-only
    void UserClicksUpDown(bool up);
    void UserSetsCheck1(bool checked);
    void UserSelectsCombo(int index);
    void UserTypesComboText(const std::string& text);

    // ---- observable state
    DialogWindowState window{"Game No.", false, {}};
    LabelState Label1{"Game No. Select :", true};
    EditState Edit1{"Edit1"};
    UpDownState UpDown1{0, 100, 0};
    CheckBoxState Check1{"難易度ごとに選択する"};
    ComboBoxState Combo1{{"簡単", "そこそこ", "やや難問", "超難問"}, -1, "", false};
    LabelState Label2{"---", true};
    LabelState Label3{"該当なし:", false};
    // The up-down position the dialog last recorded; tells an arrow step's direction.
    std::int32_t LastPosition = 0;

private:
    SettingsFile& settings_;
    const DifficultyCatalogue& catalogue_;
    Form5Host& host_;

    // From the code, with the platform's rules: the change handler runs only
    // when the text or state really changes.
    void SetEdit1Text(const std::string& text);
    void SetCheck1(bool checked);
    // The list entry for game g: its level 0..3, "簡単" when unrated,
    // "そこそこ" for "不可能", none above that.
    void SelectLevelOf(std::int32_t g);
    std::string LevelNameOfEdit1() const;
};

} // namespace kobanu
