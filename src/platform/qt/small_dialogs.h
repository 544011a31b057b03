#pragma once
// Form3 (version) and Form4 (game over): plain windows without a close box,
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

class TForm3Window : public FixedDialog {
public:
    TForm3Window();
    QPushButton* Button1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
};

class TForm4Window : public FixedDialog {
public:
    TForm4Window();
    QLabel* Label1 = nullptr;
    QPushButton* AgnButton = nullptr;
    QPushButton* NewButton = nullptr;
    QPushButton* RetButton = nullptr;
    QPushButton* EndButton = nullptr;
};

// Texts of the version dialog.
inline constexpr const char* VersionLine = "Kobanu Ver 1.50  2006/10/30";
inline constexpr const char* CreditLine = "Kobanu 開発チーム";
inline constexpr const char* ContactLine = "https://kobanu.invalid/";

} // namespace kobanu
