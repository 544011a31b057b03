/*
 * Shows the game-number dialog in Qt as a view of the TForm5 held by the main form. Each control's
 * user signal goes through Input or MainWindow::Handle to a TForm5 method, and only while
 * form1.form5 exists. Sync copies the model back into the controls with their signals blocked, so
 * writing a value is not taken for input, and opens or hides the window as window.shown says.
 * UpDownArrows is the spin control: two auto-repeating arrow buttons and the Up and Down keys all
 * call onStep.
 */
#include "platform/qt/form5_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWindow>

#include "platform/qt/dialog_widgets.h"
#include "catalogue/form5.h"
#include "platform/qt/session.h"
#include "shell/form1.h"

namespace kobanu {

// ---------------------------------------------------------------- UpDownArrows

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent) {
    // The widget takes focus and the arrow keys while its buttons never do, so tabbing reaches the
    // pair as one control.
    setFocusPolicy(Qt::StrongFocus);
    const auto arrow = [this](Qt::ArrowType type, bool up) {
        auto* b = new QToolButton(this);
        b->setArrowType(type);
        // Holding a button repeats clicked, and each repeat is one step.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, up] {
            if (onStep) onStep(up);
        });
        return b;
    };
    Up = arrow(Qt::UpArrow, true);
    Down = arrow(Qt::DownArrow, false);
    Up->setObjectName("UpArrow");
    Down->setObjectName("DownArrow");
}

void UpDownArrows::resizeEvent(QResizeEvent*) {
    // With an odd height the down button gets the extra pixel: at 41, up is 20 high and down 21.
    const int upper = height() / 2;
    Up->setGeometry(0, 0, width(), upper);
    Down->setGeometry(0, upper, width(), height() - upper);
}

void UpDownArrows::keyPressEvent(QKeyEvent* event) {
    // Other keys, and arrows when no onStep is set, go on to QWidget.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && onStep) {
        onStep(event->key() == Qt::Key_Up);
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- Form5Window

Form5Window::Form5Window(MainWindow& main)
    : FixedDialog(QStringLiteral("Game No."), 314, 168), main_(main) {
    setObjectName("Form5");
    setFont(UiFont());

    Label1 = MakeLabel(this, "Label1", "Game No. Select :", {16, 24, 116, 15}, 15);

    Edit1 = new QLineEdit(QStringLiteral("Edit1"), this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(48, 64, 57, 20);
    // Only what the player types is input; the texts Sync puts in are not.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& text) {
        Input([t = text.toStdString()](TForm5& f) { f.UserSetsEdit1Text(t); });
    });

    UpDown1 = new UpDownArrows(this);
    UpDown1->setObjectName("UpDown1");
    UpDown1->setGeometry(104, 56, 25, 41);
    UpDown1->onStep = [this](bool up) { Input([up](TForm5& f) { f.UserClicksUpDown(up); }); };

    Check1 = new QCheckBox(QString::fromUtf8("難易度ごとに選択する"), this);
    Check1->setObjectName("Check1");
    Check1->setGeometry(160, 32, 145, 17);
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) {
        Input([on](TForm5& f) { f.UserSetsCheck1(on); });
    });

    Button1 = MakeButton(this, "Button1", "OK", {72, 128, 75, 25});
    Button2 = MakeButton(this, "Button2", "キャンセル", {176, 128, 75, 25});
    connect(Button1, &QPushButton::clicked, this, [this] {
        // Nothing happens when the main form holds no form5.
        main_.Handle([](TForm1& f) {
            if (f.form5) f.form5->Button1Click();
        });
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        main_.Handle([](TForm1& f) {
            if (f.form5) f.form5->Button2Click();
        });
    });

    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    // Typing must not pick an entry or add one: a typed text leaves no entry
    // selected, and only Enter on an entry's exact text chooses it.
    Combo1->setCompleter(nullptr);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setGeometry(208, 64, 81, 20);
    Combo1->setVisible(false);
    // activated fires only on the player's choice, not on setCurrentIndex, so SyncControls' own
    // selection is not fed back.
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        Input([index](TForm5& f) { f.UserSelectsCombo(index); });
    });
    // The combo's line edit reports typing apart from choosing an entry.
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        Input([t = text.toStdString()](TForm5& f) { f.UserTypesComboText(t); });
    });

    Label2 = MakeLabel(this, "Label2", "---", {232, 64, 18, 12});
    Label3 = MakeLabel(this, "Label3", "該当なし:", {152, 68, 46, 12});
    Label3->setVisible(false);

    // Tab runs from the number field through the arrows, the check box and both buttons to the
    // combo.
    setTabOrder(Edit1, UpDown1);
    setTabOrder(UpDown1, Check1);
    setTabOrder(Check1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Combo1);

}

