#pragma once
// The ranges the numbers of the settings file are taken from. The file is
// text anyone can edit: a number outside its range reads as its default, so
// that no window is placed where integers overflow, no window is too small
// to be closed, and no game number overflows when the next game is dealt.
#include <cstdint>
#include <limits>

#include "model/deal.h"

namespace kobanu {

struct SettingsRange {
    std::int32_t lo, hi;
};

// Desktop/Left and Desktop/Top: applied only when greater than 0, and
// within the largest screen coordinates window systems use.
inline constexpr SettingsRange WindowPlaceRange{1, 16383};
// Desktop/Width and Desktop/Height. The Qt layer keeps the window on the
// screens and at least at its smallest usable size.
inline constexpr SettingsRange WindowSizeRange{1, 16383};
// The dialogs' Top and Left (sections "Form4", "Form5", "Form6"): a dialog may sit partly off the screen.
inline constexpr SettingsRange DialogPlaceRange{-16383, 16383};
// Game/GameNo: a game number (model/deal.h).
inline constexpr SettingsRange GameNumberRange{1, LastGameNumber};
// Game/RndData: any positive generator state.
inline constexpr SettingsRange DealStateRange{1, std::numeric_limits<std::int32_t>::max()};
// Mode/Interval, milliseconds between two replayed pairs: up to a minute.
inline constexpr SettingsRange IntervalRange{1, 60'000};
// Mode/Language: 0 follows the desktop, 1 Japanese, 2 English
// (text/language.h, LanguageSetting).
inline constexpr SettingsRange LanguageRange{0, 2};

} // namespace kobanu
