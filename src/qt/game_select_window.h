#pragma once
// The game selection dialog's widgets. GameSelectDialog decides every state;
// this window mirrors it (Sync) and reports the player's input back to
// GameSelectDialog through the main window, which runs it as a handler.
#include <functional>

#include <QCoreApplication>

#include "qt/main_window.h"
#include "qt/small_dialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kobanu {

class GameSelectDialog;

// gameNumberArrows: a pair of arrow buttons, one above the other, that only report
// steps. The position lives in GameSelectDialog; the arrows repeat while held down,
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

class GameSelectWindow : public FixedDialog, public DialogMirror {
    Q_DECLARE_TR_FUNCTIONS(GameSelectWindow)

public:
    explicit GameSelectWindow(MainWindow& main);

    void Sync(GameWindow& gameWindow) override;
    void StorePlace(GameWindow& gameWindow) override;
    void HideForQuit() override;

    QLabel* titleLabel = nullptr;
    QLineEdit* gameNumberField = nullptr;
    UpDownArrows* gameNumberArrows = nullptr;
    QCheckBox* byLevelCheck = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QComboBox* levelCombo = nullptr;
    QLabel* levelLabel = nullptr;
    QLabel* noGameLabel = nullptr;
    QLabel* verdictLabel = nullptr;

protected:
    // The up and down keys in the number field step it as the arrows do.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs one piece of the player's input as a handler of the main window.
    void Input(const std::function<void(GameSelectDialog&)>& call);
    void SyncControls(const GameSelectDialog& gameSelectDialog);

    MainWindow& main_;
};

} // namespace kobanu