void Form5Window::Input(const std::function<void(TForm5&)>& call) {
    // call is captured by reference, so it stays valid only while Input is running.
    main_.Handle([&call](TForm1& f) {
        if (f.form5) call(*f.form5);
    });
}

void Form5Window::SyncControls(const TForm5& d) {
    // Signals of the edits and the combo are blocked so that what is written here is not sent back
    // as input.
    const QSignalBlocker b1(Edit1), b2(Check1), b3(Combo1), b4(Combo1->lineEdit());
    if (windowTitle() != U(d.window.caption)) setWindowTitle(U(d.window.caption));
    SetLabel(Label1, d.Label1.text, d.Label1.visible);
    SetLabel(Label2, d.Label2.text, d.Label2.visible);
    SetLabel(Label3, d.Label3.text, d.Label3.visible);

    // Only a real change is written, so the cursor stays where the player
    // is typing.
    if (Edit1->text() != U(d.Edit1.text)) Edit1->setText(U(d.Edit1.text));
    Edit1->setReadOnly(d.Edit1.readOnly);
    Edit1->setEnabled(d.Edit1.enabled);
    Edit1->setVisible(d.Edit1.visible);

    Check1->setText(U(d.Check1.caption));
    Check1->setChecked(d.Check1.checked);
    Check1->setEnabled(d.Check1.enabled);
    Check1->setVisible(d.Check1.visible);

    // The items are rebuilt only when their count or any text differs, since clearing resets the
    // current index; index and text are set again just below.
    bool sameItems = Combo1->count() == int(d.Combo1.items.size());
    for (int i = 0; sameItems && i < Combo1->count(); ++i)
        sameItems = Combo1->itemText(i) == U(d.Combo1.items[std::size_t(i)]);
    if (!sameItems) {
        Combo1->clear();
        for (const std::string& item : d.Combo1.items) Combo1->addItem(U(item));
    }
    // Order matters: on an editable combo setCurrentIndex replaces the edit text with the entry's,
    // so the model's text is written after it.
    if (Combo1->currentIndex() != d.Combo1.selected) Combo1->setCurrentIndex(d.Combo1.selected);
    if (Combo1->currentText() != U(d.Combo1.text)) Combo1->setEditText(U(d.Combo1.text));
    Combo1->setVisible(d.Combo1.visible);
}

void Form5Window::Sync(TForm1& form1) {
    if (!form1.form5) return;
    TForm5& d = *form1.form5;
    if (d.window.shown) {
        SyncControls(d);
        if (!isVisible()) {
            // It opens where it was last left (read from the settings at start).
            OpenDialogAt(this, main_, d.window.place.left, d.window.place.top);
            // Focus and a full selection only on opening, so typing replaces the number at once.
            Edit1->setFocus();
            Edit1->selectAll();
        }
    } else if (isVisible()) {
        // The position is kept on hiding so the next opening uses it; y() goes to the place's
        // first member, x() to its second.
        d.window.place = {y(), x()};
        hide();
    }
}

void Form5Window::StorePlace(TForm1& form1) {
    // Only an open dialog's position is taken; a hidden one keeps what was stored when it hid.
    if (form1.form5 && isVisible()) form1.form5->window.place = {y(), x()};
}

// Hides without touching the model, so window.shown and place stay as they were.
void Form5Window::HideForQuit() { hide(); }

} // namespace kobanu
