// The settings dialog. A rating is stored at once by the update button; the
// options and picture names only by OK. Each opening, and each change of the
// typed game number, fills every page again.
#include "catalogue/form6.h"

#include "shell/handler_error.h"

namespace kobanu {

namespace {

constexpr const char* OutOfRange = "範囲外の数値です";
constexpr const char* PictureFilter = "BMPファイル|*.bmp|全てのファイル|*.*";

bool InCatalogue(std::int32_t g) { return g >= 0 && g <= CatalogueLastGame; }

} // namespace

TForm6::TForm6(SettingsFile& settings, DifficultyCatalogue& catalogue, Form6Host& host)
    : settings_(settings), catalogue_(catalogue), host_(host) {
    window.place.top = settings_.ReadInteger("Form6", "Top", 256);
    window.place.left = settings_.ReadInteger("Form6", "Left", 367);
}

void TForm6::Open(std::int32_t n, bool endOfGame) {
    window.shown = true;
    if (!endOfGame) {
        host_.DisableMainWindow();
        PrepareSettings(n, false);
        return;
    }
    PrepareSettings(n, true);
    host_.DisableMainWindow();
}

int TForm6::CheckedLevel() const {
    for (int level = 0; level < int(RadioButtons.size()); ++level)
        if (RadioButtons[std::size_t(level)].checked) return level;
    return -1;
}

void TForm6::CheckRating(int level) {
    for (int i = 0; i < int(RadioButtons.size()); ++i) RadioButtons[std::size_t(i)].checked = i == level;
}

void TForm6::SetEdit1Text(const std::string& text) {
    if (Edit1.text == text) return;
    Edit1.text = text;
    Edit1Change();
}

void TForm6::PrepareSettings(std::int32_t n, bool endOfGame) {
    EndOfGameUse = endOfGame;
    Label2.text = std::to_string(n);
    const std::int32_t g = LenientInteger(Label2.text);
    if (!InCatalogue(g)) {
        // Every page keeps what it showed; Label2 holds the refused number.
        host_.MessageBox(OutOfRange, "Error");
        return;
    }
    CheckRating(catalogue_.LevelOf(g)); // an unrated game (or any other level) checks none
    ActivePage = Form6Page::TabSheet1;
    Edit2.text = settings_.ReadString("Mode", "PaiImage", "Pai.bmp");
    Edit3.text = settings_.ReadString("Mode", "EndImage", "End.bmp");
    if (!host_.LoadTilePreview(Edit2.text, preview)) host_.MessageBox("牌のimageファイルが開けません", "Error");
    PaiImage.picture = preview; // the previous preview when the load failed
    // Not guarded: a failure is the standard error report and ends the
    // preparation here, before the options and the speed.
    Picture end;
    if (!host_.LoadPicture(Edit3.text, end)) throw HandlerError("ファイル " + Edit3.text + " は開けません");
    EndImage.picture = std::move(end);
    Check2.checked = settings_.ReadBool("Mode", "RndOn", false);
    Check1.checked = settings_.ReadBool("Mode", "HelpReset", false);
    TrackBar1.SetPosition(host_.TimerInterval());
}

void TForm6::Label2Click() {
    SetEdit1Text(Label2.text);
    Edit1.visible = true;
    Label2.visible = false;
}

void TForm6::Edit1Change() { PrepareSettings(StrictInteger(Edit1.text), EndOfGameUse); }

void TForm6::Button4Click() {
    const int level = CheckedLevel();
    if (level < 0) return;
    const std::int32_t g = StrictInteger(Label2.text);
    // Label2 can hold a number that PrepareSettings refused; it must not
    // reach the table.
    if (!InCatalogue(g)) {
        host_.MessageBox(OutOfRange, "Error");
        return;
    }
    catalogue_.RateGame(g, std::int16_t(level));
    host_.UpdateLevelLabel();
    if (!catalogue_.SaveCatalogue()) host_.MessageBox("難易度データの更新に失敗しました", "Error");
}

void TForm6::Button1Click() {
    settings_.WriteString("Mode", "PaiImage", Edit2.text);
    settings_.WriteString("Mode", "EndImage", Edit3.text);
    settings_.WriteBool("Mode", "RndOn", Check2.checked);
    settings_.WriteBool("Mode", "HelpReset", Check1.checked);
    settings_.WriteInteger("Mode", "Interval", TrackBar1.position);
    host_.SetTimerInterval(TrackBar1.position);
    host_.LoadTileSheet();
    host_.LoadEndPicture();
    Button4Click();
    Button2Click();
}

void TForm6::Button2Click() {
    Edit1.visible = false;
    Label2.visible = true;
    window.shown = false;
    host_.EnableMainWindow();
    if (EndOfGameUse) host_.NextGame();
}

FileDialogRequest TForm6::BrowseRequest(const std::string& fileName, const char* title) const {
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.title = title;
    request.filter = PictureFilter;
    request.initialDir = catalogue_.AppDir();
    request.fileName = fileName;
    return request;
}

void TForm6::Button3Click() {
    const std::optional<std::string> chosen = host_.FileDialog(BrowseRequest(Edit2.text, "牌の画像入力"));
    if (!chosen) return;
    const std::string previous = Edit2.text;
    Edit2.text = *chosen;
    if (host_.LoadTilePreview(Edit2.text, preview)) {
        PaiImage.picture = preview;
    } else {
        host_.MessageBox("牌のimageファイルが開けません", "Error");
        Edit2.text = previous;
    }
}

void TForm6::Button5Click() {
    const std::optional<std::string> chosen = host_.FileDialog(BrowseRequest(Edit3.text, "終了画像入力"));
    if (!chosen) return;
    const std::string previous = Edit3.text;
    Edit3.text = *chosen;
    Picture end;
    if (host_.LoadPicture(Edit3.text, end)) {
        EndImage.picture = std::move(end);
    } else {
        host_.MessageBox("終了画像ファイルが開けません", "Error");
        Edit3.text = previous;
    }
}

void TForm6::UserSetsEdit1Text(const std::string& text) { SetEdit1Text(text); }

void TForm6::UserChoosesRating(int level) {
    if (level >= 0 && level < int(RadioButtons.size())) CheckRating(level);
}

} // namespace kobanu
