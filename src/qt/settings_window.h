#pragma once
// The settings dialog's widgets on four pages. SettingsDialog decides every
// state; this window mirrors it (Sync) and reports the player's input back
// to SettingsDialog through the main window, which runs it as a handler.
#include <array>
#include <functional>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>

#include "platform/picture.h"
#include "qt/main_window.h"
#include "qt/small_dialogs.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QComboBox;
class QTabWidget;

namespace kobanu {

class SettingsDialog;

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

// speedScale, the scale under the track bar: it keeps its designed text, but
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

class SettingsWindow : public FixedDialog, public DialogMirror {
    Q_DECLARE_TR_FUNCTIONS(SettingsWindow)

public:
    explicit SettingsWindow(MainWindow& main);

    void Sync(GameWindow& gameWindow) override;
    void StorePlace(GameWindow& gameWindow) override;
    void HideForQuit() override;

    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QTabWidget* pages = nullptr;
    // ratingPage "難易度"
    QWidget* ratingPage = nullptr;
    QLabel* gameNumberCaption = nullptr;
    ClickLabel* gameNumberLabel = nullptr;
    QLineEdit* gameNumberField = nullptr;
    std::array<QRadioButton*, 5> ratingButtons{};
    QPushButton* updateRatingButton = nullptr;
    // optionsPage "設定"
    QWidget* optionsPage = nullptr;
    QCheckBox* randomStartCheck = nullptr;
    QCheckBox* keepAssistCheck = nullptr;
    QCheckBox* quickRemovalCheck = nullptr;
    QCheckBox* showClockCheck = nullptr;
    QCheckBox* resumeCheck = nullptr;
    QCheckBox* winnableOnlyCheck = nullptr;
    QCheckBox* showVerdictCheck = nullptr;
    QLabel* speedCaption = nullptr;
    QSlider* speedBar = nullptr;
    QLabel* languageCaption = nullptr;
    QComboBox* languageCombo = nullptr;
    QLabel* languageNote = nullptr;
    TickScale* speedScale = nullptr;
    // tileImagePage "牌の画像"
    QWidget* tileImagePage = nullptr;
    QLabel* tileFileCaption = nullptr;
    QLineEdit* tileFileField = nullptr;
    QPushButton* browseTilesButton = nullptr;
    PictureView* tilePreview = nullptr;
    // endImagePage "終了画像"
    QWidget* endImagePage = nullptr;
    QLabel* endFileCaption = nullptr;
    QLineEdit* endFileField = nullptr;
    QPushButton* browseEndButton = nullptr;
    PictureView* endPreview = nullptr;

private:
    // The constructor's parts: the widgets page by page, then the input
    // each passes on, then the order the Tab key takes through them.
    void BuildPages();
    void BuildRatingPage();
    void BuildOptionsPage();
    void BuildFilePages();
    void ConnectInput();
    void SetTabOrder();
    void Input(const std::function<void(SettingsDialog&)>& call);
    void SyncControls(const SettingsDialog& settingsDialog);

    MainWindow& main_;
};

} // namespace kobanu
