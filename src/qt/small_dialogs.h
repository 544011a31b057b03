#pragma once
// The version dialog and the game-over dialog: plain windows without a close box,
// shown and hidden by the dialog window rule, never run as modal loops.
#include <functional>

#include <QWidget>

class QPushButton;
class QLabel;

namespace kobanu {

// A top-level window that only its own buttons end: no close box, the
// window manager's close request and Esc are refused.
class FixedDialog : public QWidget {
public:
    FixedDialog(const QString& caption, int clientWidth, int clientHeight);

protected:
    void closeEvent(QCloseEvent* event) override;
};

class AboutWindow : public FixedDialog {
public:
    AboutWindow();
    QPushButton* okButton = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* creditLabel = nullptr;
    QLabel* contactLabel = nullptr;
};

class GameOverWindow : public FixedDialog {
public:
    GameOverWindow();
    QLabel* messageLabel = nullptr;
    QPushButton* tryAgainButton = nullptr;
    QPushButton* newGameButton = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* quitButton = nullptr;
    // Below the four: back to the last position that can still be cleared.
    QPushButton* backToWinnableButton = nullptr;
};

// Texts of the version dialog.
inline constexpr const char* VersionLine = "Kobanu Ver 1.50  2006/10/30";
inline constexpr const char* CreditLine = "Kobanu 開発チーム";
inline constexpr const char* ContactLine = "https://kobanu.invalid/";

} // namespace kobanu
