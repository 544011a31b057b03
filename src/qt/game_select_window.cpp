/*
 * Builds the game selection dialog's widgets at fixed positions and wires them so that every edit,
 * click, arrow step and arrow key becomes a call on the GameSelectDialog, reached through the main
 * window's Handle. Sync works the other way: it copies that dialog's state into the widgets with
 * their signals blocked, so the copying is not taken as input. It also opens the window at the
 * stored place when the dialog is shown, and records the place when it hides. UpDownArrows is a
 * two-button stepper that only reports a direction through onStep.
 */
#include "qt/game_select_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWindow>

#include "qt/dialog_widgets.h"
#include "dialogs/game_select_dialog.h"
#include "qt/session.h"
#include "ui/game_window.h"

namespace kobanu {

// ---------------------------------------------------------------- UpDownArrows

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent) {
    // StrongFocus lets the control take the focus by tab or click, so keyPressEvent sees Up and
    // Down. Each button gets NoFocus below, so the focus stays on this widget.
    setFocusPolicy(Qt::StrongFocus);
    const auto arrow = [this](Qt::ArrowType type, bool up) {
        auto* b = new QToolButton(this);
        b->setArrowType(type);
        // While a button is held, auto-repeat emits clicked again and again, and each click is one
        // step.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        // A step is dropped while onStep is unset.
        connect(b, &QToolButton::clicked, this, [this, up] {
            if (onStep) onStep(up);
        });
        return b;
    };
    Up = arrow(Qt::UpArrow, true);
    Down = arrow(Qt::DownArrow, false);
    Up->setObjectName("upArrow");
    Down->setObjectName("downArrow");
}

// Up gets the top half, rounded down, and Down gets the rest. At the 41-pixel height
// GameSelectWindow gives it, Up is 20 rows and Down is 21, so the odd row is not lost.
void UpDownArrows::resizeEvent(QResizeEvent*) {
    const int upper = height() / 2;
    Up->setGeometry(0, 0, width(), upper);
    Down->setGeometry(0, upper, width(), height() - upper);
}

// Up and Down step only when onStep is set; otherwise, and for every other key, the base class
// handles the key.
void UpDownArrows::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && onStep) {
        onStep(event->key() == Qt::Key_Up);
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- GameSelectWindow

GameSelectWindow::GameSelectWindow(MainWindow& main)
    : FixedDialog(QStringLiteral("Game No."), 314, 168, &main), main_(main) {
    setObjectName("gameSelectWindow");
    setFont(UiFont());

    titleLabel = MakeLabel(this, "titleLabel", "Game No. Select :", {16, 24, 116, 15}, 15);

    // The starting text is overwritten by Sync, which writes the dialog's text whenever it
    // differs.
    gameNumberField = new QLineEdit(QStringLiteral("Edit1"), this);
    gameNumberField->setObjectName("gameNumberField");
    gameNumberField->setGeometry(48, 64, 57, 20);
    // A game number is digits: anything else is refused as it is typed,
    // without a box per key. An empty or too large number still reaches OK,
    // which says what is wrong with it.
    gameNumberField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), gameNumberField));
    // Only what the player types is input; the texts Sync puts in are not.
    connect(gameNumberField, &QLineEdit::textEdited, this, [this](const QString& text) {
        Input([t = text.toStdString()](GameSelectDialog& f) { f.UserSetsGameNumberText(t); });
    });

    gameNumberArrows = new UpDownArrows(this);
    gameNumberArrows->setObjectName("gameNumberArrows");
    gameNumberArrows->setGeometry(104, 56, 25, 41);
    // Arrow clicks and the field's arrow keys both end in UserClicksUpDown, so the dialog alone
    // computes the new number.
    gameNumberArrows->onStep = [this](bool up) { Input([up](GameSelectDialog& f) { f.UserClicksUpDown(up); }); };
    // Lets eventFilter catch the field's Up and Down keys before the line edit does.
    gameNumberField->installEventFilter(this);

    byLevelCheck = new QCheckBox(U(TextOf(Text::ByLevelCheck)), this);
    byLevelCheck->setObjectName("byLevelCheck");
    byLevelCheck->setGeometry(160, 32, 145, 17);
    // clicked fires only on the player's click, not on setChecked.
    connect(byLevelCheck, &QCheckBox::clicked, this, [this](bool on) {
        Input([on](GameSelectDialog& f) { f.UserSetsByLevel(on); });
    });

    okButton = MakeButton(this, "okButton", "OK", {72, 128, 75, 25});
    cancelButton = MakeButton(this, "cancelButton", tr("キャンセル"), {176, 128, 75, 25});
    // OK and Cancel call the dialog's OnOk and OnCancel directly instead of going through Input.
    // Both do nothing when no game selection is open.
    connect(okButton, &QPushButton::clicked, this, [this] {
        main_.Handle([](GameWindow& f) {
            if (f.GameSelection()) f.GameSelection()->OnOk();
        });
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        main_.Handle([](GameWindow& f) {
            if (f.GameSelection()) f.GameSelection()->OnCancel();
        });
    });

    levelCombo = new QComboBox(this);
    levelCombo->setObjectName("levelCombo");
    levelCombo->setEditable(true);
    // Typing must not pick an entry or add one: a typed text leaves no entry
    // selected, and only Enter on an entry's exact text chooses it.
    levelCombo->setCompleter(nullptr);
    // NoInsert keeps Enter on a typed text from adding it as a new entry.
    levelCombo->setInsertPolicy(QComboBox::NoInsert);
    levelCombo->setGeometry(208, 64, 81, 20);
    levelCombo->setVisible(false);
    // activated fires only when the player chooses an entry, not when SyncControls sets the index.
    connect(levelCombo, &QComboBox::activated, this, [this](int index) {
        Input([index](GameSelectDialog& f) { f.UserSelectsCombo(index); });
    });
    // Typing in the combo is reported through its own line edit, apart from choosing an entry.
    connect(levelCombo->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        Input([t = text.toStdString()](GameSelectDialog& f) { f.UserTypesComboText(t); });
    });

    levelLabel = MakeLabel(this, "levelLabel", "---", {232, 64, 18, 12});
    noGameLabel = MakeLabel(this, "noGameLabel", U(TextOf(Text::NoGameFound)), {152, 68, 46, 12});
    noGameLabel->setVisible(false);
    // Under the level, whichever way the game is chosen.
    verdictLabel = MakeLabel(this, "verdictLabel", "", {232, 92, 70, 12});

    setTabOrder(gameNumberField, gameNumberArrows);
    setTabOrder(gameNumberArrows, byLevelCheck);
    setTabOrder(byLevelCheck, okButton);
    setTabOrder(okButton, cancelButton);
    // The combo comes after the buttons in the tab order, though it sits beside the check box.
    setTabOrder(cancelButton, levelCombo);
    SetButtons(okButton, cancelButton);
}

