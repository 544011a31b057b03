/*
 * Qt widgets for the settings dialog, built once at fixed pixel positions and then kept as a
 * mirror of the core SettingsDialog. Every signal a widget emits becomes a call on SettingsDialog
 * through Input, which runs it inside MainWindow::Handle and drops it when the game window has no
 * options dialog. SyncControls copies the core's state back into the widgets under signal
 * blockers, so that writing a state does not come back as player input. Sync also opens the window
 * at its stored place or stores that place when it closes. PictureView shows a preview picture
 * stretched, and TickScale draws the speed numbers under the slider's ticks.
 */
#include "qt/settings_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QWindow>

#include "qt/dialog_widgets.h"
#include "qt/qt_text_painter.h"
#include "dialogs/settings_dialog.h"
#include "qt/session.h"
#include "ui/game_window.h"

namespace kobanu {

namespace {

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, const QRect& r) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setGeometry(r);
    return e;
}

PictureView* MakePicture(QWidget* parent, const char* name, const QRect& r) {
    auto* v = new PictureView(parent);
    v->setObjectName(name);
    v->setGeometry(r);
    return v;
}

// A check box is at least as wide as its caption: our face sets the
// longest caption wider than the designed box, and so may a language.
void FitCheck(QCheckBox* c, const QRect& r) {
    // For example a box designed 225 wide whose caption needs 260 is made 260 wide; its position
    // and height are always the designed ones.
    c->setGeometry(r.x(), r.y(), std::max(r.width(), c->sizeHint().width()), r.height());
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* text, const QRect& r) {
    auto* c = new QCheckBox(U(text), parent);
    c->setObjectName(name);
    // The designed box is kept as a property so that a later caption change refits from the
    // designed width, not from the already widened one.
    c->setProperty("box", r);
    FitCheck(c, r);
    return c;
}

void SyncEdit(QLineEdit* e, const EditState& s) {
    // Only a real change is written, so the cursor stays where the player
    // is typing.
    if (e->text() != U(s.text)) e->setText(U(s.text));
    e->setReadOnly(s.readOnly);
    e->setEnabled(s.enabled);
    e->setVisible(s.visible);
}

void SyncCheck(QCheckBox* c, const CheckBoxState& s) {
    // The text is compared first so that a sync without a new caption does no refit; a refit
    // starts from the stored box, so a shorter caption can shrink the box back.
    if (c->text() != U(s.caption)) {
        c->setText(U(s.caption));
        FitCheck(c, c->property("box").toRect());
    }
    c->setChecked(s.checked);
    c->setEnabled(s.enabled);
    c->setVisible(s.visible);
}

} // namespace

// ---------------------------------------------------------------- PictureView

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::SetPicture(const Picture& picture) {
    // Pictures are compared by value; shown_ keeps a copy of the last one, so the conversion and
    // the repaint happen only when the content changes.
    if (picture == shown_) return;
    shown_ = picture;
    CopyToImage(picture, image_);
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return; // an empty image control shows its parent
    QPainter p(this);
    // Fitted to the box at the screen's pixels: smoothly, never in blocks.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), image_);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs the left button released inside the label, so a press dragged off the label
    // does nothing; an empty onClick is skipped, and the base handler always runs.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) onClick();
    QLabel::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------- TickScale

int TickScale::TickX(int value) const {
    if (!slider) return 0;
    // Where the style puts its tick marks: the handle's centre at that value.
    const int len = slider->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, slider);
    const int x = QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value,
                                                  slider->width() - len) + len / 2;
    return slider->x() + x - this->x();
}

void TickScale::paintEvent(QPaintEvent*) {
    // The designed text splits into the six numbers 0.5 to 3; number i is drawn under the tick for
    // minimum + i × interval, 500, 1000 … 3000. QLabel's own drawing is never called, and nothing
    // is drawn without a slider or with no ticks.
    const QStringList numbers = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!slider || slider->tickInterval() <= 0) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    for (int i = 0; i < numbers.size(); ++i) {
        const int x = TickX(slider->minimum() + i * slider->tickInterval());
        const int w = fm.horizontalAdvance(numbers[i]);
        // Each number gets a rect two pixels wider than its text, centred on its tick.
        p.drawText(QRect(x - w / 2 - 1, 0, w + 2, height()), Qt::AlignCenter, numbers[i]);
    }
}

// ---------------------------------------------------------------- SettingsWindow

