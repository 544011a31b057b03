#pragma once
// The tool bar's buttons: where each sits, its hint, and its pictures from
// assets/icons, read only at the scales a screen needs.
#include <string>

#include <QIcon>

#include "ui/controls.h"

namespace kobanu {

// Places of the tool buttons along the tool bar; the gaps between groups are part
// of the look.
struct ToolButtonDef {
    Control control;
    int left;
    const char* hint;
    const char* icon;       // base name under assets/icons
    bool disabledImage;     // a drawn image for the disabled look
};
inline constexpr ToolButtonDef ToolButtons[] = {
    {Control::NewButton, 8, "ゲームの選択", "new", false},
    {Control::UndoButton, 32, "牌を１つ戻す", "prev", true},
    {Control::RestartButton, 56, "最初からやり直す", "restart", true},
    {Control::HintButton, 96, "ヒント", "hint", false},
    {Control::AssistButton, 120, "ちょっとお助け", "assist", true},
    {Control::PlayButton, 160, "PLAY", "play", true},
    {Control::StepButton, 184, "Step", "step", true},
    {Control::StopButton, 208, "Stop/Pause", "stop", true},
    {Control::RecordButton, 232, "REC", "rec", true},
    {Control::SettingsButton, 272, "設定", "settings", false},
    {Control::CancelButton, 296, "選択のキャンセル", "cancel", false},
    {Control::BackToWinnableButton, 336, "クリア可能な局面まで戻す", "back_to_winnable", true},
};
inline constexpr int ToolButtonSize = 25;
inline constexpr int ToolIconSize = 21;

// The scale of the icon pictures a screen of this device pixel ratio draws
// from: 1, 2 or 3 (the largest drawn).
int IconScaleFor(double devicePixelRatio);

// A button's icon with its pictures at 1x and, above that, as drawn for
// scale (icons/new@2x.png ...): the icon picks the same picture for a
// screen of that scale as it would from all of them. A picture missing at
// scale brings the other larger ones in its place, and a missing 1x picture
// a drawn stand-in.
QIcon ToolButtonIcon(const std::string& assetDir, const ToolButtonDef& def, int scale);

} // namespace kobanu
