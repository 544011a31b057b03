#pragma once
// The observable state of the dialogs' controls. The dialog classes decide it
// and run their handlers by the platform's change-event rules; the Qt layer
// mirrors it into real widgets and feeds the player's input back.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/window_state.h"

namespace kobanu {

struct DialogWindowState {
    std::string caption;
    bool shown = false;
    DialogPlace place; // Top/Left, read from the settings file at creation
};

struct LabelState {
    std::string text;
    bool visible = true;
};

struct EditState {
    std::string text;
    bool visible = true;
    bool enabled = true;
    bool readOnly = false;
};

struct CheckBoxState {
    std::string caption;
    bool checked = false;
    bool visible = true;
    bool enabled = true;
};

struct RadioButtonState {
    std::string caption;
    bool checked = false;
};

// A drop-down list whose text field can also be typed in.
struct ComboBoxState {
    std::vector<std::string> items;
    int selected = -1; // -1: no entry
    std::string text;
    bool visible = true;

    // From the code: runs no handler. The field shows the entry's text.
    void Select(int index) {
        selected = index >= 0 && index < int(items.size()) ? index : -1;
        text = selected >= 0 ? items[std::size_t(selected)] : std::string();
    }
};

// Up-down arrows: the position is a signed 16-bit value within the range.
struct UpDownState {
    int min = 0;
    int max = 100;
    int position = 0;

    // A value is first reduced to its low 16 bits as a signed number, then
    // clamped to the range.
    void SetPosition(std::int32_t value) {
        const int v = std::int16_t(std::uint16_t(std::uint32_t(value) & 0xFFFF));
        position = std::clamp(v, min, max);
    }
    // An arrow step moves by one and stops at the ends (no wrap).
    void Step(bool up) { position = std::clamp(position + (up ? 1 : -1), min, max); }
};

struct TrackBarState {
    int min = 0;
    int max = 10;
    int position = 0;
    void SetPosition(int value) { position = std::clamp(value, min, max); }
};

struct ImageState {
    Picture picture;
};

// A strict reading: the whole text an optional sign and decimal digits within
// 32 bits, else the standard error report (HandlerError) for the text.
std::int32_t StrictInteger(const std::string& text);
// A field that holds no number yet while the player types one: empty, or
// only its sign. It is read once it is whole (or when OK reads it).
bool IsUnfinishedNumber(const std::string& text);
// A lenient reading: leading blanks, an optional sign and the digits that
// follow, up to the first other character; no digits read as 0. Numbers
// beyond 32 bits stop at the nearest 32-bit value.
std::int32_t LenientInteger(const std::string& text);

} // namespace kobanu