// The options page holds more check boxes than the dialog was drawn
// for; everything below them moves down by this much.
constexpr int MoreOptions = 96;
// And the language with its note at the foot of the page makes the dialog
// taller.
constexpr int LanguageRow = 48;

// The dialog is 329 by 404 (260 + 96 + 48). The build steps run in this order because ConnectInput
// and SetTabOrder use the widget pointers the Build steps set.
SettingsWindow::SettingsWindow(MainWindow& main)
    : FixedDialog(U(TextOf(Text::SettingsTitle)), 329, 260 + MoreOptions + LanguageRow, &main), main_(main) {
    setObjectName("settingsWindow");
    setFont(UiFont());
    BuildPages();
    BuildRatingPage();
    BuildOptionsPage();
    BuildFilePages();
    ConnectInput();
    SetTabOrder();
    SetButtons(okButton, cancelButton);
}

// The window's buttons and the page control with its four pages.
void SettingsWindow::BuildPages() {
    // The buttons sit at y 372 (228 + 96 + 48), below the page control, which ends at 361.
    okButton = MakeButton(this, "okButton", "OK", {80, 228 + MoreOptions + LanguageRow, 75, 25});
    cancelButton = MakeButton(this, "cancelButton", tr("キャンセル"), {176, 228 + MoreOptions + LanguageRow, 75, 25});
    pages = new QTabWidget(this);
    pages->setObjectName("pages");
    pages->setGeometry(8, 8, 313, 209 + MoreOptions + LanguageRow);
    pages->setUsesScrollButtons(false);
    // addTab makes the tab widget the page's parent.
    const auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget;
        w->setObjectName(name);
        pages->addTab(w, caption);
        return w;
    };
    // The order of the pages on the control, as SettingsPage counts them.
    ratingPage = page("ratingPage", tr("難易度"));
    optionsPage = page("optionsPage", tr("設定"));
    tileImagePage = page("tileImagePage", tr("牌の画像"));
    endImagePage = page("endImagePage", tr("終了画像"));
}

// The rating page: the rating of one game.
void SettingsWindow::BuildRatingPage() {
    gameNumberCaption = MakeLabel(ratingPage, "gameNumberCaption", tr("ゲームNo."), {40, 32, 67, 16}, 16);
    gameNumberLabel = MakeLabel<ClickLabel>(ratingPage, "gameNumberLabel", "Label2", {80, 64, 41, 15}, 15);
    gameNumberLabel->setCursor(Qt::PointingHandCursor);
    // The designed text is overwritten by SyncEdit with the core's text at the first sync.
    gameNumberField = MakeEdit(ratingPage, "gameNumberField", "Edit1", {72, 64, 57, 20});
    // Hidden until the core shows it; SyncControls notices the moment it appears through isHidden.
    gameNumberField->setVisible(false);
    // The level names of the core, as Sync keeps them.
    static const Text ratings[] = {Text::LevelEasy, Text::LevelMedium, Text::LevelHard, Text::LevelVeryHard,
                                   Text::LevelImpossible};
    static const char* const ratingNames[] = {"ratingEasyButton", "ratingModerateButton", "ratingHardButton",
                                              "ratingVeryHardButton", "ratingImpossibleButton"};
    // Index i is both the rating passed to UserChoosesRating and the index into the core's
    // ratingButtons in SyncControls, so both arrays must keep the core's order.
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(U(TextOf(ratings[i])), ratingPage);
        r->setObjectName(ratingNames[i]);
        r->setGeometry(184, 32 + 20 * i, 113, 17);
        // A click that leaves the button unchecked reports nothing.
        connect(r, &QRadioButton::clicked, this, [this, i](bool on) {
            if (on) Input([i](SettingsDialog& f) { f.UserChoosesRating(i); });
        });
        ratingButtons[std::size_t(i)] = r;
    }
    updateRatingButton = MakeButton(ratingPage, "updateRatingButton", tr("更新"), {128, 141, 49, 25});
}

