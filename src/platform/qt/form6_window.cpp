/*
 * Builds the settings dialog as four tab pages of widgets and keeps them a mirror of TForm6. Each
 * widget's user signal is wrapped by Input into a call on TForm1's form6, run through the main
 * window's Handle. Sync, called from the main window, opens, places or hides the dialog by
 * window.shown and copies every state into the widgets through SyncControls, with signals blocked
 * so the copying is not reported back as input. PictureView converts and repaints only when its
 * picture changes, and TickScale spreads Label6's numbers under the slider's ticks.
 */
#include "platform/qt/form6_window.h"

#include <algorithm>

#include <QCheckBox>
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

#include "platform/qt/dialog_widgets.h"
#include "platform/qt/qt_text_painter.h"
#include "catalogue/form6.h"
#include "platform/qt/session.h"
#include "shell/form1.h"

namespace kobanu {

namespace {

// Creates a line edit child of parent with an object name, UTF-8 text and a fixed rectangle given
// as left, top, width, height; the parent owns it.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text, const QRect& r) {
    auto* e = new QLineEdit(QString::fromUtf8(text), parent);
    e->setObjectName(name);
    e->setGeometry(r);
    return e;
}

// Same pattern for an image control, which starts with a null image and so paints nothing until
// SetPicture hands it a picture.
PictureView* MakePicture(QWidget* parent, const char* name, const QRect& r) {
    auto* v = new PictureView(parent);
    v->setObjectName(name);
    v->setGeometry(r);
    return v;
}

// A check box is at least as wide as its caption: our face sets the
// longest caption wider than the designed box.
QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* text, const QRect& r) {
    auto* c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setObjectName(name);
    // Position and height stay as designed; only the width can grow. For example, a box designed
    // 225 wide whose size hint is 240 becomes 240 wide.
    c->setGeometry(r.x(), r.y(), std::max(r.width(), c->sizeHint().width()), r.height());
    return c;
}

// Copies one EditState into a line edit: text, read-only flag, enabled flag and visibility, in
// that order.
void SyncEdit(QLineEdit* e, const EditState& s) {
    // Only a real change is written, so the cursor stays where the player
    // is typing.
    if (e->text() != U(s.text)) e->setText(U(s.text));
    e->setReadOnly(s.readOnly);
    e->setEnabled(s.enabled);
    e->setVisible(s.visible);
}

// setChecked does not emit clicked, the only check box signal connected in this dialog, so writing
// the state here is never reported as input.
void SyncCheck(QCheckBox* c, const CheckBoxState& s) {
    c->setText(U(s.caption));
    c->setChecked(s.checked);
    c->setEnabled(s.enabled);
    c->setVisible(s.visible);
}

} // namespace

// ---------------------------------------------------------------- PictureView

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::SetPicture(const Picture& picture) {
    // Sync hands the same picture again on every pass, so this equality test is what skips
    // CopyToImage and the repaint.
    if (picture == shown_) return;
    shown_ = picture;
    CopyToImage(picture, image_);
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return; // an empty image control shows its parent
    QPainter p(this);
    // The whole image is scaled into the widget's rectangle, without keeping its aspect ratio.
    p.drawImage(rect(), image_);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left button released inside the label counts, so moving off the label before
    // releasing cancels the click; the base handler runs either way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) onClick();
    QLabel::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------- TickScale

int TickScale::TickX(int value) const {
    // Without a slider there are no ticks to place, so 0 is returned.
    if (!slider) return 0;
    // Where the style puts its tick marks: the handle's centre at that value.
    const int len = slider->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, slider);
    // sliderPositionFromValue maps the value into the span the handle can travel, the width minus
    // the handle length; adding half the handle gives its centre. With range 500..3000, width 225
    // and a handle 20 long, value 1000 gives 500*205/2500 = 41, plus 10 is 51.
    const int x = QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value,
                                                  slider->width() - len) + len / 2;
    // The x is in the slider's coordinates; adding the slider's x and taking off this label's x
    // moves it into the label, as both share the page as parent.
    return slider->x() + x - this->x();
}