bool GameSelectWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gameNumberField && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked out, so number-pad arrows count as plain. For example,
        // KeypadModifier alone leaves NoModifier, while Ctrl+Up keeps Ctrl and goes on to the
        // field.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            gameNumberArrows->onStep(key->key() == Qt::Key_Up);
            // Returning true keeps the line edit from also handling the key.
            return true;
        }
    }
    return FixedDialog::eventFilter(watched, event);
}

// The call is dropped when the game window has no game selection open.
void GameSelectWindow::Input(const std::function<void(GameSelectDialog&)>& call) {
    main_.Handle([&call](GameWindow& f) {
        if (f.GameSelection()) call(*f.GameSelection());
    });
}

void GameSelectWindow::SyncControls(const GameSelectDialog& d) {
    // The blockers keep the setters below from firing textEdited, clicked or activated as if the
    // player had acted. They are released when the function returns.
    const QSignalBlocker b1(gameNumberField), b2(byLevelCheck), b3(levelCombo), b4(levelCombo->lineEdit());
    if (windowTitle() != U(d.window.caption)) setWindowTitle(U(d.window.caption));
    SetLabel(titleLabel, d.titleLabel.text, d.titleLabel.visible);
    SetLabel(levelLabel, d.levelLabel.text, d.levelLabel.visible);
    SetLabel(noGameLabel, d.noGameLabel.text, d.noGameLabel.visible);
    SetLabel(verdictLabel, d.verdictLabel.text, d.verdictLabel.visible);

    // Only a real change is written, so the cursor stays where the player
    // is typing.
    if (gameNumberField->text() != U(d.gameNumberField.text)) gameNumberField->setText(U(d.gameNumberField.text));
    gameNumberField->setReadOnly(d.gameNumberField.readOnly);
    gameNumberField->setEnabled(d.gameNumberField.enabled);
    gameNumberField->setVisible(d.gameNumberField.visible);

    byLevelCheck->setText(U(d.byLevelCheck.caption));
    byLevelCheck->setChecked(d.byLevelCheck.checked);
    byLevelCheck->setEnabled(d.byLevelCheck.enabled);
    byLevelCheck->setVisible(d.byLevelCheck.visible);

    // The list is rebuilt only when the count or any text differs, so an unchanged list keeps its
    // state. For example, the dialog's {"1","2"} against a combo holding {"1","3"} fails at index
    // 1, so the combo is cleared and refilled.
    bool sameItems = levelCombo->count() == int(d.levelCombo.items.size());
    for (int i = 0; sameItems && i < levelCombo->count(); ++i)
        sameItems = levelCombo->itemText(i) == U(d.levelCombo.items[std::size_t(i)]);
    if (!sameItems) {
        levelCombo->clear();
        for (const std::string& item : d.levelCombo.items) levelCombo->addItem(U(item));
    }
    // The index is set before the edit text because setting it replaces the edit text with the
    // entry's text. The dialog's own text, such as a typed one with no entry selected, is then
    // written over it.
    if (levelCombo->currentIndex() != d.levelCombo.selected) levelCombo->setCurrentIndex(d.levelCombo.selected);
    if (levelCombo->currentText() != U(d.levelCombo.text)) levelCombo->setEditText(U(d.levelCombo.text));
    levelCombo->setVisible(d.levelCombo.visible);
}

void GameSelectWindow::Sync(GameWindow& gameWindow) {
    if (!gameWindow.GameSelection()) return;
    GameSelectDialog& d = *gameWindow.GameSelection();
    // A shown dialog is mirrored every time. Only the first Sync after opening places the window
    // and selects the whole number, so typing replaces it.
    if (d.window.shown) {
        SyncControls(d);
        if (!isVisible()) {
            // It opens where it was last left (read from the settings at start).
            OpenDialogAt(this, main_, d.window.place.left, d.window.place.top);
            gameNumberField->setFocus();
            gameNumberField->selectAll();
        }
    } else if (isVisible()) {
        // The position is saved before hiding, so the next opening returns to where the player
        // left the window.
        d.window.place = {y(), x()};
        hide();
    }
}

void GameSelectWindow::StorePlace(GameWindow& gameWindow) {
    // Only an open window's position is taken; a hidden one's was already saved when Sync hid it.
    if (gameWindow.GameSelection() && isVisible()) gameWindow.GameSelection()->window.place = {y(), x()};
}

// Hides only; the dialog and its stored place are left as they are.
void GameSelectWindow::HideForQuit() { hide(); }

} // namespace kobanu