// The options page: the options and the playback speed.
void SettingsWindow::BuildOptionsPage() {
    // Six boxes 24 pixels apart, from y 24 to 144; the speed caption below them starts at 80 + 96
    // = 176.
    randomStartCheck = MakeCheck(optionsPage, "randomStartCheck", TextOf(Text::RandomStartCheck), {24, 24, 225, 17});
    keepAssistCheck = MakeCheck(optionsPage, "keepAssistCheck", TextOf(Text::KeepAssistCheck), {24, 48, 249, 17});
    showClockCheck = MakeCheck(optionsPage, "showClockCheck", TextOf(Text::ShowClockCheck), {24, 72, 249, 17});
    resumeCheck = MakeCheck(optionsPage, "resumeCheck", TextOf(Text::ResumeCheck), {24, 96, 249, 17});
    winnableOnlyCheck = MakeCheck(optionsPage, "winnableOnlyCheck", TextOf(Text::WinnableOnlyCheck), {24, 120, 249, 17});
    showVerdictCheck = MakeCheck(optionsPage, "showVerdictCheck", TextOf(Text::ShowVerdictCheck), {24, 144, 249, 17});
    speedCaption = MakeLabel(optionsPage, "speedCaption", tr("再生時の速度    (Sec/Step)"), {32, 80 + MoreOptions, 144, 12});
    speedBar = new QSlider(Qt::Horizontal, optionsPage);
    speedBar->setObjectName("speedBar");
    speedBar->setGeometry(24, 96 + MoreOptions, 225, 41);
    // The scale under the bar reads 0.5 to 3 for 500 to 3000, so a value is thousandths of a
    // second per step. Range and value here are only initial; SyncControls sets both from the
    // core.
    speedBar->setRange(500, 3000);
    speedBar->setSingleStep(100);
    speedBar->setPageStep(500);
    speedBar->setTickInterval(500);
    speedBar->setTickPosition(QSlider::TicksBothSides);
    // Set before ConnectInput, so this value is not reported to the core.
    speedBar->setValue(1000);
    speedScale = MakeLabel<TickScale>(optionsPage, "speedScale", " 0.5        1       1.5        2        2.5       3 ",
                                  {24, 136 + MoreOptions, 220, 12});
    speedScale->slider = speedBar;
    // Room for half of the last number beyond the last tick; the numbers
    // start below the bar, clear of its lower ticks.
    speedScale->setGeometry(speedScale->x(), speedBar->geometry().bottom() + 1, speedBar->width() + 8, speedScale->height());
    // Placed from the scale's bottom, 244, so at y 250.
    quickRemovalCheck = MakeCheck(optionsPage, "quickRemovalCheck", TextOf(Text::QuickRemovalCheck),
                                  {24, speedScale->geometry().bottom() + 6, 249, 17});
    // The language, with the note that it changes at the next start.
    const int languageTop = quickRemovalCheck->geometry().bottom() + 8;
    languageCaption = MakeLabel(optionsPage, "languageCaption", TextOf(Text::LanguageCaption), {24, languageTop + 4, 40, 12});
    languageCombo = new QComboBox(optionsPage);
    languageCombo->setObjectName("languageCombo");
    for (Text t : {Text::LanguageAutomatic, Text::LanguageJapanese, Text::LanguageEnglish}) languageCombo->addItem(U(TextOf(t)));
    // The caption's right edge is 24 + 40 − 1 = 63, so the combo starts at 71.
    const int comboLeft = languageCaption->geometry().right() + 8;
    // At least 97 wide, wider when the longest language name needs it.
    languageCombo->setGeometry(comboLeft, languageTop, std::max(97, languageCombo->sizeHint().width()), 20);
    languageNote = MakeLabel(optionsPage, "languageNote", TextOf(Text::LanguageNote),
                             {comboLeft, languageTop + 24, 249 - comboLeft + 24, 12});
}

// The pages of the tile sheet file and of the end picture file.
void SettingsWindow::BuildFilePages() {
    tileFileCaption = MakeLabel(tileImagePage, "tileFileCaption", tr("牌の画像ファイル："), {8, 24, 95, 12});
    tileFileField = MakeEdit(tileImagePage, "tileFileField", "Edit2", {24, 40, 265, 20});
    browseTilesButton = MakeButton(tileImagePage, "browseTilesButton", tr("参照"), {240, 72, 49, 25});
    tilePreview = MakePicture(tileImagePage, "tilePreview", {64, 88, 49, 65});

    endFileCaption = MakeLabel(endImagePage, "endFileCaption", tr("終了画像ファイル："), {8, 24, 95, 12});
    endFileField = MakeEdit(endImagePage, "endFileField", "Edit2", {24, 40, 265, 20});
    browseEndButton = MakeButton(endImagePage, "browseEndButton", tr("参照"), {240, 72, 49, 25});
    endPreview = MakePicture(endImagePage, "endPreview", {56, 80, 113, 81});
}

