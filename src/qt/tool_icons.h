#pragma once
// The tool bar's buttons: where each sits, its hint, and its pictures from
// assets/icons, read only at the scales a screen needs.
#include <string>

#include <QCoreApplication>
#include <QIcon>

#include "ui/controls.h"

namespace kobanu {

// Places of the tool buttons along the tool bar; the gaps between groups are part
// of the look. They are narrow enough that the level text, the verdict mark,
// the pairs left and the clock fit beside the buttons in the window's
// default width.
struct ToolButtonDef {
    Control control;
    int left;
    const char* hint;       // in Japanese; MainWindow::tr gives it in the language of the run
    const char* icon;       // base name under assets/icons
    bool disabledImage;     // a drawn image for the disabled look
};
inline constexpr ToolButtonDef ToolButtons[] = {
    {Control::NewButton, 6, QT_TRANSLATE_NOOP("MainWindow", "ゲームの選択"), "new", false},
    {Control::UndoButton, 30, QT_TRANSLATE_NOOP("MainWindow", "牌を１つ戻す"), "prev", true},
    {Control::RedoButton, 54, QT_TRANSLATE_NOOP("MainWindow", "戻した牌を取り直す"), "next", true},
    {Control::RestartButton, 78, QT_TRANSLATE_NOOP("MainWindow", "最初からやり直す"), "restart", true},
    {Control::HintButton, 109, QT_TRANSLATE_NOOP("MainWindow", "ヒント"), "hint", false},
    {Control::AssistButton, 133, QT_TRANSLATE_NOOP("MainWindow", "ちょっとお助け"), "assist", true},
    {Control::PlayButton, 164, "PLAY", "play", true},
    {Control::StepButton, 188, "Step", "step", true},
    {Control::StopButton, 212, "Stop/Pause", "stop", true},
    {Control::RecordButton, 236, "REC", "rec", true},
    {Control::SettingsButton, 267, QT_TRANSLATE_NOOP("MainWindow", "設定"), "settings", false},
    {Control::CancelButton, 291, QT_TRANSLATE_NOOP("MainWindow", "選択のキャンセル"), "cancel", false},
    {Control::BackToWinnableButton, 315, QT_TRANSLATE_NOOP("MainWindow", "クリア可能な局面まで戻す"), "back_to_winnable", true},
    {Control::PauseButton, 339, QT_TRANSLATE_NOOP("MainWindow", "一時停止"), "pause", true},
};
// Where the labels right of the buttons begin.
inline constexpr int ToolBarLabelsLeft = 368;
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
