// The window as a desktop player expects it: dialogs owned by the window
// that opens them, Esc and Enter, the keyboard on the board and in the
// menus, Qt's own texts in Japanese, and a close that never traps.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "qt/game_select_window.h"
#include "qt/settings_window.h"
#include "qt/small_dialogs.h"
#include "qt_fixture.h"
#include "render/cursor_outline.h"

namespace kobanu::qttest {
namespace {

// Builds a QString from UTF-8 bytes, so the Japanese literals below compare equal to the texts Qt
// shows in the widgets.
QString U(const char* s) { return QString::fromUtf8(s); }

// Activation comes back from the window system later, so this polls for up to 2000 ms; it returns
// false on timeout, and the callers' ASSERT_TRUE then stops the test.
bool BecomesActive(QWidget* w) {
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 2000);
}

// The real boxes and file dialogs, seen by the test instead of a person.
void UseRealBoxes(GameRun& r) {
    // With all three hooks null the platform raises real Qt message boxes and file dialogs, and
    // the test answers them through boxObserver instead.
    r.app.platform.answerHook = nullptr;
    r.app.platform.errorHook = nullptr;
    r.app.platform.fileDialogHook = nullptr;
}

// For each dialog: its owner and modality are checked before it opens, the main window's locked
// state while it is open, and the return of focus after Esc.
TEST(DialogOwners, EveryDialogBelongsToTheMainWindowWhichTakesNoInputMeanwhile) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    MainWindow& w = r.W();
    ASSERT_TRUE(BecomesActive(&w));
    EXPECT_EQ(QApplication::focusWidget(), w.Board());
    // The dialog pointer is taken before opening, so the same object is checked before and after
    // open() runs.
    struct Opener {
        const char* name;
        QWidget* dialog;
        std::function<void()> open;
    };
    const Opener openers[] = {
        {"version", w.About(), [&] { w.ActionFor(Control::AboutMenu)->trigger(); }},
        {"game selection", &r.app.gameSelectWindow.Get(), [&] { w.ActionFor(Control::NewGameMenu)->trigger(); }},
        {"settings", &r.app.settingsWindow.Get(), [&] { w.ActionFor(Control::SettingsMenu)->trigger(); }},
        {"game over", w.GameOver(), [&] {
             // Played until a removal leaves no pair.
             PlayIntoGameOver(r);
         }},
    };
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.name);
        // A null result means the dialog is not a FixedDialog; the assert ends only this case, and
        // SCOPED_TRACE names which one.
        auto* dialog = dynamic_cast<FixedDialog*>(o.dialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parentWidget(), &w);
        EXPECT_TRUE(dialog->isWindow());
        // Window-modal blocks only the parent window, which is why the main window's own widgets
        // are then checked one by one as disabled.
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        o.open();
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_NE(dialog->windowHandle(), nullptr);
        // The transient parent ties the native window to the main window, so the window manager
        // keeps the dialog over it.
        EXPECT_EQ(dialog->windowHandle()->transientParent(), w.windowHandle());
        EXPECT_TRUE(dialog->isEnabled());
        EXPECT_FALSE(w.InputEnabled());
        EXPECT_FALSE(w.centralWidget()->isEnabled());
        EXPECT_FALSE(w.menuBar()->isEnabled());
        // The dialog just opened must be the one the main window reports on top.
        EXPECT_EQ(w.TopDialog(), dialog);
        EXPECT_TRUE(BecomesActive(dialog));
        // Its escape button ends it, and the main window has the keys again.
        ASSERT_NE(dialog->EscapeButton(), nullptr);
        // The assert above ensures an escape button exists; Esc is expected to press it, hide the
        // dialog, and give the keys back to the board.
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(w.InputEnabled());
        EXPECT_TRUE(BecomesActive(&w));
        EXPECT_EQ(QApplication::focusWidget(), w.Board());
    }
}

