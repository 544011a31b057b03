// The game selection dialog. The order of the steps matters: the text of
// Edit1 drives NormaliseNumber through its change event, and the check box
// drives Check1Click, exactly when they really change.
#include "catalogue/form5.h"

#include <algorithm>

namespace kobanu {

TForm5::TForm5(SettingsFile& settings, const DifficultyCatalogue& catalogue, Form5Host& host)
    : settings_(settings), catalogue_(catalogue), host_(host) {
    window.place.top = settings_.ReadInteger("Form5", "Top", 256);
    window.place.left = settings_.ReadInteger("Form5", "Left", 367);
}

void TForm5::Open(std::int32_t n) {
    window.shown = true;
    PrepareSelection(n);
    host_.DisableMainWindow();
}

// Returns early on equal text, so Edit1Change, and through it NormaliseNumber, runs only on a real
// change. This also ends the recursion: NormaliseNumber writes back the canonical number, and the
// nested call finds the text already equal.
void TForm5::SetEdit1Text(const std::string& text) {
    if (Edit1.text == text) return;
    Edit1.text = text;
    Edit1Change();
}

// The same guard for the check box: Check1Click runs only when the state really flips.
void TForm5::SetCheck1(bool checked) {
    if (Check1.checked == checked) return;
    Check1.checked = checked;
    Check1Click();
}

void TForm5::SelectLevelOf(std::int32_t g) {
    const int level = catalogue_.LevelOf(g); // unrated outside 0..32000
    if (level < 0) Combo1.Select(0);
    else if (level <= 3) Combo1.Select(level);
    else if (level == 4) Combo1.Select(1);
    else Combo1.Select(-1);
}

std::string TForm5::LevelNameOfEdit1() const {
    return DifficultyCatalogue::LevelName(catalogue_.LevelOf(LenientInteger(Edit1.text)));
}

void TForm5::PrepareSelection(std::int32_t n) {
    // With the maximum at 32000 first, the game after 32000 shows as 32000.
    UpDown1.max = 32000;
    UpDown1.SetPosition(n);
    // Raised again so that a step up from 32000 can reach 32001, which UpDown1Click then wraps to
    // 1.
    UpDown1.max = 32001;
    SetEdit1Text(std::to_string(UpDown1.position));
    // Check1Click runs here only when the stored mode differs from the box. The two lines after
    // set the visibility either way.
    SetCheck1(settings_.ReadBool("Mode", "ByLevel", false));
    Label2.visible = !Check1.checked;
    Combo1.visible = Check1.checked;
    std::int32_t g = LenientInteger(Edit1.text);
    if (g == -1) g = 0;
    Label2.text = DifficultyCatalogue::LevelName(catalogue_.LevelOf(g));
    SelectLevelOf(g);
    // The n passed in, not the clamped position, is what the next arrow step is compared against.
    LastPosition = n;
}

void TForm5::NormaliseNumber() {
    UpDown1.SetPosition(StrictInteger(Edit1.text));
    // Wrapping: 32001 becomes 1, and 0 or less becomes 32000.
    if (UpDown1.position <= 0) UpDown1.position = 32000;
    else if (UpDown1.position > 32000) UpDown1.position = 1;
    SetEdit1Text(std::to_string(UpDown1.position));
    Label2.text = LevelNameOfEdit1();
    LastPosition = UpDown1.position;
}

void TForm5::UpDown1Click() {
    // Compared before wrapping, so a step from 32000 to 32001 counts as forward even though the
    // game shown becomes 1.
    const bool forward = UpDown1.position > LastPosition;
    if (UpDown1.position <= 0) UpDown1.position = 32000;
    else if (UpDown1.position > 32000) UpDown1.position = 1;
    if (Check1.checked) {
        // The search starts from the game shown, not from the arrow's position.
        const std::int32_t s = StrictInteger(Edit1.text);
        const std::int32_t r = catalogue_.FindGameOfLevel(s, forward, Combo1.selected);
        Label3.visible = r == 0;
        // The text change runs NormaliseNumber, which moves UpDown1 to the game found.
        // LastPosition below then takes that game. With no match, Label3 shows and the game stays
        // s.
        SetEdit1Text(std::to_string(r != 0 ? r : s));
    } else {
        SetEdit1Text(std::to_string(UpDown1.position));
    }
    Label2.text = LevelNameOfEdit1();
    LastPosition = UpDown1.position;
}

void TForm5::Check1Click() {
    std::int32_t g = LenientInteger(Edit1.text);
    if (g == -1) g = 0;
    SelectLevelOf(g);
    if (Check1.checked) {
        Label2.visible = false;
        Combo1.visible = true;
        // Read-only in level mode, so UserSetsEdit1Text ignores typing; only the arrows and the
        // list change the game.
        Edit1.readOnly = true;
    } else {
        Label2.visible = true;
        Combo1.visible = false;
        Edit1.readOnly = false;
        Label2.text = LevelNameOfEdit1();
    }
    Combo1Change();
}

void TForm5::Combo1Change() {
    if (!Combo1.visible) {
        Label3.visible = false;
        return;
    }
    const std::int32_t s = StrictInteger(Edit1.text);
    // When the shown game already has the chosen level nothing is searched
    // and Label3 stays as it was.
    if (catalogue_.LevelOf(s) != Combo1.selected) {
        const std::int32_t r = catalogue_.FindGameOfLevel(s, true, Combo1.selected);
        Label3.visible = r == 0;
        SetEdit1Text(std::to_string(r != 0 ? r : s));
    }
    // Called outright because the text may not have changed, yet UpDown1, Label2 and LastPosition
    // must still follow Edit1.
    NormaliseNumber();
}

void TForm5::Button1Click() {
    window.shown = false;
    host_.EnableMainWindow();
    settings_.WriteBool("Mode", "ByLevel", Check1.checked);
    // Clamped, so any number StrictInteger returns still deals a game in 1..32000.
    const std::int32_t g = std::clamp<std::int32_t>(StrictInteger(Edit1.text), 1, 32000);
    host_.StartGame(g);
}

void TForm5::Button2Click() {
    window.shown = false;
    host_.EnableMainWindow();
}

void TForm5::UserSetsEdit1Text(const std::string& text) {
    if (Edit1.readOnly) return;
    SetEdit1Text(text);
}

void TForm5::UserClicksUpDown(bool up) {
    // The step comes first and the handler after, so LastPosition still holds the earlier position
    // when UpDown1Click compares.
    UpDown1.Step(up);
    UpDown1Click();
}

void TForm5::UserSetsCheck1(bool checked) { SetCheck1(checked); }

void TForm5::UserSelectsCombo(int index) {
    Combo1.Select(index);
    Combo1Change();
}

void TForm5::UserTypesComboText(const std::string& text) {
    // Typing leaves no entry selected, whatever the text says.
    Combo1.selected = -1;
    Combo1.text = text;
    Combo1Change();
}

} // namespace kobanu
