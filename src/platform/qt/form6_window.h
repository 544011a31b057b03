#pragma once
// Form6: the settings dialog's widgets on four pages. TForm6 decides every
// state; this window mirrors it (Sync) and reports the player's input back
// to TForm6 through the main window, which runs it as a handler.
#include <array>
#include <functional>

#include <QImage>
#include <QLabel>

#include "platform/picture.h"
#include "platform/qt/main_window.h"
#include "platform/qt/small_dialogs.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace kobanu {

class TForm6;

// An image control: shows its picture stretched to its own size.
class PictureView : public QWidget {
public:
    explicit PictureView(QWidget* parent);
    // Converts only when the picture differs from the one shown.
    void SetPicture(const Picture& picture);
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Picture shown_;
    QImage image_;
};

// A label that reports a click (press and release on it).
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Label6, the scale under the track bar: it keeps its designed text, but
// sets each number of it under its own tick, since the spaces between the
// numbers were measured for a different face.
class TickScale : public QLabel {
public:
    TickScale(const QString& text, QWidget* parent) : QLabel(text, parent) {}
    const QSlider* slider = nullptr;
    // The x, in this label, of the tick for a track bar value.
    int TickX(int value) const;

protected:
    void paintEvent(QPaintEvent*) override;
};

class Form6Window : public FixedDialog, public DialogMirror {
public:
    explicit Form6Window(MainWindow& main);

    void Sync(TForm1& form1) override;
    void StorePlace(TForm1& form1) override;
    void HideForQuit() override;

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    // TabSheet1 "難易度"
    QWidget* TabSheet1 = nullptr;
    QLabel* Label1 = nullptr;
    ClickLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    std::array<QRadioButton*, 5> RadioButtons{};
    QPushButton* Button4 = nullptr;
    // TabSheet4 "設定"
    QWidget* TabSheet4 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label5 = nullptr;
    QSlider* TrackBar1 = nullptr;
    TickScale* Label6 = nullptr;
    // TabSheet2 "牌の画像"
    QWidget* TabSheet2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button3 = nullptr;
    PictureView* PaiImage = nullptr;
    // TabSheet3 "終了画像"
    QWidget* TabSheet3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* Button5 = nullptr;
    PictureView* EndImage = nullptr;

private:
    void Input(const std::function<void(TForm6&)>& call);
    void SyncControls(const TForm6& form6);

    MainWindow& main_;
};

} // namespace kobanu
