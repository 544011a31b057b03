#include "qt/small_dialogs.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kobanu {

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int pixels) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(pixels);
    l->setFont(f);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, int x, int y, int w, int h) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, h);
    // Enter presses the focused button, as in any dialog.
    b->setAutoDefault(true);
    return b;
}

} // namespace

FixedDialog::FixedDialog(const QString& caption, int clientWidth, int clientHeight, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    setFixedSize(clientWidth, clientHeight);
    // The owner takes no input while this is shown; no event loop of its own.
    setWindowModality(Qt::WindowModal);
}

void FixedDialog::SetButtons(QPushButton* defaultButton, QPushButton* escapeButton) {
    if (defaultButton) defaultButton->setDefault(true);
    escapeButton_ = escapeButton;
}

void FixedDialog::reject() {
    if (escapeButton_ && escapeButton_->isVisible() && escapeButton_->isEnabled()) escapeButton_->click();
}

void FixedDialog::closeEvent(QCloseEvent* event) {
    // The window stays until the core hides it: the title bar's close button
    // is the escape button (Cancel, or Close where there is no Cancel), which
    // tells the core, and the dialog's Sync hides the window.
    event->ignore();
    reject();
}

AboutWindow::AboutWindow(QWidget* owner) : FixedDialog(tr("バージョン"), 282, 160, owner) {
    setObjectName("aboutWindow");
    auto* group = new QGroupBox(this);
    group->setObjectName("aboutGroup");
    group->setGeometry(8, 0, 265, 121);
    // Each line centred across the box, at even steps, whatever its face's
    // width: no two lines start at made-up places.
    const auto line = [group](const char* name, const QString& text, int top, int pixels) {
        QLabel* l = MakeLabel(group, text, 0, top, pixels);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        l->setGeometry(4, top, group->width() - 8, std::max(l->height(), pixels + 6));
        return l;
    };
    versionLabel = line("versionLabel", VersionLine, 14, 13);
    aboutLabel = line("aboutLabel", tr(AboutLine), 40, 12);
    creditLabel = line("creditLabel", tr(CreditLine), 66, 13);
    licenceLabel = line("licenceLabel", LicenceLine, 92, 12);
    okButton = MakeButton(this, "OK", 104, 128, 75, 25);
    okButton->setObjectName("okButton");
    // Its one button is both: Enter and Esc close it.
    SetButtons(okButton, okButton);
}

GameOverWindow::GameOverWindow(QWidget* owner) : FixedDialog(tr("おわり"), 239, 161, owner) {
    setObjectName("gameOverWindow");
    messageLabel = MakeLabel(this, "Game  Over  !!", 48, 16, 24);
    messageLabel->setObjectName("messageLabel");
    tryAgainButton = MakeButton(this, tr("やり直す"), 16, 64, 97, 25);
    newGameButton = MakeButton(this, tr("別の配置で開始"), 16, 96, 97, 25);
    backButton = MakeButton(this, tr("戻る"), 128, 64, 97, 25);
    quitButton = MakeButton(this, tr("終了する"), 128, 96, 97, 25);
    tryAgainButton->setObjectName("tryAgainButton");
    newGameButton->setObjectName("newGameButton");
    backButton->setObjectName("backButton");
    quitButton->setObjectName("quitButton");
    backToWinnableButton = MakeButton(this, tr("クリア可能な局面まで戻す"), 16, 128, 209, 25);
    backToWinnableButton->setObjectName("backToWinnableButton");
    setTabOrder(tryAgainButton, newGameButton);
    setTabOrder(newGameButton, quitButton);
    setTabOrder(quitButton, backButton);
    setTabOrder(backButton, backToWinnableButton);
    // Enter tries again (or presses the focused button); Esc goes back to
    // the board, the one choice that changes nothing.
    SetButtons(tryAgainButton, backButton);
}

} // namespace kobanu