// A box raised from a dialog belongs to that dialog and gives it the focus
// back; a box of the main window belongs to the main window. Qt's own texts
// are Japanese.
TEST(DialogOwners, BoxesBelongToWhoRaisedThemAndSpeakJapanese) {
    TempHome home;
    // A file that is not a picture: choosing it in the file dialog makes the settings window raise
    // an error box about the end picture.
    const std::string notAPicture = home.base + "/broken.bmp";
    std::ofstream(notAPicture) << "not a picture";
    GameRun r(home);
    ASSERT_TRUE(r.started);
    UseRealBoxes(r);
    SettingsWindow& s = r.app.settingsWindow.Get();
    struct Seen {
        std::string kind;
        QWidget* parent;
        QStringList buttons;
        QString name;
    };
    std::vector<Seen> seen;
    // Called with each box Qt raises: it records the box's kind, owner, button texts and object
    // name, then answers it. File dialogs get the broken file and accept; message boxes get No
    // when they have it, otherwise Ok, so questions are declined and errors dismissed.
    r.app.platform.boxObserver = [&](QDialog& box) {
        QStringList texts;
        for (QPushButton* b : box.findChildren<QPushButton*>()) texts << b->text();
        if (auto* fd = qobject_cast<QFileDialog*>(&box)) {
            seen.push_back({"file", box.parentWidget(), texts, box.objectName()});
            fd->selectFile(QString::fromStdString(notAPicture));
            QMetaObject::invokeMethod(fd, "accept");
        } else if (auto* mb = qobject_cast<QMessageBox*>(&box)) {
            seen.push_back({mb->text().toStdString(), box.parentWidget(), texts, box.objectName()});
            if (QAbstractButton* no = mb->button(QMessageBox::No)) no->click();
            else mb->button(QMessageBox::Ok)->click();
        }
    };

    r.W().ActionFor(Control::SettingsMenu)->trigger();
    ASSERT_TRUE(BecomesActive(&s));
    // Index 3 is the page that holds browseEndButton.
    s.pages->setCurrentIndex(3);
    QTest::mouseClick(s.browseEndButton, Qt::LeftButton);
    // Two boxes in order: the file dialog, then the error about the unreadable picture, both owned
    // by the settings window, not the main window.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, "file");
    EXPECT_EQ(seen[0].name, "openDialog");
    EXPECT_EQ(seen[0].parent, &s);
    // No English "Cancel" but the Japanese one shows that Qt's own translations are loaded.
    EXPECT_FALSE(seen[0].buttons.contains("Cancel"));
    EXPECT_TRUE(seen[0].buttons.contains(U("キャンセル"))) << seen[0].buttons.join(",").toStdString();
    EXPECT_EQ(seen[1].kind, "終了画像ファイルが開けません");
    EXPECT_EQ(seen[1].name, "messageBox");
    EXPECT_EQ(seen[1].parent, &s);
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(BecomesActive(&s));
    QTest::keyClick(&s, Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());

    // The restart question of the main window, answered No.
    ASSERT_TRUE(BecomesActive(&r.W()));
    // Ctrl+R raises the restart question; the observer answers No, so the game goes on and the
    // main window gets the focus back.
    QTest::keyClick(&r.W(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].parent, &r.W());
    EXPECT_TRUE(seen[2].buttons.contains(U("はい(&Y)"))) << seen[2].buttons.join(",").toStdString();
    EXPECT_TRUE(seen[2].buttons.contains(U("いいえ(&N)")));
    EXPECT_TRUE(BecomesActive(&r.W()));
}