// The player's input. Sync blocks these signals, so what arrives here is
// the player's own doing.
void SettingsWindow::ConnectInput() {
    // Connects a button's click to a SettingsDialog member function, run through Input like every
    // other input.
    const auto button = [this](QPushButton* b, void (SettingsDialog::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { Input([handler](SettingsDialog& f) { (f.*handler)(); }); });
    };
    button(okButton, &SettingsDialog::OnOk);
    button(cancelButton, &SettingsDialog::OnCancel);
    button(browseTilesButton, &SettingsDialog::OnBrowseTiles);
    button(updateRatingButton, &SettingsDialog::OnUpdateRating);
    button(browseEndButton, &SettingsDialog::OnBrowseEnd);
    // A plain callback, not a signal, so no blocker in SyncControls covers it; ClickLabel calls it
    // only on a real click.
    gameNumberLabel->onClick = [this] { Input([](SettingsDialog& f) { f.OnGameNumberLabelClick(); }); };
    // textEdited is emitted only by typing, not by setText, so SyncEdit's writes are not reported
    // even apart from the blockers.
    connect(gameNumberField, &QLineEdit::textEdited, this, [this](const QString& text) {
        Input([t = text.toStdString()](SettingsDialog& f) { f.UserSetsGameNumberText(t); });
    });
    connect(tileFileField, &QLineEdit::textEdited, this, [this](const QString& text) {
        Input([t = text.toStdString()](SettingsDialog& f) { f.UserSetsTileFile(t); });
    });
    connect(endFileField, &QLineEdit::textEdited, this, [this](const QString& text) {
        Input([t = text.toStdString()](SettingsDialog& f) { f.UserSetsEndFile(t); });
    });
    connect(randomStartCheck, &QCheckBox::clicked, this, [this](bool on) { Input([on](SettingsDialog& f) { f.UserSetsRandomStart(on); }); });
    connect(keepAssistCheck, &QCheckBox::clicked, this, [this](bool on) { Input([on](SettingsDialog& f) { f.UserSetsKeepAssist(on); }); });
    connect(quickRemovalCheck, &QCheckBox::clicked, this, [this](bool on) { Input([on](SettingsDialog& f) { f.UserSetsQuickRemoval(on); }); });
    connect(showClockCheck, &QCheckBox::clicked, this, [this](bool on) { Input([on](SettingsDialog& f) { f.UserSetsShowClock(on); }); });
    connect(resumeCheck, &QCheckBox::clicked, this, [this](bool on) { Input([on](SettingsDialog& f) { f.UserSetsResume(on); }); });
    connect(winnableOnlyCheck, &QCheckBox::clicked, this, [this](bool on) { Input([on](SettingsDialog& f) { f.UserSetsWinnableOnly(on); }); });
    connect(showVerdictCheck, &QCheckBox::clicked, this, [this](bool on) { Input([on](SettingsDialog& f) { f.UserSetsShowVerdict(on); }); });
    // activated is emitted only by the player's choice, not by setCurrentIndex in SyncControls.
    connect(languageCombo, &QComboBox::activated, this, [this](int index) {
        Input([index](SettingsDialog& f) { f.UserChoosesLanguage(index); });
    });
    // valueChanged is also emitted by setValue and by a range change that moves the value, which
    // is why SyncControls blocks speedBar's signals.
    connect(speedBar, &QSlider::valueChanged, this, [this](int v) {
        Input([v](SettingsDialog& f) { f.UserSetsSpeed(v); });
    });
    // The tab widget reports −1 when it has no current page; that is ignored. The cast to
    // SettingsPage relies on the page order set in BuildPages.
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0) Input([index](SettingsDialog& f) { f.UserSelectsPage(SettingsPage(index)); });
    });
}

// The Tab key's order: the window's buttons, then the page control, then
// each page's controls in their own order.
void SettingsWindow::SetTabOrder() {
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, pages);
    QWidget* chain[] = {ratingButtons[0], ratingButtons[1], ratingButtons[2], ratingButtons[3], ratingButtons[4],
                        updateRatingButton, gameNumberField, randomStartCheck, keepAssistCheck, showClockCheck, resumeCheck, winnableOnlyCheck, showVerdictCheck, speedBar, quickRemovalCheck, languageCombo, tileFileField, browseTilesButton, endFileField, browseEndButton};
    setTabOrder(pages, chain[0]);
    // Each control is linked to the one before it, following the pages from left to right.
    for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void SettingsWindow::Input(const std::function<void(SettingsDialog&)>& call) {
    // When the game window has no options dialog the input is dropped.
    main_.Handle([&call](GameWindow& f) {
        if (f.Options()) call(*f.Options());
    });
}

