// The window in English, as a desktop in another language gets it: every
// menu, tool tip and dialog speaks English in words that fit their
// controls, the designed keys stay, and the help opens the English pages.
#include <QAbstractButton>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTranslator>

#include "qt/game_select_window.h"
#include "qt/settings_window.h"
#include "qt/statistics_window.h"
#include "qt/tool_icons.h"
#include "qt_fixture.h"
#include "text/texts.h"

namespace kobanu::qttest {
namespace {

// For one test: the core's texts and the Qt layer's catalogue in English;
// the Japanese of the other tests comes back afterwards.
class InEnglish {
public:
    // The core's language is switched before the catalogue is loaded and installed, and both
    // before the test builds any window, so every text the widgets ask for is found in English. If
    // the file cannot be loaded, loaded stays false and the translator is still installed, just
    // empty.
    InEnglish() {
        SetLanguage(Language::English);
        loaded = translator.load(TranslationFile(Language::English, Assets()));
        QCoreApplication::installTranslator(&translator);
    }
    // Undone in the reverse order: the translator leaves the application first, then the core goes
    // back to Japanese, so the tests that follow in the same process see their usual texts.
    ~InEnglish() {
        QCoreApplication::removeTranslator(&translator);
        SetLanguage(Language::Japanese);
    }
    // Each test asserts this first, so a missing catalogue fails as one clear assertion rather
    // than as dozens of Japanese texts.
    bool loaded = false;

private:
    // A member, so it stays alive for as long as it is installed; the destructor removes it before
    // it is destroyed.
    QTranslator translator;
};

// Looks at each UTF-16 code unit against three Unicode blocks: CJK punctuation with hiragana and
// katakana, the unified ideographs, and the full- and halfwidth forms. For example, "Pairs 12"
// gives false, and "簡単" gives true at its first character.
bool HasJapanese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef)) return true;
    }
    return false;
}

// Every text a dialog shows: its title, labels, buttons and page tabs. The
// language list names Japanese in Japanese, as such lists do.
void ExpectAllEnglish(QWidget* dialog) {
    // Only labels and buttons are read. Other widgets leave text empty, which passes, and combo
    // box items are never looked at. That is how the language list can keep its Japanese name.
    EXPECT_FALSE(HasJapanese(dialog->windowTitle())) << dialog->windowTitle().toStdString();
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        // A widget is never both a label and a button, so this assignment never overwrites a
        // label's text.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        EXPECT_FALSE(HasJapanese(text)) << w->objectName().toStdString() << ": " << text.toStdString();
    }
    for (QTabWidget* pages : dialog->findChildren<QTabWidget*>()) {
        for (int i = 0; i < pages->count(); ++i) EXPECT_FALSE(HasJapanese(pages->tabText(i))) << pages->tabText(i).toStdString();
        // The tabs side by side, none cut short.
        EXPECT_LE(pages->tabBar()->sizeHint().width(), pages->width());
    }
}

