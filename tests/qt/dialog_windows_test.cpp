// The game selection and settings dialogs as the player meets them: opened
// from the tool bar, typed into, stepped with the arrows, closed with their
// buttons, and checked for text that does not fit its control.
#include <filesystem>
#include <functional>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "qt/game_select_window.h"
#include "qt/settings_window.h"
#include "qt/small_dialogs.h"
#include "qt/statistics_window.h"
#include "qt/help_window.h"
#include "qt_fixture.h"
#include "settings/settings_file.h"

namespace kobanu::qttest {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

void ClickTool(GameRun& r, Control c) {
    QToolButton* b = r.W().ButtonFor(c);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

TEST(GameSelectionWindow, TypedNumberArrowsAndOkDealTheGame) {
    TempHome home;
    home.KeepUnrated();
    GameRun r(home);
    ASSERT_TRUE(r.started);
    GameSelectWindow& d = r.app.gameSelectWindow.Get();
    EXPECT_FALSE(d.isVisible());

    ClickTool(r, Control::NewButton);
    ASSERT_TRUE(d.isVisible());
    EXPECT_FALSE(r.W().InputEnabled());
    EXPECT_EQ(d.windowTitle(), U("Game No."));
    EXPECT_EQ(d.size(), QSize(314, 168));
    EXPECT_EQ(d.pos(), QPoint(367, 256));
    EXPECT_EQ(d.gameNumberField->text(), U("2"));
    EXPECT_EQ(d.levelLabel->text(), U("---"));
    EXPECT_FALSE(d.levelCombo->isVisible());
    EXPECT_FALSE(d.noGameLabel->isVisible());
    ExpectNothingClipped(&d);

    // The field opens selected, so the first key replaces the number; each
    // key is normalised at once.
    QTest::keyClicks(d.gameNumberField, "1");
    EXPECT_EQ(d.gameNumberField->text(), U("1"));
    QTest::keyClicks(d.gameNumberField, "2");
    EXPECT_EQ(d.gameNumberField->text(), U("12"));
    EXPECT_EQ(r.F().GameSelection()->gameNumberArrows.position, 12);

    // Only digits are taken: a letter, a sign or a space never reaches the
    // field, and no box stops the typing.
    for (const char* refused : {"x", "-", " ", "+", "e", "."}) {
        QTest::keyClicks(d.gameNumberField, QString::fromUtf8(refused));
        EXPECT_EQ(d.gameNumberField->text(), U("12")) << refused;
    }
    EXPECT_TRUE(r.errors.empty());
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_EQ(r.F().GameSelection()->gameNumberArrows.position, 12);

    QTest::mouseClick(d.gameNumberArrows->Up, Qt::LeftButton);
    EXPECT_EQ(d.gameNumberField->text(), U("13"));
    QTest::mouseClick(d.gameNumberArrows->Down, Qt::LeftButton);
    QTest::mouseClick(d.gameNumberArrows->Down, Qt::LeftButton);
    EXPECT_EQ(d.gameNumberField->text(), U("11"));
    d.gameNumberArrows->setFocus();
    QTest::keyClick(d.gameNumberArrows, Qt::Key_Up);
    EXPECT_EQ(d.gameNumberField->text(), U("12"));

    QTest::mouseClick(d.okButton, Qt::LeftButton);
    EXPECT_EQ(r.F().CurrentGame().GameNumber(), 12);
    EXPECT_EQ(r.W().windowTitle(), U("Kobanu #12"));
    // Game 12 is a deal the unclearable test catches: after its message the
    // dialog is open again at the next game, and Cancel keeps game 12.
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "この面はクリア不可能です");
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(r.W().InputEnabled());
    EXPECT_EQ(d.gameNumberField->text(), U("13"));
    // Where the player leaves it is where it opens next, and what shutdown stores.
    d.move(120, 140);
    QTest::mouseClick(d.cancelButton, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(r.W().InputEnabled());
    EXPECT_EQ(r.F().CurrentGame().GameNumber(), 12);
    EXPECT_EQ(r.F().GameSelection()->window.place.left, 120);
    EXPECT_EQ(r.F().GameSelection()->window.place.top, 140);
    ClickTool(r, Control::NewButton);
    EXPECT_EQ(d.pos(), QPoint(120, 140));
    QTest::mouseClick(d.cancelButton, Qt::LeftButton);
    EXPECT_TRUE(r.errors.empty());
}

// The title bar's close button and Esc are the dialog's Cancel (its Close
// where it has no Cancel): the dialog goes, the main window takes input
// again, and what the player changed in the dialog is dropped.
TEST(DialogClose, TitleBarCloseAndEscCancelEveryDialog) {
    TempHome home;
    home.KeepUnrated();
    GameRun r(home);
    ASSERT_TRUE(r.started);
    MainWindow& w = r.W();
    GameSelectWindow& select = r.app.gameSelectWindow.Get();
    SettingsWindow& settings = r.app.settingsWindow.Get();
    struct Dialog {
        const char* name;
        FixedDialog* window;
        std::function<void()> openAndChange;
        std::function<void()> expectUnchanged;
    };
    std::string ini;
    const Dialog dialogs[] = {
        {"game selection", &select,
         [&] {
             ClickTool(r, Control::NewButton);
             select.gameNumberField->selectAll();
             QTest::keyClicks(select.gameNumberField, "25");
         },
         [&] {
             EXPECT_EQ(r.F().CurrentGame().GameNumber(), 1);
             EXPECT_EQ(w.windowTitle(), U("Kobanu #1"));
         }},
        {"settings", &settings,
         [&] {
             ini = home.ReadIni();
             ClickTool(r, Control::SettingsButton);
             settings.pages->setCurrentIndex(1);
             QTest::mouseClick(settings.randomStartCheck, Qt::LeftButton);
         },
         [&] { EXPECT_EQ(home.ReadIni(), ini); }},
        {"statistics", &r.app.statisticsWindow.Get(), [&] { w.ActionFor(Control::StatisticsMenu)->trigger(); }, [] {}},
        {"version", w.About(), [&] { w.ActionFor(Control::AboutMenu)->trigger(); }, [] {}},
        {"game over", w.GameOver(),
         [&] {
             r.W().Handle([](GameWindow& f) { f.StartGame(1); });
             PlayIntoGameOver(r);
         },
         [&] {
             // Back to the board as it was left: the same deal, nothing undone.
             EXPECT_EQ(r.F().CurrentGame().GameNumber(), 1);
             EXPECT_GT(r.F().CurrentGame().RemovedCount(), 0);
             EXPECT_FALSE(r.F().GameOverDialog().shown);
         }},
    };
    const std::pair<const char*, std::function<void(QWidget*)>> ways[] = {
        {"Esc", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"close button", [](QWidget* d) { d->close(); }},
    };
    for (const Dialog& d : dialogs)
        for (const auto& [way, end] : ways) {
            SCOPED_TRACE(std::string(d.name) + ", " + way);
            d.openAndChange();
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_TRUE(d.window->isVisible());
            EXPECT_TRUE(d.window->windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_FALSE(w.InputEnabled());
            end(d.window);
            EXPECT_FALSE(d.window->isVisible());
            EXPECT_TRUE(w.InputEnabled());
            d.expectUnchanged();
        }
    EXPECT_TRUE(r.errors.empty());
    EXPECT_TRUE(r.boxes.empty());
}

TEST(GameSelectionWindow, ChoiceByDifficultyMirrorsTheList) {
    TempHome home;
    home.KeepUnrated();
    GameRun r(home);
    ASSERT_TRUE(r.started);
    r.F().MutableCatalogue().RateGame(5, 2);
    r.F().MutableCatalogue().RateGame(9, 2);
    GameSelectWindow& d = r.app.gameSelectWindow.Get();
    ClickTool(r, Control::NewButton);
    ASSERT_TRUE(d.isVisible());

    // At unrated game 2 the list takes "簡単" and finds no easy game.
    QTest::mouseClick(d.byLevelCheck, Qt::LeftButton);
    EXPECT_TRUE(d.byLevelCheck->isChecked());
    EXPECT_TRUE(d.levelCombo->isVisible());
    EXPECT_FALSE(d.levelLabel->isVisible());
    EXPECT_TRUE(d.gameNumberField->isReadOnly());
    EXPECT_EQ(d.levelCombo->currentIndex(), 0);
    EXPECT_EQ(d.levelCombo->currentText(), U("簡単"));
    EXPECT_TRUE(d.noGameLabel->isVisible());
    EXPECT_EQ(d.gameNumberField->text(), U("2"));

    // Two entries down the list: "やや難問", and the field jumps to game 5.
    QTest::keyClick(d.levelCombo, Qt::Key_Down);
    QTest::keyClick(d.levelCombo, Qt::Key_Down);
    EXPECT_EQ(d.levelCombo->currentText(), U("やや難問"));
    EXPECT_EQ(d.gameNumberField->text(), U("5"));
    EXPECT_FALSE(d.noGameLabel->isVisible());
    QTest::mouseClick(d.gameNumberArrows->Up, Qt::LeftButton);
    EXPECT_EQ(d.gameNumberField->text(), U("9"));

    // Typing into the list's field selects no entry: at rated game 9 the
    // search finds nothing and the number stays.
    d.levelCombo->lineEdit()->selectAll();
    QTest::keyClicks(d.levelCombo->lineEdit(), "a");
    EXPECT_EQ(d.levelCombo->currentIndex(), -1);
    EXPECT_EQ(d.levelCombo->currentText(), U("a"));
    EXPECT_TRUE(d.noGameLabel->isVisible());
    EXPECT_EQ(d.gameNumberField->text(), U("9"));

    QTest::mouseClick(d.cancelButton, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(r.W().InputEnabled());
    EXPECT_EQ(r.F().CurrentGame().GameNumber(), 1);
}

TEST(SettingsWindow, RatingUpdateNumberAndSpeed) {
    TempHome home;
    home.KeepUnrated();
    GameRun r(home);
    ASSERT_TRUE(r.started);
    const std::filesystem::path levelBin = std::filesystem::path(home.paths.dataDir) / "level.bin";
    std::filesystem::remove(levelBin);
    SettingsWindow& d = r.app.settingsWindow.Get();

    ClickTool(r, Control::SettingsButton);
    ASSERT_TRUE(d.isVisible());
    EXPECT_FALSE(r.W().InputEnabled());
    EXPECT_EQ(d.windowTitle(), U("設定"));
    EXPECT_EQ(d.size(), QSize(329, 404)); // four more options and the language than it was drawn for
    ASSERT_EQ(d.pages->count(), 4);
    const char* tabs[] = {"難易度", "設定", "牌の画像", "終了画像"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.pages->tabText(i), U(tabs[i]));
    EXPECT_EQ(d.pages->currentIndex(), 0);
    EXPECT_EQ(d.gameNumberLabel->text(), U("1"));
    for (QRadioButton* b : d.ratingButtons) EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(d.tileFileField->text(), U("Pai.bmp"));
    EXPECT_EQ(d.tilePreview->Image().size(), QSize(35, 50));
    EXPECT_EQ(d.endPreview->Image().isNull(), false);
    EXPECT_EQ(d.speedBar->value(), 1000);
    ExpectNothingClipped(&d);

    QTest::mouseClick(d.ratingButtons[2], Qt::LeftButton);
    QTest::mouseClick(d.updateRatingButton, Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(levelBin));
    EXPECT_EQ(std::filesystem::file_size(levelBin), 192006u);
    EXPECT_EQ(r.F().Catalogue().LevelOf(1), 2);
    EXPECT_TRUE(r.W().LevelLabel()->text().startsWith(U("Level : やや難問")));

    // Another number typed over the game's: unrated game 7 checks no button.
    QTest::mouseClick(d.gameNumberLabel, Qt::LeftButton);
    ASSERT_TRUE(d.gameNumberField->isVisible());
    EXPECT_FALSE(d.gameNumberLabel->isVisible());
    QTest::keyClicks(d.gameNumberField, "7");
    EXPECT_EQ(d.gameNumberField->text(), U("7"));
    EXPECT_EQ(r.F().Options()->gameNumberLabel.text, "7");
    for (QRadioButton* b : d.ratingButtons) EXPECT_FALSE(b->isChecked());

    // The speed, on its own page, with the keyboard: one page step.
    QTest::mouseClick(d.pages->tabBar(), Qt::LeftButton, {},
                      d.pages->tabBar()->tabRect(1).center());
    EXPECT_EQ(d.pages->currentIndex(), 1);
    d.speedBar->setFocus();
    QTest::keyClick(d.speedBar, Qt::Key_PageUp);
    EXPECT_EQ(r.F().Options()->speedBar.position, 1500);

    QTest::mouseClick(d.okButton, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(r.W().InputEnabled());
    EXPECT_EQ(r.W().PlaybackTimer().interval(), 1500);
    EXPECT_EQ(r.F().Settings().ReadInteger("Mode", "Interval", 0), 1500);
    EXPECT_EQ(r.F().Catalogue().LevelOf(1), 2);
    EXPECT_EQ(r.F().Catalogue().LevelOf(7), -1);
    EXPECT_TRUE(r.errors.empty());
}

// The help viewer lists our pages in the index's order, and no page links
// to a page or a picture that is not there.
TEST(HelpPages, TopicsInOrderAndEveryLinkResolves) {
    const QString dir = QString::fromStdString(Assets() + "/help");
    HelpWindow help(Assets() + "/help");
    const char* topics[] = {"目次", "遊び方", "操作", "ヒントとちょっとお助け", "クリアできるかどうか", "記録と再生", "難易度",
                            "経過時間・統計・続きから", "設定", "ファイルの場所"};
    ASSERT_EQ(help.Topics()->count(), int(std::size(topics)));
    for (int i = 0; i < help.Topics()->count(); ++i) EXPECT_EQ(help.Topics()->item(i)->text(), U(topics[i]));

    ExpectEveryLinkResolves(help, dir);
    for (int i = 0; i < help.Topics()->count(); ++i) {
        help.Topics()->setCurrentRow(i);
        EXPECT_TRUE(help.Page()->toPlainText().contains(U(topics[i]))) << i;
    }
}

} // namespace
} // namespace kobanu::qttest
