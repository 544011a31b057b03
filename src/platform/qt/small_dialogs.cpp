/*
 * Makes the version and game-over windows from fixed-size top-level windows that refuse to be
 * closed. Labels take their text's size, and buttons are placed at fixed pixel positions. Each
 * window names its widgets so that they can be found by object name.
 */
#include "platform/qt/small_dialogs.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kobanu {

namespace {

// The label is resized to fit its text after the font is set, so only its corner is fixed.
QLabel* MakeLabel(QWidget* parent, const char* text, int x, int y, int pixels) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    QFont f = l->font();
    f.setPixelSize(pixels);
    l->setFont(f);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPushButton* MakeButton(QWidget* parent, const char* text, int x, int y, int w, int h) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setGeometry(x, y, w, h);
    // Enter presses the focused button, as in any dialog.
    b->setAutoDefault(true);
    return b;
}

} // namespace

FixedDialog::FixedDialog(const QString& caption, int clientWidth, int clientHeight)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(caption);
    setFixedSize(clientWidth, clientHeight);
}

void FixedDialog::closeEvent(QCloseEvent* event) {
    // A close request is refused, so the window stays open until code hides it, for example from
    // one of its buttons.
    event->ignore();
}

TForm3Window::TForm3Window() : FixedDialog(QString::fromUtf8("バージョン"), 282, 160) {
    setObjectName("Form3");
    auto* group = new QGroupBox(this);
    group->setObjectName("GroupBox1");
    group->setGeometry(8, 0, 265, 121);
    Label1 = MakeLabel(group, VersionLine, 48, 32, 13);
    Label2 = MakeLabel(group, CreditLine, 104, 56, 13);
    Label3 = MakeLabel(group, ContactLine, 64, 88, 12);
    Label1->setObjectName("Label1");
    Label2->setObjectName("Label2");
    Label3->setObjectName("Label3");
    Button1 = MakeButton(this, "OK", 104, 128, 75, 25);
    Button1->setObjectName("Button1");
}

TForm4Window::TForm4Window() : FixedDialog(QString::fromUtf8("おわり"), 239, 129) {
    setObjectName("Form4");
    Label1 = MakeLabel(this, "Game  Over  !!", 48, 16, 24);
    Label1->setObjectName("Label1");
    AgnButton = MakeButton(this, "やり直す", 16, 64, 97, 25);
    NewButton = MakeButton(this, "別の配置で開始", 16, 96, 97, 25);
    RetButton = MakeButton(this, "戻る", 128, 64, 97, 25);
    EndButton = MakeButton(this, "終了する", 128, 96, 97, 25);
    AgnButton->setObjectName("AgnButton");
    NewButton->setObjectName("NewButton");
    RetButton->setObjectName("RetButton");
    EndButton->setObjectName("EndButton");
    // Tab moves down the left column and then up the right one: from Agn at (16,64) to New at
    // (16,96), then End at (128,96), then Ret at (128,64).
    setTabOrder(AgnButton, NewButton);
    setTabOrder(NewButton, EndButton);
    setTabOrder(EndButton, RetButton);
}

} // namespace kobanu