// Menu titles are compared as one ordered list that includes the mnemonic ampersands, so a moved
// menu or a changed access key fails here.
TEST(EnglishWindow, MenusAndToolTipsSpeakEnglishAndKeepTheDesignedKeys) {
    InEnglish english;
    ASSERT_TRUE(english.loaded);
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    MainWindow& w = r.W();

    QStringList titles;
    for (QAction* menu : w.menuBar()->actions()) titles << menu->text();
    EXPECT_EQ(titles, QStringList({"&Game", "&Record", "&Help"}));
    // This also reaches nested submenus. Separators are skipped because they carry no text.
    for (QMenu* menu : w.menuBar()->findChildren<QMenu*>()) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            EXPECT_FALSE(a->text().isEmpty());
            EXPECT_FALSE(HasJapanese(a->text())) << a->text().toStdString();
        }
    }
    // Text and key must both match exactly, including the trailing spaces of the record entry; an
    // empty sequence means the entry must have no shortcut.
    const struct {
        Control control;
        const char* text;
        QKeySequence key;
    } designed[] = {
        {Control::NewGameMenu, "New Game", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {Control::UndoMenu, "Undo", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {Control::RedoMenu, "Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {Control::RestartMenu, "Restart Deal", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {Control::PauseMenu, "Pause", QKeySequence(Qt::Key_P)},
        {Control::HintMenu, "Hint", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {Control::AssistMenu, "Assist", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {Control::SettingsMenu, "Settings", QKeySequence()},
        {Control::StatisticsMenu, "Statistics", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {Control::ExitMenu, "Quit", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {Control::RecordMenu, "REC       ", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {Control::PlayMenu, "PLAY", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {Control::HelpMenu, "Help", QKeySequence(Qt::Key_F1)},
    };
    // The assertion stops the test on a missing action before it is dereferenced; its message
    // names the entry.
    for (const auto& d : designed) {
        QAction* a = w.ActionFor(d.control);
        ASSERT_NE(a, nullptr) << d.text;
        EXPECT_EQ(a->text(), QString::fromUtf8(d.text));
        EXPECT_EQ(a->shortcut(), d.key) << d.text;
    }
    // Every button defined in the tool bar table needs a tip. The icon name in the message tells
    // which one failed.
    for (const ToolButtonDef& def : ToolButtons) {
        const QString tip = w.ButtonFor(def.control)->toolTip();
        EXPECT_FALSE(tip.isEmpty()) << def.icon;
        EXPECT_FALSE(HasJapanese(tip)) << tip.toStdString();
    }
    EXPECT_EQ(w.ButtonFor(Control::NewButton)->toolTip(), QString("Choose a Game"));
    EXPECT_EQ(w.ButtonFor(Control::PauseButton)->toolTip(), QString("Pause"));
    EXPECT_EQ(w.findChild<QLabel*>("pairsLabel")->toolTip(), QString("Pairs you can take now"));
    // The core's words on the tool bar: the pairs left and the level.
    EXPECT_EQ(r.F().Ui().pairsText.rfind("Pairs ", 0), 0u) << r.F().Ui().pairsText;
}

// The assertion inside the look lambda returns only from the lambda, so a dialog that fails does
// not stop the checks of the ones after it; the trace names which dialog failed.
TEST(EnglishWindow, EveryDialogSpeaksEnglishInWordsThatFit) {
    InEnglish english;
    ASSERT_TRUE(english.loaded);
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    MainWindow& w = r.W();
    const auto look = [](QWidget* dialog, const char* name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(dialog->isVisible());
        ExpectAllEnglish(dialog);
        ExpectNothingClipped(dialog);
    };

    // Each dialog is closed before the next one opens, because the main window takes no input
    // while a dialog is up.
    w.ActionFor(Control::AboutMenu)->trigger();
    look(w.About(), "about");
    EXPECT_EQ(w.About()->windowTitle(), QString("About Kobanu"));
    QTest::keyClick(w.About(), Qt::Key_Escape);

    w.ActionFor(Control::NewGameMenu)->trigger();
    GameSelectWindow& select = r.app.gameSelectWindow.Get();
    look(&select, "game selection");
    // By level: the list and its levels in English too.
    QTest::mouseClick(select.byLevelCheck, Qt::LeftButton, {}, QPoint(4, select.byLevelCheck->height() / 2));
    ASSERT_TRUE(select.levelCombo->isVisible());
    EXPECT_EQ(select.levelCombo->itemText(0), QString("Easy"));
    look(&select, "game selection by level");
    QTest::keyClick(&select, Qt::Key_Escape);

    w.ActionFor(Control::SettingsMenu)->trigger();
    SettingsWindow& settings = r.app.settingsWindow.Get();
    // Each tab is made current in turn, so every page is checked while it is the one shown.
    for (int page = 0; page < settings.pages->count(); ++page) {
        settings.pages->setCurrentIndex(page);
        look(&settings, qPrintable(settings.pages->tabText(page)));
    }
    EXPECT_EQ(settings.languageCombo->count(), 3);
    EXPECT_EQ(settings.languageCombo->itemText(2), QString("English"));
    QTest::keyClick(&settings, Qt::Key_Escape);

    w.ActionFor(Control::StatisticsMenu)->trigger();
    look(&r.app.statisticsWindow.Get(), "statistics");
    // Closed with its own button, then input is confirmed back, because the game that follows is
    // played on the main window's board.
    QTest::mouseClick(r.app.statisticsWindow.Get().closeButton, Qt::LeftButton);
    ASSERT_TRUE(r.W().InputEnabled());

    PlayIntoGameOver(r);
    look(w.GameOver(), "game over");
}

TEST(EnglishWindow, HelpOpensTheEnglishPagesOfTheSameTopics) {
    InEnglish english;
    const std::string dir = HelpDir(Assets(), Language::English);
    HelpWindow help(dir);
    const char* topics[] = {"Contents", "How to Play", "Controls", "Hints and Assist", "Can It Be Won?",
                            "Recording and Playback", "Difficulty", "Time, Statistics and Resuming", "Settings",
                            "Where the Files Are"};
    ASSERT_EQ(help.Topics()->count(), int(std::size(topics)));
    for (int i = 0; i < help.Topics()->count(); ++i) EXPECT_EQ(help.Topics()->item(i)->text(), QString(topics[i]));
    ExpectEveryLinkResolves(help, QString::fromStdString(dir));
    // Page for page the Japanese ones, and no Japanese left in them but the
    // language's own name.
    HelpWindow japanese(HelpDir(Assets(), Language::Japanese));
    ASSERT_EQ(japanese.Topics()->count(), help.Topics()->count());
    // Row 0, the contents page, is skipped. Each other row must carry the same stored data as the
    // Japanese row at the same place, so the two languages pair page for page.
    for (int i = 1; i < help.Topics()->count(); ++i) {
        EXPECT_EQ(help.Topics()->item(i)->data(Qt::UserRole), japanese.Topics()->item(i)->data(Qt::UserRole));
        help.Topics()->setCurrentRow(i);
        QString text = help.Page()->toPlainText();
        text.remove(QString::fromUtf8("日本語"));
        EXPECT_FALSE(HasJapanese(text)) << help.Topics()->item(i)->text().toStdString();
    }
}

} // namespace
} // namespace kobanu::qttest