void TickScale::paintEvent(QPaintEvent*) {
    // Splitting on spaces drops the designed spacing and keeps only the numbers; the i-th number
    // goes under the tick at minimum plus i tick intervals.
    const QStringList numbers = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // With no slider or no tick interval nothing is painted at all, since the base QLabel painting
    // is replaced, not called.
    if (!slider || slider->tickInterval() <= 0) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    for (int i = 0; i < numbers.size(); ++i) {
        const int x = TickX(slider->minimum() + i * slider->tickInterval());
        const int w = fm.horizontalAdvance(numbers[i]);
        // Each number is centred on its tick in a box one pixel wider on each side than its
        // measured advance, as tall as the label.
        p.drawText(QRect(x - w / 2 - 1, 0, w + 2, height()), Qt::AlignCenter, numbers[i]);
    }
}

// ---------------------------------------------------------------- Form6Window

Form6Window::Form6Window(MainWindow& main) : FixedDialog(QString::fromUtf8("設定"), 329, 260), main_(main) {
    setObjectName("Form6");
    setFont(UiFont());

    Button1 = MakeButton(this, "Button1", "OK", {80, 228, 75, 25});
    Button2 = MakeButton(this, "Button2", "キャンセル", {176, 228, 75, 25});
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(8, 8, 313, 209);
    // Without scroll buttons the tab bar never scrolls its tabs.
    PageControl1->setUsesScrollButtons(false);
    // Each page is a bare widget that addTab reparents to the tab widget; the order of these calls
    // fixes the tab indexes.
    const auto page = [this](const char* name, const char* caption) {
        auto* w = new QWidget;
        w->setObjectName(name);
        PageControl1->addTab(w, QString::fromUtf8(caption));
        return w;
    };
    // The order of the pages on the control, as Form6Page counts them.
    TabSheet1 = page("TabSheet1", "難易度");
    TabSheet4 = page("TabSheet4", "設定");
    TabSheet2 = page("TabSheet2", "牌の画像");
    TabSheet3 = page("TabSheet3", "終了画像");

    // ---- TabSheet1: the rating of one game
    Label1 = MakeLabel(TabSheet1, "Label1", "ゲームNo.", {40, 32, 67, 16}, 16);
    // Label2 is the clickable number; Edit1 sits almost over it, hidden, until TForm6 makes Edit1
    // visible and SyncControls shows it.
    Label2 = MakeLabel<ClickLabel>(TabSheet1, "Label2", "Label2", {80, 64, 41, 15}, 15);
    Label2->setCursor(Qt::PointingHandCursor);
    Edit1 = MakeEdit(TabSheet1, "Edit1", "Edit1", {72, 64, 57, 20});
    Edit1->setVisible(false);
    static const char* const ratings[] = {"簡単", "そこそこ", "やや難問", "超難問", "不可能"};
    // The five radio buttons share TabSheet1 as parent, so auto-exclusivity makes them one group;
    // button i reports rating index i, from 0 to 4.
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(ratings[i]), TabSheet1);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        r->setGeometry(184, 32 + 20 * i, 113, 17);
        // A button going off is not reported as a rating.
        connect(r, &QRadioButton::clicked, this, [this, i](bool on) {
            if (on) Input([i](TForm6& f) { f.UserChoosesRating(i); });
        });
        RadioButtons[std::size_t(i)] = r;
    }
    Button4 = MakeButton(TabSheet1, "Button4", "更新", {128, 141, 49, 25});

    // ---- TabSheet4: options and playback speed
    Check2 = MakeCheck(TabSheet4, "Check2", "起動時にGame Noをランダムに選ぶ", {24, 24, 225, 17});
    Check1 = MakeCheck(TabSheet4, "Check1", "ちょっとお助けを１ゲーム毎にクリアしない", {24, 48, 249, 17});
    Label5 = MakeLabel(TabSheet4, "Label5", "再生時の速度    (Sec/Step)", {32, 80, 144, 12});
    TrackBar1 = new QSlider(Qt::Horizontal, TabSheet4);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setGeometry(24, 96, 225, 41);
    // A range of 500..3000 with a tick every 500 gives six ticks, one for each number on Label6;
    // SyncControls may later reset the range from TForm6.
    TrackBar1->setRange(500, 3000);
    TrackBar1->setSingleStep(100);
    TrackBar1->setPageStep(500);
    TrackBar1->setTickInterval(500);
    TrackBar1->setTickPosition(QSlider::TicksBothSides);
    TrackBar1->setValue(1000);
    Label6 = MakeLabel<TickScale>(TabSheet4, "Label6", " 0.5        1       1.5        2        2.5       3 ",
                                  {24, 136, 220, 12});
    // The scale needs its slider before it paints; without it, it paints nothing.
    Label6->slider = TrackBar1;
    // Room for half of the last number beyond the last tick; the numbers
    // start below the bar, clear of its lower ticks.
    Label6->setGeometry(Label6->x(), TrackBar1->geometry().bottom() + 1, TrackBar1->width() + 8, Label6->height());

    // ---- TabSheet2: the tile sheet file
    Label3 = MakeLabel(TabSheet2, "Label3", "牌の画像ファイル：", {8, 24, 95, 12});
    Edit2 = MakeEdit(TabSheet2, "Edit2", "Edit2", {24, 40, 265, 20});
    Button3 = MakeButton(TabSheet2, "Button3", "参照", {240, 72, 49, 25});
    PaiImage = MakePicture(TabSheet2, "PaiImage", {64, 88, 49, 65});

    // ---- TabSheet3: the end picture file
    Label4 = MakeLabel(TabSheet3, "Label4", "終了画像ファイル：", {8, 24, 95, 12});
    Edit3 = MakeEdit(TabSheet3, "Edit3", "Edit2", {24, 40, 265, 20});
    Button5 = MakeButton(TabSheet3, "Button5", "参照", {240, 72, 49, 25});
    EndImage = MakePicture(TabSheet3, "EndImage", {56, 80, 113, 81});

    // ---- the player's input. Sync blocks these signals, so what arrives
    // here is the player's own doing.
    const auto button = [this](QPushButton* b, void (TForm6::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { Input([handler](TForm6& f) { (f.*handler)(); }); });
    };
    button(Button1, &TForm6::Button1Click);
    button(Button2, &TForm6::Button2Click);
    button(Button3, &TForm6::Button3Click);
    button(Button4, &TForm6::Button4Click);
    button(Button5, &TForm6::Button5Click);
    Label2->onClick = [this] { Input([](TForm6& f) { f.Label2Click(); }); };
    // textEdited, unlike textChanged, fires only for the player's typing, never for setText, so
    // SyncEdit's writes are not reported; the text goes to the handler as a UTF-8 std::string.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& text) {
        Input([t = text.toStdString()](TForm6& f) { f.UserSetsEdit1Text(t); });
    });
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& text) {
        Input([t = text.toStdString()](TForm6& f) { f.UserSetsEdit2Text(t); });
    });
    connect(Edit3, &QLineEdit::textEdited, this, [this](const QString& text) {
        Input([t = text.toStdString()](TForm6& f) { f.UserSetsEdit3Text(t); });
    });
    connect(Check2, &QCheckBox::clicked, this, [this](bool on) { Input([on](TForm6& f) { f.UserSetsCheck2(on); }); });
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) { Input([on](TForm6& f) { f.UserSetsCheck1(on); }); });
    // valueChanged also fires for setValue and setRange, which SyncControls therefore calls under
    // a signal blocker.
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int v) {
        Input([v](TForm6& f) { f.UserSetsTrackBar(v); });
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // currentChanged gives -1 when no tab is current, which is not reported; otherwise the
        // index is cast to Form6Page in the order of the addTab calls above.
        if (index >= 0) Input([index](TForm6& f) { f.UserSelectsPage(Form6Page(index)); });
    });

    // Tab order: the window's buttons, then the page control, then each
    // page's controls in their own order.
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, PageControl1);
    // The chain crosses all four pages; tabbing passes over widgets that are not visible, such as
    // those on pages not shown.
    QWidget* chain[] = {RadioButtons[0], RadioButtons[1], RadioButtons[2], RadioButtons[3], RadioButtons[4],
                        Button4, Edit1, Check2, Check1, TrackBar1, Edit2, Button3, Edit3, Button5};
    setTabOrder(PageControl1, chain[0]);
    for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);

}