TEST(DialogKeys, GameSelectionEnterEscAndTheNumberField) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    GameSelectWindow& d = r.app.gameSelectWindow.Get();
    r.W().ActionFor(Control::NewGameMenu)->trigger();
    ASSERT_TRUE(d.isVisible());
    ASSERT_TRUE(BecomesActive(&d));
    // The number field has the focus as soon as the dialog opens.
    EXPECT_EQ(QApplication::focusWidget(), d.gameNumberField);
    // Erasing the number raises nothing; the up and down keys step it from
    // the last whole number as the arrows do.
    QTest::keyClick(d.gameNumberField, Qt::Key_Backspace);
    // An empty field raises no error box; r.errors stays empty.
    EXPECT_EQ(d.gameNumberField->text(), QString());
    EXPECT_TRUE(r.errors.empty());
    // Stepping works from the last whole number in the field: 2, Up gives 3, Down twice gives 1,
    // and Down from 1 wraps to 32000.
    QTest::keyClick(d.gameNumberField, Qt::Key_Up);
    EXPECT_EQ(d.gameNumberField->text(), U("3"));
    QTest::keyClick(d.gameNumberField, Qt::Key_Down);
    QTest::keyClick(d.gameNumberField, Qt::Key_Down);
    EXPECT_EQ(d.gameNumberField->text(), U("1"));
    QTest::keyClick(d.gameNumberField, Qt::Key_Down);
    EXPECT_EQ(d.gameNumberField->text(), U("32000"));
    // Esc is Cancel: nothing dealt.
    QTest::keyClick(d.gameNumberField, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    // Esc cancels, so the game is still number 1.
    EXPECT_EQ(r.F().CurrentGame().GameNumber(), 1);
    // Enter in the field is OK.
    r.W().ActionFor(Control::NewGameMenu)->trigger();
    ASSERT_TRUE(d.isVisible());
    // Selecting all first makes the typed 7 replace the text rather than append to it.
    d.gameNumberField->selectAll();
    QTest::keyClicks(d.gameNumberField, "7");
    QTest::keyClick(d.gameNumberField, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(r.F().CurrentGame().GameNumber(), 7);
    EXPECT_EQ(r.W().windowTitle(), U("Kobanu #7"));
    EXPECT_TRUE(r.errors.empty());
}

TEST(DialogKeys, SettingsEnterIsOkEscIsCancelAndQuickRemovalIsBelowTheOptions) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    SettingsWindow& d = r.app.settingsWindow.Get();
    r.W().ActionFor(Control::SettingsMenu)->trigger();
    ASSERT_TRUE(d.isVisible());
    ASSERT_TRUE(BecomesActive(&d));
    // Page 1 is the options page that holds the quick removal check.
    d.pages->setCurrentIndex(1);
    ASSERT_NE(d.quickRemovalCheck, nullptr);
    EXPECT_EQ(d.quickRemovalCheck->parentWidget(), d.optionsPage);
    EXPECT_EQ(d.quickRemovalCheck->text(), U("同じ牌を２つ選ぶとすぐに取り除く"));
    EXPECT_FALSE(d.quickRemovalCheck->isChecked());
    // The check must lie wholly below each of these four widgets and inside its page, so it is
    // neither overlapped nor clipped.
    for (QWidget* above : {static_cast<QWidget*>(d.randomStartCheck), static_cast<QWidget*>(d.keepAssistCheck),
                           static_cast<QWidget*>(d.speedBar), static_cast<QWidget*>(d.speedScale)})
        EXPECT_GT(d.quickRemovalCheck->geometry().top(), above->geometry().bottom());
    EXPECT_TRUE(d.optionsPage->rect().contains(d.quickRemovalCheck->geometry()));

    // Esc takes nothing over.
    QTest::mouseClick(d.quickRemovalCheck, Qt::LeftButton);
    // The click changes only the dialog's option state; the settings file and the running game
    // take nothing until the dialog is accepted.
    EXPECT_TRUE(r.F().Options()->quickRemovalCheck.checked);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(r.F().Settings().ReadBool("Mode", "QuickRemove", false));
    EXPECT_FALSE(r.F().CurrentGame().QuickRemoval());
    // Enter is OK: stored, and the game plays by it at once.
    r.W().ActionFor(Control::SettingsMenu)->trigger();
    ASSERT_TRUE(d.isVisible());
    d.pages->setCurrentIndex(1);
    EXPECT_FALSE(d.quickRemovalCheck->isChecked());
    QTest::mouseClick(d.quickRemovalCheck, Qt::LeftButton);
    // Return pressed on the check itself must still accept the dialog, not just toggle the check.
    d.quickRemovalCheck->setFocus();
    QTest::keyClick(d.quickRemovalCheck, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(r.F().Settings().ReadBool("Mode", "QuickRemove", false));
    EXPECT_TRUE(r.F().CurrentGame().QuickRemoval());
    EXPECT_TRUE(r.errors.empty());
}

// Settings that cannot be written are reported once, and the window closes.
TEST(Close, UnwritableSettingsAreReportedOnceAndTheWindowStillCloses) {
    TempHome home;
    // A known ini content, so that the file can afterwards be shown unchanged.
    home.WriteIni("[Game]\nGameNo=3\n");
    GameRun r(home);
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(BecomesActive(&r.W()));
    ::chmod(home.Ini().c_str(), 0444);
    // The close question is answered Yes, so the close goes ahead despite the write failing.
    r.answers = {Answer::Yes};
    QTest::keyClick(&r.W(), Qt::Key_X, Qt::ControlModifier);
    // Exactly one question and exactly one error: the failed write is reported once, not again on
    // each try.
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].title, "Close?");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "設定ファイル " + home.Ini() + " に書き込めません");
    EXPECT_FALSE(r.W().isVisible());
    // The file is read-only, so its content is exactly as written before the run.
    EXPECT_EQ(home.ReadIni(), "[Game]\nGameNo=3\n");
}

