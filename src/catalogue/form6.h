#pragma once
// TForm6: the settings dialog. Four pages: the rating of one game (saved at
// once by the update button), two options and the playback speed, the tile
// sheet file and the end picture file (these three only on OK).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/form_controls.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "shell/settings_file.h"

namespace kobanu {

// What the dialog needs of the main window and the platform.
struct Form6Host {
    virtual ~Form6Host() = default;
    virtual void UpdateLevelLabel() = 0;
    virtual void NextGame() = 0;
    // Both read their file names from the settings file and report their own failures.
    virtual void LoadTileSheet() = 0;
    virtual void LoadEndPicture() = 0;
    // The playback timer's interval, milliseconds.
    virtual int TimerInterval() const = 0;
    virtual void SetTimerInterval(int ms) = 0;
    virtual void EnableMainWindow() = 0;
    virtual void DisableMainWindow() = 0;
    // A modal box with an OK button.
    virtual void MessageBox(const std::string& text, const std::string& title) = 0;
    // Modal; nullopt when the player cancels.
    virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;
    // The platform's picture loader; false (out untouched) when it cannot load.
    virtual bool LoadPicture(const std::string& path, Picture& out) = 0;
    // Face 0 of a tile sheet file into the 35 x 50 preview (the renderer's
    // Renderer::LoadTilePreview); false, the preview untouched, when the file
    // cannot be opened. The dialog shows the message.
    virtual bool LoadTilePreview(const std::string& path, Picture& preview) = 0;
};

// The pages in their order on the page control.
enum class Form6Page { TabSheet1, TabSheet4, TabSheet2, TabSheet3 };

class TForm6 {
public:
    // Creation at program start: hidden, the place from section Form6.
    TForm6(SettingsFile& settings, DifficultyCatalogue& catalogue, Form6Host& host);
    TForm6(const TForm6&) = delete;
    TForm6& operator=(const TForm6&) = delete;

    // The openers' sequences. Ordinary use: show, disable the main window,
    // PrepareSettings(n, false). End-of-game use: show, PrepareSettings(n,
    // true), then disable the main window (skipped when preparing fails).
    void Open(std::int32_t n, bool endOfGame);

    void PrepareSettings(std::int32_t n, bool endOfGame);

    // ---- handlers (a HandlerError ends one where it was raised)
    void Label2Click();
    void Edit1Change();
    void Button1Click(); // OK
    void Button2Click(); // Cancel, and the end of OK
    void Button3Click(); // browse for the tile sheet
    void Button4Click(); // update the rating
    void Button5Click(); // browse for the end picture

    // ---- the player's input, as the Qt layer reports it
    void UserSetsEdit1Text(const std::string& text);
    void UserChoosesRating(int level); // 0..4: RadioButton1..RadioButton5
    void UserSetsCheck1(bool checked) { Check1.checked = checked; }
    void UserSetsCheck2(bool checked) { Check2.checked = checked; }
    void UserSetsTrackBar(int position) { TrackBar1.SetPosition(position); }
    void UserSetsEdit2Text(const std::string& text) { Edit2.text = text; }
    void UserSetsEdit3Text(const std::string& text) { Edit3.text = text; }
    void UserSelectsPage(Form6Page page) { ActivePage = page; }

    // ---- observable state
    DialogWindowState window{"設定", false, {}};
    Form6Page ActivePage = Form6Page::TabSheet1;
    // TabSheet1 "難易度"
    LabelState Label2{"Label2", true};
    EditState Edit1{"Edit1", false};
    std::array<RadioButtonState, 5> RadioButtons{{{"簡単"}, {"そこそこ"}, {"やや難問"}, {"超難問"}, {"不可能"}}};
    // TabSheet4 "設定"
    CheckBoxState Check2{"起動時にGame Noをランダムに選ぶ"};
    CheckBoxState Check1{"ちょっとお助けを１ゲーム毎にクリアしない"};
    TrackBarState TrackBar1{500, 3000, 1000};
    // TabSheet2 "牌の画像"
    EditState Edit2{"Edit2"};
    ImageState PaiImage;
    // TabSheet3 "終了画像"
    EditState Edit3{"Edit2"};
    ImageState EndImage;

    bool EndOfGameUse = false;
    // Face 0 of the last tile sheet previewed; PaiImage shows a copy.
    Picture preview{35, 50};

    // The checked rating button's level, -1 when none.
    int CheckedLevel() const;

private:
    SettingsFile& settings_;
    DifficultyCatalogue& catalogue_;
    Form6Host& host_;

    void SetEdit1Text(const std::string& text);
    void CheckRating(int level); // -1 unchecks all five
    FileDialogRequest BrowseRequest(const std::string& fileName, const char* title) const;
};

} // namespace kobanu
