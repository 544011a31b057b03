#pragma once
// Form5: the game selection dialog's widgets. TForm5 decides every state;
// this window mirrors it (Sync) and reports the player's input back to
// TForm5 through the main window, which runs it as a handler.
#include <functional>

#include "platform/qt/main_window.h"
#include "platform/qt/small_dialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kobanu {

class TForm5;

// UpDown1: a pair of arrow buttons, one above the other, that only report
// steps. The position lives in TForm5; the arrows repeat while held down,
// and the up and down keys step too when the control has the focus.
class UpDownArrows : public QWidget {
public:
    explicit UpDownArrows(QWidget* parent);
    QToolButton* Up = nullptr;
    QToolButton* Down = nullptr;
    std::function<void(bool up)> onStep;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class Form5Window : public FixedDialog, public DialogMirror {
public:
    explicit Form5Window(MainWindow& main);

    void Sync(TForm1& form1) override;
    void StorePlace(TForm1& form1) override;
    void HideForQuit() override;

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    UpDownArrows* UpDown1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

private:
    // Runs one piece of the player's input as a handler of the main window.
    void Input(const std::function<void(TForm5&)>& call);
    void SyncControls(const TForm5& form5);

    MainWindow& main_;
};

} // namespace kobanu