TEST(KeyboardPlay, ArrowsShowTheCursorReturnClicksAndTheMouseHidesIt) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(BecomesActive(&r.W()));
    BoardView* board = r.W().Board();
    ASSERT_EQ(QApplication::focusWidget(), board);
    // Counts pixels whose colour, alpha masked off, equals the cursor outline colour; zero means
    // no outline is drawn.
    const auto outlinePixels = [&] {
        int n = 0;
        const QImage& img = board->Image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == CursorRgb;
        return n;
    };
    EXPECT_EQ(outlinePixels(), 0);
    // The first arrow key shows the cursor; over 100 outline pixels prove it is drawn, not only
    // flagged.
    QTest::keyClick(board, Qt::Key_Down);
    EXPECT_TRUE(r.F().CurrentGame().CursorShown());
    EXPECT_GT(outlinePixels(), 100);
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) QTest::keyClick(board, k);
    EXPECT_EQ(r.F().CurrentGame().CursorCell(), (BoardPos{2, 1}));
    // Space and Return both select the tile under the cursor; Backspace clears the selection.
    QTest::keyClick(board, Qt::Key_Space);
    EXPECT_EQ(r.F().CurrentGame().SelectionCount(), 1);
    QTest::keyClick(board, Qt::Key_Backspace);
    EXPECT_EQ(r.F().CurrentGame().SelectionCount(), 0);
    QTest::keyClick(board, Qt::Key_Return);
    EXPECT_EQ(r.F().CurrentGame().SelectionCount(), 1);
    // The designed shortcuts still work from the board: Ctrl+H shows a hint.
    QTest::keyClick(board, Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(r.F().CurrentGame().HintMode());
    // A right click near the bottom-right corner leaves hint mode and hides the cursor, and the
    // outline disappears from the image.
    QTest::mouseClick(board, Qt::RightButton, {}, QPoint(board->width() - 2, board->height() - 2));
    EXPECT_FALSE(r.F().CurrentGame().HintMode());
    EXPECT_FALSE(r.F().CurrentGame().CursorShown());
    EXPECT_EQ(outlinePixels(), 0);
}

TEST(KeyboardPlay, F10AndAltWithTheMarkedLetterOpenTheMenus) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    MainWindow& w = r.W();
    ASSERT_TRUE(BecomesActive(&w));
    const QList<QAction*> menus = w.menuBar()->actions();
    // The menu bar has three menus; F10 opens the first, and Alt with G, R and H opens menus 0, 1
    // and 2.
    ASSERT_EQ(menus.size(), 3);
    QTest::keyClick(w.Board(), Qt::Key_F10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menus[0]->menu()->isVisible(); }, 2000));
    // Each open menu is hidden so that the next key reaches the main window, which must be active
    // again before the press.
    menus[0]->menu()->hide();
    struct Case {
        Qt::Key key;
        int menu;
    };
    for (const Case& c : {Case{Qt::Key_G, 0}, Case{Qt::Key_R, 1}, Case{Qt::Key_H, 2}}) {
        ASSERT_TRUE(BecomesActive(&w));
        QTest::keyClick(&w, c.key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return menus[c.menu]->menu()->isVisible(); }, 2000)) << c.menu;
        menus[c.menu]->menu()->hide();
    }
}

} // namespace
} // namespace kobanu::qttest