void Form6Window::Input(const std::function<void(TForm6&)>& call) {
    // Handle runs this lambda before it returns, as MainWindow::Guarded shows, so capturing call
    // by reference suffices; when TForm1 has no form6 the input is dropped.
    main_.Handle([&call](TForm1& f) {
        if (f.form6) call(*f.form6);
    });
}

void Form6Window::SyncControls(const TForm6& d) {
    // These blockers last the whole function, so nothing written here comes back as input; each
    // radio button gets its own blocker in the loop below.
    const QSignalBlocker b1(Edit1), b2(Edit2), b3(Edit3), b4(Check1), b5(Check2), b6(TrackBar1), b7(PageControl1);
    if (windowTitle() != U(d.window.caption)) setWindowTitle(U(d.window.caption));
    // ActivePage is used directly as a tab index, which depends on the order of the addTab calls.
    if (PageControl1->currentIndex() != int(d.ActivePage)) PageControl1->setCurrentIndex(int(d.ActivePage));

    SetLabel(Label2, d.Label2.text, d.Label2.visible);
    // editAppears is read before SyncEdit changes visibility, so it catches the one Sync in which
    // Edit1 goes from hidden to shown.
    const bool editAppears = d.Edit1.visible && Edit1->isHidden();
    SyncEdit(Edit1, d.Edit1);
    // Focus is moved only while the dialog is on screen.
    if (editAppears && isVisible()) {
        // The number is now typed over: the field takes the focus with its
        // text selected, as a field does when it is entered.
        Edit1->setFocus();
        Edit1->selectAll();
    }
    for (std::size_t i = 0; i < RadioButtons.size(); ++i) {
        QRadioButton* r = RadioButtons[i];
        const QSignalBlocker block(r);
        r->setText(U(d.RadioButtons[i].caption));
        // A button already in the wanted state is left alone.
        if (r->isChecked() == d.RadioButtons[i].checked) continue;
        // One group allows no button to be taken off while it is the checked
        // one; an unrated game checks none.
        r->setAutoExclusive(false);
        r->setChecked(d.RadioButtons[i].checked);
        r->setAutoExclusive(true);
    }

    SyncCheck(Check2, d.Check2);
    SyncCheck(Check1, d.Check1);
    // The range is set before the value, so a position outside the old range is not clamped away
    // by setValue.
    if (TrackBar1->minimum() != d.TrackBar1.min || TrackBar1->maximum() != d.TrackBar1.max)
        TrackBar1->setRange(d.TrackBar1.min, d.TrackBar1.max);
    if (TrackBar1->value() != d.TrackBar1.position) TrackBar1->setValue(d.TrackBar1.position);

    SyncEdit(Edit2, d.Edit2);
    SyncEdit(Edit3, d.Edit3);
    // SetPicture compares with the picture already shown, so these calls cost little when nothing
    // changed.
    PaiImage->SetPicture(d.PaiImage.picture);
    EndImage->SetPicture(d.EndImage.picture);
}

void Form6Window::Sync(TForm1& form1) {
    // Nothing happens while TForm1 has no settings dialog.
    if (!form1.form6) return;
    TForm6& d = *form1.form6;
    if (d.window.shown) {
        // opening is read before SyncControls, so only the first Sync after window.shown turns on
        // places the dialog and focuses OK; later ones refresh the controls only.
        const bool opening = !isVisible();
        SyncControls(d);
        if (opening) {
            // It opens where it was last left (read from the settings at start).
            OpenDialogAt(this, main_, d.window.place.left, d.window.place.top);
            Button1->setFocus();
        }
    } else if (isVisible()) {
        // The place is written top first, then left, the same order StorePlace and the main window
        // use.
        d.window.place = {y(), x()};
        hide();
    }
}

void Form6Window::StorePlace(TForm1& form1) {
    // Called from the main window's StorePlaces, before TForm1 is asked to close, so a dialog
    // still open keeps its place.
    if (form1.form6 && isVisible()) form1.form6->window.place = {y(), x()};
}

// Hides without writing the place back into TForm6.
void Form6Window::HideForQuit() { hide(); }

} // namespace kobanu