void SettingsWindow::SyncControls(const SettingsDialog& d) {
    // The blockers are released at the end of this function; the radio buttons and the combo box
    // get their own blockers below.
    const QSignalBlocker b1(gameNumberField), b2(tileFileField), b3(endFileField), b4(keepAssistCheck), b5(randomStartCheck), b6(speedBar), b7(pages),
        b8(quickRemovalCheck), b9(showClockCheck), b10(resumeCheck), b11(winnableOnlyCheck), b12(showVerdictCheck);
    if (windowTitle() != U(d.window.caption)) setWindowTitle(U(d.window.caption));
    if (pages->currentIndex() != int(d.activePage)) pages->setCurrentIndex(int(d.activePage));

    SetLabel(gameNumberLabel, d.gameNumberLabel.text, d.gameNumberLabel.visible);
    // Taken before SyncEdit changes the field's visibility, so it is true only in the sync where
    // the field goes from hidden to shown.
    const bool editAppears = d.gameNumberField.visible && gameNumberField->isHidden();
    SyncEdit(gameNumberField, d.gameNumberField);
    // Not while the window is still closed; on opening, Sync gives the focus to OK instead.
    if (editAppears && isVisible()) {
        // The number is now typed over: the field takes the focus with its
        // text selected, as a field does when it is entered.
        gameNumberField->setFocus();
        gameNumberField->selectAll();
    }
    for (std::size_t i = 0; i < ratingButtons.size(); ++i) {
        QRadioButton* r = ratingButtons[i];
        const QSignalBlocker block(r);
        r->setText(U(d.ratingButtons[i].caption));
        // The caption is always written; the check state only when it differs from the core's.
        if (r->isChecked() == d.ratingButtons[i].checked) continue;
        // One group allows no button to be taken off while it is the checked
        // one; an unrated game checks none.
        r->setAutoExclusive(false);
        r->setChecked(d.ratingButtons[i].checked);
        r->setAutoExclusive(true);
    }

    SyncCheck(randomStartCheck, d.randomStartCheck);
    SyncCheck(keepAssistCheck, d.keepAssistCheck);
    SyncCheck(quickRemovalCheck, d.quickRemovalCheck);
    SyncCheck(showClockCheck, d.showClockCheck);
    SyncCheck(resumeCheck, d.resumeCheck);
    SyncCheck(winnableOnlyCheck, d.winnableOnlyCheck);
    SyncCheck(showVerdictCheck, d.showVerdictCheck);
    {
        const QSignalBlocker block(languageCombo);
        if (languageCombo->currentIndex() != d.languageCombo.selected) languageCombo->setCurrentIndex(d.languageCombo.selected);
    }
    // The range is set before the position, so a position inside a new, wider range is not clamped
    // to the old one, for example 3500 when the maximum grows from 3000 to 4000.
    if (speedBar->minimum() != d.speedBar.min || speedBar->maximum() != d.speedBar.max)
        speedBar->setRange(d.speedBar.min, d.speedBar.max);
    if (speedBar->value() != d.speedBar.position) speedBar->setValue(d.speedBar.position);

    SyncEdit(tileFileField, d.tileFileField);
    SyncEdit(endFileField, d.endFileField);
    tilePreview->SetPicture(d.tilePreview.picture);
    endPreview->SetPicture(d.endPreview.picture);
}

void SettingsWindow::Sync(GameWindow& gameWindow) {
    if (!gameWindow.Options()) return;
    SettingsDialog& d = *gameWindow.Options();
    if (d.window.shown) {
        // Taken before the window is shown, so it tells whether this sync opens it.
        const bool opening = !isVisible();
        SyncControls(d);
        if (opening) {
            // It opens where it was last left (read from the settings at start).
            OpenDialogAt(this, main_, d.window.place.left, d.window.place.top);
            okButton->setFocus();
        }
    } else if (isVisible()) {
        // The position is stored before hiding, so the next opening uses it.
        d.window.place = {y(), x()};
        hide();
    }
}

void SettingsWindow::StorePlace(GameWindow& gameWindow) {
    // Stores the position while the window is open, the same way closing does.
    if (gameWindow.Options() && isVisible()) gameWindow.Options()->window.place = {y(), x()};
}

// Hides without storing the position.
void SettingsWindow::HideForQuit() { hide(); }

} // namespace kobanu
