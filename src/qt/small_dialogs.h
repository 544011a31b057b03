#pragma once
// The version dialog and the game-over dialog: plain windows shown and hidden
// by the dialog window rule, never run as modal loops.
#include <functional>

#include <QCoreApplication>
#include <QDialog>

class QPushButton;
class QLabel;

namespace kobanu {

// A dialog window that only its own buttons end. It belongs to the window
// that opens it (the main window) and stays above it; while it is shown that
// window takes no input, yet no modal loop runs: it is shown and hidden.
// Enter presses the default button (the focused one, when that is a
// button); Esc and the title bar's close button press the escape button
// (Cancel, or Close where there is none), and do nothing without one.
class FixedDialog : public QDialog {
public:
    FixedDialog(const QString& caption, int clientWidth, int clientHeight, QWidget* owner = nullptr);
    void SetButtons(QPushButton* defaultButton, QPushButton* escapeButton);
    QPushButton* EscapeButton() const { return escapeButton_; }
    // Esc and the close button: the escape button's click; nothing without one.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* escapeButton_ = nullptr;
};

class AboutWindow : public FixedDialog {
    Q_DECLARE_TR_FUNCTIONS(AboutWindow)

public:
    explicit AboutWindow(QWidget* owner = nullptr);
    QPushButton* okButton = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* aboutLabel = nullptr;
    QLabel* creditLabel = nullptr;
    QLabel* licenceLabel = nullptr;
};

class GameOverWindow : public FixedDialog {
    Q_DECLARE_TR_FUNCTIONS(GameOverWindow)

public:
    explicit GameOverWindow(QWidget* owner = nullptr);
    QLabel* messageLabel = nullptr;
    QPushButton* tryAgainButton = nullptr;
    QPushButton* newGameButton = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* quitButton = nullptr;
    // Below the four: back to the last position that can still be cleared.
    QPushButton* backToWinnableButton = nullptr;
};

// Texts of the version dialog, one under the other, each centred.
inline constexpr const char* VersionLine = "Kobanu Ver 1.50  2006/10/30";
inline constexpr const char* AboutLine = QT_TRANSLATE_NOOP("AboutWindow", "牌を２枚ずつ取って盤を空にする一人遊び");
inline constexpr const char* CreditLine = QT_TRANSLATE_NOOP("AboutWindow", "Kobanu 開発チーム");
inline constexpr const char* LicenceLine = "MIT License";

} // namespace kobanu
