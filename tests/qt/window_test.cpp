// The game window as the player meets it: start-up, controls, close, and the
// dialog window rule, driven through the real widgets.
#include <functional>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "model/pairs.h"
#include "qt/game_select_window.h"
#include "qt/help_window.h"
#include "qt/progress_window.h"
#include "qt/small_dialogs.h"
#include "qt/settings_window.h"
#include "qt/statistics_window.h"
#include "record/resume_file.h"
#include "qt_fixture.h"
#include "settings/settings_file.h"

namespace kobanu::qttest {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

void Activate(QWidget* w) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 2000));
}

bool IsStepOrStop(Control c) {
    return c == Control::StepButton || c == Control::StepMenu || c == Control::StopButton || c == Control::StopMenu;
}

TEST(FirstStart, WindowBoundsCaptionAndEveryControl) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.boxes.empty());
    MainWindow& w = r.W();
    EXPECT_EQ(w.pos(), QPoint(307, 115));
    // The window is as large as its board area needs to show the frame 1:1.
    EXPECT_EQ(w.Board()->size(), QSize(622, 504));
    EXPECT_EQ(w.width(), 622);
    EXPECT_EQ(w.Board()->PictureFit(), (FitRect{0, 0, 622, 504}));
    EXPECT_EQ(r.F().GetRenderer().Scale(), 1);
    EXPECT_EQ(w.windowTitle(), U("Kobanu #1"));
    EXPECT_TRUE(w.InputEnabled());
    for (int i = 0; i < ControlCount; ++i) {
        const Control c = Control(i);
        // Redo has nothing to take at the start.
        const bool redo = c == Control::RedoButton || c == Control::RedoMenu;
        const bool on = !IsStepOrStop(c) && !redo;
        QAction* a = w.ActionFor(c);
        ASSERT_NE(a, nullptr) << ControlName(c);
        EXPECT_EQ(a->isEnabled(), on) << ControlName(c);
        if (QToolButton* b = w.ButtonFor(c)) EXPECT_EQ(b->isEnabled(), on) << ControlName(c);
    }
    EXPECT_FALSE(w.ButtonFor(Control::AssistButton)->isChecked());
    EXPECT_TRUE(w.ButtonFor(Control::AssistButton)->isCheckable());
    EXPECT_TRUE(w.ActionFor(Control::AssistMenu)->isCheckable());
    EXPECT_FALSE(w.ActionFor(Control::AssistMenu)->isChecked());
    EXPECT_EQ(w.LevelLabel()->text().toStdString(), r.F().Ui().levelText);
    EXPECT_FALSE(w.PlaybackTimer().isActive());
    EXPECT_EQ(w.PlaybackTimer().interval(), 1000);
    // The progress window is gone once the board is drawn; the dialogs wait hidden.
    EXPECT_EQ(r.app.platform.Progress(), nullptr);
    EXPECT_FALSE(w.About()->isVisible());
    EXPECT_FALSE(w.GameOver()->isVisible());
    EXPECT_EQ(w.GameOver()->pos(), QPoint(367, 256));
    // The board control shows the presented frame.
    const Picture& shown = r.F().GetRenderer().PresentedPicture();
    const QImage& img = w.Board()->Image();
    ASSERT_EQ(img.size(), QSize(shown.width, shown.height));
    int differ = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) differ += (img.pixel(x, y) & 0xFFFFFF) != shown.At(x, y);
    EXPECT_EQ(differ, 0);
}

TEST(FirstStart, MenusToolBarAndSharedActions) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    MainWindow& w = r.W();
    struct Item {
        Control control;
        const char* caption;
        QKeySequence key;
        Control button; // the tool button sharing the handler, or Count
    };
    const Item items[] = {
        {Control::NewGameMenu, "新ゲーム開始", QKeySequence("Ctrl+N"), Control::NewButton},
        {Control::UndoMenu, "牌を１つ戻す", QKeySequence("Ctrl+B"), Control::UndoButton},
        {Control::RedoMenu, "戻した牌を取り直す", QKeySequence("Ctrl+Shift+Z"), Control::RedoButton},
        {Control::BackToWinnableMenu, "クリア可能な局面まで戻す", QKeySequence("Ctrl+Shift+B"), Control::BackToWinnableButton},
        {Control::RestartMenu, "最初からやり直す　　　　　", QKeySequence("Ctrl+R"), Control::RestartButton},
        {Control::PauseMenu, "一時停止", QKeySequence("P"), Control::PauseButton},
        {Control::HintMenu, "ヒント", QKeySequence("Ctrl+H"), Control::HintButton},
        {Control::SafeHintMenu, "安全なヒント", QKeySequence("Ctrl+Shift+H"), Control::Count},
        {Control::DemoMenu, "デモ（解き方を見る）", QKeySequence("Ctrl+D"), Control::Count},
        {Control::AssistMenu, "ちょっとお助け", QKeySequence("Ctrl+A"), Control::Count},
        {Control::SettingsMenu, "設定", QKeySequence(), Control::SettingsButton},
        {Control::ExitMenu, "終了", QKeySequence("Ctrl+X"), Control::Count},
        {Control::StatisticsMenu, "統計", QKeySequence("Ctrl+T"), Control::Count},
        {Control::RecordMenu, "REC       ", QKeySequence("Ctrl+W"), Control::RecordButton},
        {Control::PlayMenu, "PLAY", QKeySequence("Ctrl+P"), Control::PlayButton},
        {Control::StepMenu, "Step", QKeySequence("Ctrl+S"), Control::StepButton},
        {Control::StopMenu, "STOP", QKeySequence("Ctrl+C"), Control::StopButton},
        {Control::HelpMenu, "ヘルプ", QKeySequence("F1"), Control::Count},
        {Control::AboutMenu, "バージョン表示", QKeySequence(), Control::Count},
    };
    // The common keys beside the designed ones.
    EXPECT_EQ(w.ActionFor(Control::RedoMenu)->shortcuts().value(1), QKeySequence("Ctrl+Y"));
    EXPECT_EQ(w.ActionFor(Control::UndoMenu)->shortcuts().value(1), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(w.ActionFor(Control::ExitMenu)->shortcuts().value(1), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(w.ActionFor(Control::CancelButton)->shortcut(), QKeySequence("Esc"));
    EXPECT_EQ(w.ActionFor(Control::PauseMenu)->shortcuts().value(1), QKeySequence(Qt::Key_Pause));
    EXPECT_TRUE(w.ActionFor(Control::PauseMenu)->isCheckable());
    for (const Item& it : items) {
        QAction* a = w.ActionFor(it.control);
        EXPECT_EQ(a->text(), U(it.caption)) << ControlName(it.control);
        EXPECT_EQ(a->shortcut(), it.key) << ControlName(it.control);
        if (it.button != Control::Count) {
            EXPECT_EQ(a, w.ActionFor(it.button)) << ControlName(it.control);
            EXPECT_EQ(w.ButtonFor(it.button)->defaultAction(), a);
        }
    }
    // Menus in order, each found by its role, separators where the table puts them.
    EXPECT_EQ(w.menuBar()->objectName(), "mainMenuBar");
    const QList<QAction*> menus = w.menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    const char* const menuNames[] = {"gameMenu", "recordMenu", "helpMenu"};
    for (int m = 0; m < 3; ++m) EXPECT_EQ(menus[m]->menu(), w.findChild<QMenu*>(menuNames[m])) << menuNames[m];
    for (const char* name : {"hintSeparator", "exitSeparator", "aboutSeparator"}) {
        const QAction* separator = w.findChild<QAction*>(name);
        ASSERT_NE(separator, nullptr) << name;
        EXPECT_TRUE(separator->isSeparator()) << name;
    }
    const std::vector<std::vector<QString>> expected = {
        {U("ゲーム(&G)"), U("新ゲーム開始"), U("盤の選択..."), U("牌を１つ戻す"), U("戻した牌を取り直す"), U("クリア可能な局面まで戻す"), U("最初からやり直す　　　　　"), U("一時停止"), "-",
         U("ヒント"), U("安全なヒント"), U("ちょっとお助け"), U("デモ（解き方を見る）"), U("設定"), U("統計"), "-", U("終了")},
        {U("記録(&R)"), "REC       ", "PLAY", "Step", "STOP"},
        {U("ヘルプ(&H)"), U("ヘルプ"), "-", U("バージョン表示")},
    };
    for (int m = 0; m < 3; ++m) {
        std::vector<QString> seen{menus[m]->text()};
        for (QAction* a : menus[m]->menu()->actions()) seen.push_back(a->isSeparator() ? "-" : a->text());
        EXPECT_EQ(seen, expected[m]);
    }
    struct Tool {
        Control control;
        int left;
        const char* hint;
    };
    const Tool tools[] = {
        {Control::NewButton, 6, "ゲームの選択"},      {Control::UndoButton, 30, "牌を１つ戻す"},
        {Control::RedoButton, 54, "戻した牌を取り直す"}, {Control::RestartButton, 78, "最初からやり直す"},
        {Control::HintButton, 109, "ヒント"},          {Control::AssistButton, 133, "ちょっとお助け"},
        {Control::PlayButton, 164, "PLAY"},            {Control::StepButton, 188, "Step"},
        {Control::StopButton, 212, "Stop/Pause"},      {Control::RecordButton, 236, "REC"},
        {Control::SettingsButton, 267, "設定"},         {Control::CancelButton, 291, "選択のキャンセル"},
        {Control::BackToWinnableButton, 315, "クリア可能な局面まで戻す"}, {Control::PauseButton, 339, "一時停止"},
    };
    for (const Tool& t : tools) {
        QToolButton* b = w.ButtonFor(t.control);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->geometry(), QRect(t.left, 0, 25, 25)) << ControlName(t.control);
        EXPECT_EQ(b->toolTip(), U(t.hint)) << ControlName(t.control);
        EXPECT_FALSE(b->icon().isNull()) << ControlName(t.control);
    }
    EXPECT_EQ(w.ToolBar()->height(), 25);
    EXPECT_EQ(w.ToolBar()->width(), w.width());
    EXPECT_EQ(w.Board()->geometry().top(), w.ToolBar()->geometry().bottom() + 1);
    // The clock keeps to the right edge, the pairs left just left of it and
    // the level label left of them, from the last button on.
    EXPECT_TRUE(w.ClockLabel()->isVisible());
    EXPECT_EQ(w.ClockLabel()->text(), "0:00");
    EXPECT_EQ(w.ClockLabel()->geometry().right(), w.ToolBar()->width() - 5);
    EXPECT_TRUE(w.PairsLabel()->isVisible());
    EXPECT_EQ(w.PairsLabel()->text().toStdString(), r.F().Ui().pairsText);
    EXPECT_EQ(w.PairsLabel()->geometry().right() + 1, w.ClockLabel()->geometry().left());
    EXPECT_EQ(w.LevelLabel()->geometry().right() + 1, w.PairsLabel()->geometry().left());
    EXPECT_GT(w.LevelLabel()->geometry().left(), w.ButtonFor(Control::PauseButton)->geometry().right());
}

// A start builds no dialog window: each is built when its dialog first
// opens, shown at once, and closes as any dialog does.
TEST(FirstStart, DialogWindowsAreBuiltWhenTheirDialogFirstOpens) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    MainWindow& w = r.W();
    EXPECT_TRUE(w.findChildren<FixedDialog*>().isEmpty());
    struct Case {
        const char* name;
        Control open;
        std::function<bool()> built;
        std::function<FixedDialog*()> window;
    };
    const Case cases[] = {
        {"game selection", Control::NewGameMenu, [&] { return r.app.gameSelectWindow.Built(); },
         [&] { return &r.app.gameSelectWindow.Get(); }},
        {"settings", Control::SettingsMenu, [&] { return r.app.settingsWindow.Built(); },
         [&] { return &r.app.settingsWindow.Get(); }},
        {"version", Control::AboutMenu, [&] { return w.findChild<QWidget*>("aboutWindow") != nullptr; }, [&] { return w.About(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.built());
        w.ActionFor(c.open)->trigger();
        ASSERT_TRUE(c.built());
        FixedDialog* d = c.window();
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(w.InputEnabled());
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(w.InputEnabled());
    }
}

// Every object of the windows is named by its role: none carries a form
// designer's numbered default ("Form5", "Edit1", "N6" ...).
TEST(FirstStart, ObjectsAreNamedByTheirRole) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    MainWindow& w = r.W();
    EXPECT_EQ(r.app.gameSelectWindow.Get().objectName(), "gameSelectWindow");
    EXPECT_EQ(r.app.settingsWindow.Get().objectName(), "settingsWindow");
    // The small dialogs' windows too, built as when they are first wanted.
    w.About();
    w.GameOver();
    const QRegularExpression numberedDefault(QStringLiteral("^[A-Za-z]+[0-9]+$"));
    const QObject* windows[] = {&w, &r.app.gameSelectWindow.Get(), &r.app.settingsWindow.Get(),
                                &r.app.statisticsWindow.Get()};
    int named = 0;
    for (const QObject* window : windows) {
        QList<const QObject*> objects{window};
        for (const QObject* o : window->findChildren<QObject*>()) objects.push_back(o);
        for (const QObject* o : objects) {
            const QString name = o->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
            ++named;
            EXPECT_FALSE(numberedDefault.match(name).hasMatch()) << name.toStdString();
        }
    }
    // The walk met the windows' own controls, not only Qt's.
    EXPECT_GT(named, 60);
}

TEST(StoredSettings, AppliedOrIgnoredAtStart) {
    struct Case {
        const char* ini;
        QRect bounds;
        const char* caption;
        QPoint gameOverDialog;
        int interval;
    };
    // A height of 0: the designed default size, whose board area is the
    // frame's 622 x 504.
    const Case cases[] = {
        // A place of 0 or less keeps the designed one; sizes apply as stored.
        {"[Desktop]\nLeft=0\nTop=50\nWidth=700\nHeight=600\n", QRect(307, 50, 700, 600), "Kobanu #1",
         QPoint(367, 256), 1000},
        {"[Desktop]\nLeft=20\nTop=-4\n[Game]\nGameNo=5\n[Mode]\nInterval=250\n", QRect(20, 115, 622, 0),
         "Kobanu #5", QPoint(367, 256), 250},
        {"[Form4]\nTop=100\nLeft=200\n", QRect(307, 115, 622, 0), "Kobanu #1", QPoint(200, 100), 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        TempHome home;
        home.WriteIni(c.ini);
        GameRun r(home);
        ASSERT_TRUE(r.started);
        if (c.bounds.height() == 0) {
            EXPECT_EQ(r.W().pos(), c.bounds.topLeft());
            EXPECT_EQ(r.W().width(), c.bounds.width());
            EXPECT_EQ(r.W().Board()->size(), QSize(622, 504));
        } else {
            EXPECT_EQ(QRect(r.W().pos(), r.W().size()), c.bounds);
        }
        EXPECT_EQ(r.W().windowTitle(), U(c.caption));
        EXPECT_EQ(r.W().GameOver()->pos(), c.gameOverDialog);
        EXPECT_EQ(r.W().PlaybackTimer().interval(), c.interval);
    }
}

// Bounds stored on a larger screen, or before a change of scale gave the
// screen fewer pixels, open whole on the screen there is (1280 x 1024 here).
TEST(StoredSettings, BoundsBeyondTheScreenAreBroughtBack) {
    struct Case {
        const char* ini;
        QSize size; // empty: smaller than stored, as large as the screen allows
    };
    const Case cases[] = {
        {"[Desktop]\nLeft=900\nTop=700\nWidth=3000\nHeight=2000\n", QSize()},
        {"[Desktop]\nLeft=1000\nTop=900\nWidth=700\nHeight=600\n", QSize(700, 600)},
        {"[Desktop]\nLeft=2000\nTop=100\nWidth=640\nHeight=560\n", QSize(640, 560)}, // past the second screen's right edge
        {"[Desktop]\nWidth=100\nHeight=80\n", QSize(480, 0)},                          // below the minimum
    };
    const QRect screen(0, 0, 2560, 1024); // both screens
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        TempHome home;
        home.WriteIni(c.ini);
        GameRun r(home);
        ASSERT_TRUE(r.started);
        QTest::qWait(50);
        const QRect frame = r.W().frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (c.size.isEmpty()) {
            EXPECT_GE(r.W().width(), r.W().minimumWidth());
            EXPECT_GE(r.W().height(), r.W().minimumHeight());
            if (c.size.width() > 0) EXPECT_EQ(r.W().size(), r.W().minimumSize());
            else EXPECT_GT(r.W().width(), 1200);
        } else {
            EXPECT_EQ(r.W().size(), c.size);
        }
    }
}

// ---- the board at the screen's pixels

// The shown picture read back from the board control, in device pixels.
QImage Shown(BoardView* v) {
    QImage shot = v->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shot;
}

// Waits for the renderer to take the scale the board area asks for.
bool ScaleBecomes(GameRun& r, int k) {
    return QTest::qWaitFor([&] { return r.F().GetRenderer().Scale() == k; }, 3000);
}

// On a screen with twice the pixels (the second screen here), the board area
// of the default window is 1244 x 1008 device pixels: the frame is drawn at
// scale 2 and shown pixel for pixel, and clicks find their tiles.
TEST(BoardScale, OnAScreenWithTwiceThePixelsTheFrameAtTwoPixelForPixel) {
    TempHome home;
    home.WriteIni("[Desktop]\nLeft=1500\nTop=100\n");
    GameRun r(home);
    ASSERT_TRUE(r.started);
    BoardView* v = r.W().Board();
    ASSERT_EQ(v->devicePixelRatioF(), 2.0);
    ASSERT_TRUE(ScaleBecomes(r, 2));
    EXPECT_EQ(v->size(), QSize(622, 504));
    EXPECT_EQ(v->PictureFit(), (FitRect{0, 0, 1244, 1008}));
    const Picture& frame = r.F().GetRenderer().PresentedPicture();
    ASSERT_EQ(QSize(frame.width, frame.height), QSize(1244, 1008));
    const QImage shown = Shown(v);
    ASSERT_EQ(shown.size(), QSize(1244, 1008));
    int differ = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) differ += (shown.pixel(x, y) & 0xFFFFFF) != frame.At(x, y);
    EXPECT_EQ(differ, 0);
    RemoveFirstPair(r);
    EXPECT_EQ(r.F().CurrentGame().RemovedCount(), 2);
}

// A larger window (here nearly the whole screen) draws the frame at the
// scale its area needs and shows it reduced with its shape kept, in the
// middle, the margin continuing the floor; clicks go through the same fit.
TEST(BoardScale, ALargeWindowShowsTheFrameReducedWithItsShape) {
    TempHome home;
    home.WriteIni("[Desktop]\nLeft=10\nTop=10\nWidth=1260\nHeight=980\n");
    GameRun r(home);
    ASSERT_TRUE(r.started);
    BoardView* v = r.W().Board();
    ASSERT_TRUE(ScaleBecomes(r, 2));
    const FitRect f = v->PictureFit();
    EXPECT_LT(f.width, 1244);
    EXPECT_NEAR(double(f.width) / f.height, 622.0 / 504.0, 0.003);
    EXPECT_TRUE(f.x == 0 || f.y == 0);
    EXPECT_EQ(f.x, (v->width() - f.width) / 2);
    EXPECT_EQ(f.y, (v->height() - f.height) / 2);
    const QImage shown = Shown(v);
    // Across the frame's left edge the floor runs on as in a mirror: on a
    // row near the top, where no tile lies, each margin column repeats the
    // frame's column as far inside.
    ASSERT_GT(f.x, 4);
    int differ = 0;
    for (int d = 0; d < 4; ++d) differ += shown.pixel(f.x - 1 - d, f.y + 3) != shown.pixel(f.x + d, f.y + 3);
    EXPECT_EQ(differ, 0);
    RemoveFirstPair(r);
    EXPECT_EQ(r.F().CurrentGame().RemovedCount(), 2);
    // Back to a small window: scale 1 again.
    r.W().resize(r.W().minimumSize());
    ASSERT_TRUE(ScaleBecomes(r, 1));
    RemoveFirstPair(r);
    EXPECT_EQ(r.F().CurrentGame().RemovedCount(), 4);
}

// The board view alone, on a picture of stripes that show every seam: the
// margin mirrors the floor at each edge of the frame (the plain colour
// around an end screen), and a frame drawn for a smaller scale than the
// area wants is enlarged into its place until the new one comes.
TEST(BoardScale, TheMarginContinuesTheFloorAndAnOldFrameFillsItsPlace) {
    Picture floor(622, 504);
    for (int y = 0; y < 504; ++y)
        for (int x = 0; x < 622; ++x) floor.At(x, y) = std::uint32_t((x * 7) % 256) << 16 | std::uint32_t((y * 5) % 256);
    BoardView v(nullptr);
    int asked = 0;
    v.resize(622, 504);
    v.SetPicture(floor);
    v.SetMarginFloor([&] {
        ++asked;
        return floor;
    });
    v.SetMarginColour(QColor(1, 2, 3));
    // A window that fits its frame shows no margin: the floor is not copied.
    Shown(&v);
    EXPECT_EQ(asked, 0);
    v.resize(900, 504);
    ASSERT_FALSE(v.ScaleBehind());
    const FitRect f = v.PictureFit();
    ASSERT_EQ(f, (FitRect{139, 0, 622, 504}));
    QImage shown = Shown(&v);
    int mirrored = 0, flat = 0;
    for (int y : {0, 100, 503})
        for (int d = 0; d < 139; ++d) {
            mirrored += (shown.pixel(f.x - 1 - d, y) & 0xFFFFFF) == floor.At(d, y);
            mirrored += (shown.pixel(f.x + f.width + d, y) & 0xFFFFFF) == floor.At(621 - d, y);
        }
    EXPECT_EQ(mirrored, 3 * 139 * 2);
    EXPECT_EQ(asked, 1);
    // An end screen keeps the plain margin.
    v.SetFloorAround(false);
    shown = Shown(&v);
    for (int x : {0, 138, 761, 899}) flat += (shown.pixel(x, 200) & 0xFFFFFF) == 0x010203;
    EXPECT_EQ(flat, 4);

    // A frame of scale 1 in an area for scale 2 fills the area's width or
    // height at once; the frame of scale 2 then shows reduced, as always.
    v.resize(1100, 900);
    EXPECT_TRUE(v.ScaleBehind());
    const FitRect enlarged = v.PictureFit();
    EXPECT_TRUE(enlarged.width == 1100 || enlarged.height == 900) << enlarged.width << " x " << enlarged.height;
    EXPECT_NEAR(double(enlarged.width) / enlarged.height, 622.0 / 504.0, 0.003);
    v.SetPicture(Picture(1244, 1008));
    EXPECT_FALSE(v.ScaleBehind());
    EXPECT_EQ(v.PictureFit(), enlarged);
}

// The window cannot become smaller than a board of three quarters of the
// frame, where every tile can still be clicked.
TEST(BoardScale, AtTheMinimumSizeTheBoardStaysPlayable) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    r.W().resize(100, 100);
    QTest::qWait(20);
    EXPECT_EQ(r.W().size(), r.W().minimumSize());
    BoardView* v = r.W().Board();
    EXPECT_GE(v->width(), 466);
    EXPECT_GE(v->height(), 378);
    EXPECT_GE(r.W().ButtonFor(Control::CancelButton)->geometry().right(), 0);
    EXPECT_LE(r.W().ButtonFor(Control::CancelButton)->geometry().right(), r.W().width());
    // The level, the count and the verdict mark's sign stay in view beside
    // the clock, on the longest level name and count, and on a lost game.
    r.F().MutableCatalogue().RateGame(84, 2);
    r.W().Handle([](GameWindow& f) { f.StartGame(84); });
    if (r.F().GameSelection()->window.shown) r.W().Handle([](GameWindow& f) { f.GameSelection()->OnCancel(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.W().VerdictText() == U(TextOf(Text::LostMark)); }, 5000));
    QLabel* level = r.W().LevelLabel();
    QLabel* mark = r.W().VerdictLabel();
    ASSERT_TRUE(r.W().ClockLabel()->isVisible());
    ASSERT_TRUE(mark->isVisible());
    EXPECT_TRUE(level->text().contains(U("やや難問")));
    EXPECT_TRUE(level->text().contains(U("0 /144")));
    EXPECT_LE(level->fontMetrics().horizontalAdvance(level->text()), level->width());
    EXPECT_EQ(level->toolTip().toStdString(), r.F().Ui().levelText);
    EXPECT_TRUE(mark->text().startsWith(U("▲")));
    EXPECT_GE(mark->width(), mark->fontMetrics().horizontalAdvance(mark->text()));
    // The mark lies left of the level's words, neither over them nor over a button.
    EXPECT_LT(mark->geometry().right(), level->geometry().right() - level->fontMetrics().horizontalAdvance(level->text()));
    EXPECT_GT(mark->geometry().left(), r.W().ButtonFor(Control::CancelButton)->geometry().right());
    const Board& b = r.F().CurrentGame().GetBoard();
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Cols; ++col)
            if (b.Height(col, row) > 0 && b.IsFree(col, row)) PointOf(r, b.TopTile(col, row)); // fails if unreachable
    RemoveFirstPair(r);
    EXPECT_EQ(r.F().CurrentGame().RemovedCount(), 2);
}

TEST(Close, NoKeepsTheWindowAndWritesNothing) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    Activate(&r.W());
    r.answers = {Answer::No};
    EXPECT_FALSE(r.W().close());
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "      終了しますか？");
    EXPECT_EQ(r.boxes[0].title, "Close?");
    EXPECT_EQ(r.boxes[0].buttons, Buttons::YesNo);
    EXPECT_TRUE(r.W().isVisible());
    EXPECT_FALSE(std::filesystem::exists(home.Ini()));
}

TEST(Close, YesWritesTheCurrentPlacesAndGame) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    r.W().move(100, 120);
    r.W().resize(640, 560);
    r.W().GameOver()->move(50, 60);
    Activate(&r.W());
    r.answers = {Answer::Yes};
    QTest::keyClick(&r.W(), Qt::Key_X, Qt::ControlModifier); // the exit menu entry
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].title, "Close?");
    EXPECT_FALSE(r.W().isVisible());
    const SettingsFile ini(home.Ini());
    const std::pair<const char*, const char*> keys[] = {
        {"Desktop", "Left"}, {"Desktop", "Top"}, {"Desktop", "Width"}, {"Desktop", "Height"},
        {"Game", "GameNo"},  {"Game", "RndData"}, {"Form6", "Top"},    {"Form6", "Left"},
        {"Form5", "Top"},    {"Form5", "Left"},   {"Form4", "Top"},    {"Form4", "Left"}};
    const int want[] = {100, 120, 640, 560, 1, int(r.F().CurrentGame().DealSeed() & 0xFFFF), 256, 367, 256, 367, 60, 50};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(ini.ReadInteger(keys[i].first, keys[i].second, -999), want[i])
            << keys[i].first << "/" << keys[i].second;

    // The next start comes back where the window was left.
    r.app.window.Detach();
    GameRun again(home);
    ASSERT_TRUE(again.started);
    EXPECT_EQ(QRect(again.W().pos(), again.W().size()), QRect(100, 120, 640, 560));
    EXPECT_EQ(again.W().GameOver()->pos(), QPoint(50, 60));
}

// The keys players of other tile games use: Ctrl+Z takes the pair back,
// Ctrl+Shift+Z and Ctrl+Y take it again, Esc lets a selection go.
TEST(CommonKeys, UndoRedoAndEscapeFromTheKeyboard) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    Activate(&r.W());
    RemoveFirstPair(r);
    ASSERT_EQ(r.F().CurrentGame().RemovedCount(), 2);
    QTest::keyClick(&r.W(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(r.F().CurrentGame().RemovedCount(), 0);
    QTest::keyClick(&r.W(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(r.F().CurrentGame().RemovedCount(), 2);
    QTest::keyClick(&r.W(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(&r.W(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(r.F().CurrentGame().RemovedCount(), 2);

    PairList pairs;
    ASSERT_GT(FindPairs(r.F().CurrentGame().GetBoard(), pairs), 0);
    ClickCell(r, pairs.records[0].first);
    ASSERT_EQ(r.F().CurrentGame().SelectionCount(), 1);
    QTest::keyClick(&r.W(), Qt::Key_Escape);
    EXPECT_EQ(r.F().CurrentGame().SelectionCount(), 0);
}

// The pairs that can be taken now, beside the tile count: after every
// removal, undo and redo (here through the new tool button), and whole at
// every width the window can take.
TEST(ToolBar, PairsLeftFollowRemovalsUndoAndTheRedoButton) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    Activate(&r.W());
    QLabel* pairs = r.W().PairsLabel();
    const auto expectCounted = [&](const char* after) {
        PairList list;
        const int n = FindPairs(r.F().CurrentGame().GetBoard(), list);
        EXPECT_EQ(pairs->text().toStdString(), PairsText(n)) << after;
        EXPECT_GE(pairs->width(), pairs->fontMetrics().horizontalAdvance(pairs->text())) << after;
    };
    expectCounted("the deal");
    std::vector<QString> seen{pairs->text()};
    for (int i = 0; i < 2; ++i) {
        RemoveFirstPair(r);
        expectCounted("a removal");
        seen.push_back(pairs->text());
    }
    // The count did change along the way, and undo gives each one back.
    EXPECT_TRUE(seen[0] != seen[1] || seen[1] != seen[2]);
    QToolButton* redo = r.W().ButtonFor(Control::RedoButton);
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(redo->isEnabled());
    for (int i = 2; i-- > 0;) {
        QTest::mouseClick(r.W().ButtonFor(Control::UndoButton), Qt::LeftButton);
        EXPECT_EQ(pairs->text(), seen[std::size_t(i)]);
    }
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(redo->isEnabled());
        QTest::mouseClick(redo, Qt::LeftButton);
        EXPECT_EQ(r.F().CurrentGame().RemovedCount(), 2 * i);
        EXPECT_EQ(pairs->text(), seen[std::size_t(i)]);
    }
    EXPECT_FALSE(redo->isEnabled());
    for (int width : {r.W().minimumWidth(), 622, 1244}) {
        r.W().resize(width, r.W().height());
        QTest::qWait(50);
        EXPECT_TRUE(r.W().ToolBar()->rect().contains(pairs->geometry())) << width;
        EXPECT_GE(pairs->width(), pairs->fontMetrics().horizontalAdvance(pairs->text())) << width;
        EXPECT_GT(pairs->geometry().left(), r.W().ButtonFor(Control::PauseButton)->geometry().right()) << width;
    }
}

TEST(DialogRule, GameOverDialogTakesOverTheWindow) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    Activate(&r.W());
    PlayIntoGameOver(r);
    if (HasFatalFailure()) return;
    MainWindow& w = r.W();
    GameOverWindow* d = w.GameOver();
    EXPECT_FALSE(w.InputEnabled());
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), U("おわり"));
    EXPECT_EQ(d->size(), QSize(239, 161));
    EXPECT_EQ(d->pos(), QPoint(367, 256));
    // Its close button is there, and means "戻る" (tests/qt/dialog_windows_test.cpp).
    EXPECT_TRUE(d->windowFlags() & Qt::WindowCloseButtonHint);
    // A transient window counts as active with its parent: wait for the dialog itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == d; }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), d->tryAgainButton);
    // Tab walks try again, new game, quit, back, back to winnable and round again.
    for (QPushButton* next : {d->newGameButton, d->quitButton, d->backButton, d->backToWinnableButton, d->tryAgainButton}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }

    // Shortcuts, board clicks and board keys do nothing.
    const auto removed = r.F().CurrentGame().RemovedCount();
    const int beeps = r.app.platform.beeps;
    const size_t boxes = r.boxes.size();
    // Not even the actions fire: the disabled window takes no shortcut.
    int triggered = 0;
    for (Control c : {Control::NewGameMenu, Control::RestartMenu, Control::UndoMenu})
        QObject::connect(w.ActionFor(c), &QAction::triggered, [&] { ++triggered; });
    const auto tryKeys = [&](QWidget* target) {
        QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_B, Qt::ControlModifier);
    };
    tryKeys(d);
    // Also with the main window itself brought to the front, as a click on
    // its title bar does. Whether the platform lets it come first does not
    // matter: the keys below are sent to it either way.
    w.activateWindow();
    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 500);
    tryKeys(&w);
    tryKeys(w.Board());
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Return, Qt::Key_Backspace}) QTest::keyClick(w.Board(), k);
    EXPECT_FALSE(r.F().CurrentGame().CursorShown());
    for (int i = 0; i < 3; ++i) QTest::mouseClick(w.Board(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(triggered, 0);
    EXPECT_FALSE(r.F().GameSelection()->window.shown);
    EXPECT_EQ(r.F().CurrentGame().RemovedCount(), removed);
    EXPECT_EQ(r.app.platform.beeps, beeps);
    EXPECT_EQ(r.boxes.size(), boxes);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(w.InputEnabled());

    // Quit answered No: the dialog stays and the window stays disabled.
    r.answers = {Answer::No};
    QTest::mouseClick(d->quitButton, Qt::LeftButton);
    ASSERT_EQ(r.boxes.size(), boxes + 1);
    EXPECT_EQ(r.boxes.back().title, "Close?");
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(w.InputEnabled());

    // Esc is "戻る": the window is back, and the stuck board only beeps.
    d->move(120, 140);
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(w.InputEnabled());
    EXPECT_EQ(r.F().GameOverDialog().place.left, 120);
    EXPECT_EQ(r.F().GameOverDialog().place.top, 140);
    QTest::mouseClick(w.Board(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(r.app.platform.beeps, beeps + 1);
}

TEST(DialogRule, TryAgainRestartsTheSameDeal) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    Activate(&r.W());
    const std::int32_t seed = r.F().CurrentGame().DealSeed();
    PlayIntoGameOver(r);
    if (HasFatalFailure()) return;
    QTest::keyClick(r.W().GameOver()->tryAgainButton, Qt::Key_Space);
    EXPECT_FALSE(r.W().GameOver()->isVisible());
    EXPECT_TRUE(r.W().InputEnabled());
    EXPECT_EQ(r.F().CurrentGame().RemovedCount(), 0);
    EXPECT_EQ(r.F().CurrentGame().DealSeed(), seed);
    EXPECT_TRUE(r.W().ActionFor(Control::RestartMenu)->isEnabled());
}

TEST(DialogRule, VersionDialogCentredWithItsLinesAligned) {
    TempHome home;
    home.WriteIni("[Desktop]\nLeft=5\nTop=5\n");
    GameRun r(home);
    ASSERT_TRUE(r.started);
    Activate(&r.W());
    r.W().ActionFor(Control::AboutMenu)->trigger();
    AboutWindow* d = r.W().About();
    ASSERT_TRUE(d->isVisible());
    EXPECT_FALSE(r.W().InputEnabled());
    EXPECT_EQ(d->windowTitle(), U("バージョン"));
    EXPECT_EQ(d->size(), QSize(282, 160));
    EXPECT_EQ(d->versionLabel->text(), "Kobanu Ver 1.50  2006/10/30");
    const QPoint screenCentre = d->screen()->availableGeometry().center();
    EXPECT_LE((d->geometry().center() - screenCentre).manhattanLength(), 2);
    // Its lines centred one under the other, none reaching past the box.
    const QList<QLabel*> lines = {d->versionLabel, d->aboutLabel, d->creditLabel, d->licenceLabel};
    for (QLabel* l : lines) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_FALSE(l->text().contains("invalid"));
        const int textWidth = l->fontMetrics().horizontalAdvance(l->text());
        EXPECT_LE(textWidth, l->width());
        EXPECT_EQ(l->geometry().center().x(), lines[0]->geometry().center().x());
        EXPECT_TRUE(l->alignment() & Qt::AlignHCenter);
        EXPECT_TRUE(l->parentWidget()->rect().contains(l->geometry()));
    }
    for (int i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i]->y(), lines[i - 1]->geometry().bottom());
    QTest::mouseClick(d->okButton, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(r.W().InputEnabled());
    // Its one button answers Esc and Enter as well.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        r.W().ActionFor(Control::AboutMenu)->trigger();
        ASSERT_TRUE(d->isVisible());
        QTest::keyClick(d, key);
        EXPECT_FALSE(d->isVisible()) << key;
        EXPECT_TRUE(r.W().InputEnabled());
    }

    // F1 opens the help window beside the game, which stays enabled.
    Activate(&r.W());
    QTest::keyClick(&r.W(), Qt::Key_F1);
    ASSERT_NE(r.app.platform.Help(), nullptr);
    EXPECT_TRUE(r.app.platform.Help()->isVisible());
    EXPECT_TRUE(r.W().InputEnabled());
    r.app.platform.Help()->hide();
}

TEST(Controls, AssistButtonAndMenuEntryShowOneState) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    Activate(&r.W());
    QToolButton* b = r.W().ButtonFor(Control::AssistButton);
    QAction* item = r.W().ActionFor(Control::AssistMenu);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(r.F().CurrentGame().AssistOn());
    EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(item->isChecked());
    QTest::keyClick(&r.W(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(r.F().CurrentGame().AssistOn());
    EXPECT_FALSE(b->isChecked());
    EXPECT_FALSE(item->isChecked());
}

TEST(Controls, PlaybackRunsOnTimer) {
    TempHome home;
    home.WriteIni("[Mode]\nInterval=20\n");
    GameRun r(home);
    ASSERT_TRUE(r.started);
    Activate(&r.W());
    RemoveFirstPair(r);
    ASSERT_EQ(r.F().CurrentGame().RemovedCount(), 2);
    const std::string record = home.base + "/game1.rcd";
    r.app.platform.fileDialogHook = [&](const FileDialogRequest&) { return std::optional(record); };
    QTest::keyClick(&r.W(), Qt::Key_W, Qt::ControlModifier); // REC
    ASSERT_TRUE(std::filesystem::exists(record));
    // The game under way is given up only after a yes.
    r.answers = {Answer::Yes};
    QTest::mouseClick(r.W().ButtonFor(Control::PlayButton), Qt::LeftButton);
    ASSERT_FALSE(r.boxes.empty());
    EXPECT_EQ(r.boxes.back().text, TextOf(Text::PlayOverGame));
    EXPECT_TRUE(r.W().PlaybackTimer().isActive());
    EXPECT_EQ(r.W().PlaybackTimer().interval(), 20);
    EXPECT_TRUE(r.W().ActionFor(Control::StopMenu)->isEnabled());
    EXPECT_FALSE(r.W().ActionFor(Control::PlayMenu)->isEnabled());
    EXPECT_EQ(r.F().CurrentGame().RemovedCount(), 0);
    // The replay takes its pair on the ticks and then stops the timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !r.W().PlaybackTimer().isActive(); }, 3000));
    EXPECT_EQ(r.F().CurrentGame().RemovedCount(), 2);
    EXPECT_FALSE(r.F().Ui().timerRunning);
    EXPECT_TRUE(r.errors.empty());
}

TEST(ProgressWindow, ShowsEveryAdvanceOfADeal) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    Activate(&r.W());
    struct Seen {
        QString title, taskText, waitText;
        int value, maximum;
        QSize size;
        bool visible, migrationNote;
    };
    std::vector<Seen> seen;
    r.app.platform.progressObserver = [&](const ProgressWindow& f) {
        seen.push_back({f.windowTitle(), f.taskLabel->text(), f.waitLabel->text(), f.progressBar->value(), f.progressBar->maximum(),
                        f.size(), f.isVisible(), f.migrationLabel->isVisible()});
    };
    r.answers = {Answer::Yes};
    QTest::keyClick(&r.W(), Qt::Key_R, Qt::ControlModifier); // restart asks, then deals
    ASSERT_FALSE(seen.empty());
    std::vector<int> values;
    for (const Seen& s : seen) {
        values.push_back(s.value);
        EXPECT_EQ(s.title, "Working");
        EXPECT_EQ(s.taskText, U("牌の配置中 ..."));
        EXPECT_EQ(s.waitText, U("ちょっとお待ちください"));
        EXPECT_EQ(s.maximum, 20);
        EXPECT_EQ(s.size, QSize(202, 119));
        EXPECT_TRUE(s.visible);
        EXPECT_FALSE(s.migrationNote);
    }
    EXPECT_EQ(values, (std::vector<int>{0, 2, 5, 8, 11, 14, 17, 20, 20, 20, 20}));
    EXPECT_EQ(r.app.platform.Progress(), nullptr);
}

// Minimising pauses: the clock stands, the tiles are hidden, and they stay
// hidden when the window comes back until the player ends the pause.
TEST(Clock, ShownBesideTheLevelAndMinimisingPausesTheGame) {
    TempHome home;
    GameRun r(home);
    ASSERT_TRUE(r.started);
    Activate(&r.W());
    EXPECT_FALSE(r.W().ClockTimer().isActive()); // nothing removed yet
    RemoveFirstPair(r);
    EXPECT_TRUE(r.W().ClockTimer().isActive());
    // The display follows the clock on its own timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.W().ClockLabel()->text() != "0:00"; }, 5000));
    const QImage board = r.W().Board()->Image();
    r.W().showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !r.F().Ui().clockTicking; }, 2000));
    EXPECT_TRUE(r.F().Paused());
    EXPECT_FALSE(r.W().ClockTimer().isActive());
    const std::int64_t still = r.F().ClockMs();
    QTest::qWait(300);
    EXPECT_EQ(r.F().ClockMs(), still);
    r.W().showNormal();
    Activate(&r.W());
    QTest::qWait(300);
    EXPECT_EQ(r.F().ClockMs(), still);
    EXPECT_TRUE(r.F().Paused());
    EXPECT_TRUE(r.W().ButtonFor(Control::PauseButton)->isChecked());
    EXPECT_TRUE(r.W().ActionFor(Control::PauseMenu)->isChecked());
    EXPECT_FALSE(r.W().ButtonFor(Control::UndoButton)->isEnabled());
    // The view shows the pause screen, not the board.
    const Picture& shown = r.F().GetRenderer().PresentedPicture();
    EXPECT_EQ(r.W().Board()->Image().size(), QSize(shown.width, shown.height));
    EXPECT_NE(r.W().Board()->Image(), board);
    // A click on a tile waits; P ends the pause and the board is back as it was.
    PairList pairs;
    ASSERT_GT(FindPairs(r.F().CurrentGame().GetBoard(), pairs), 0);
    ClickCell(r, pairs.records[0].first);
    EXPECT_EQ(r.F().CurrentGame().SelectionCount(), 0);
    QTest::keyClick(&r.W(), Qt::Key_P);
    EXPECT_FALSE(r.F().Paused());
    EXPECT_FALSE(r.W().ButtonFor(Control::PauseButton)->isChecked());
    EXPECT_EQ(r.W().Board()->Image(), board);
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.F().Ui().clockTicking && r.W().ClockTimer().isActive(); }, 2000));
    // The keyboard's Pause key and the tool button do the same.
    QTest::keyClick(&r.W(), Qt::Key_Pause);
    EXPECT_TRUE(r.F().Paused());
    QTest::mouseClick(r.W().ButtonFor(Control::PauseButton), Qt::LeftButton);
    EXPECT_FALSE(r.F().Paused());
}

TEST(Clock, HiddenByTheSetting) {
    TempHome home;
    home.WriteIni("[Mode]\nClockOn=0\n");
    GameRun r(home);
    ASSERT_TRUE(r.started);
    EXPECT_FALSE(r.W().ClockLabel()->isVisible());
    // The pairs left take the right edge, the level label the rest.
    EXPECT_EQ(r.W().PairsLabel()->geometry().right(), r.W().ToolBar()->width() - 5);
    EXPECT_EQ(r.W().LevelLabel()->geometry().right() + 1, r.W().PairsLabel()->geometry().left());
}

TEST(StatisticsWindow, OpensFromTheMenuShowsTheJournalAndItsButtonCloses) {
    TempHome home;
    std::filesystem::copy_file(std::string(KOBANU_SOURCE_DIR) + "/tests/stats/fixtures/small.log",
                               home.paths.dataDir + "/stats.log");
    GameRun r(home);
    ASSERT_TRUE(r.started);
    StatisticsWindow& s = r.app.statisticsWindow.Get();
    EXPECT_FALSE(s.isVisible());
    r.W().ActionFor(Control::StatisticsMenu)->trigger();
    ASSERT_TRUE(s.isVisible());
    EXPECT_FALSE(r.W().centralWidget()->isEnabled());
    EXPECT_EQ(s.windowTitle(), U("統計"));
    EXPECT_EQ(s.totalsLabel->text(), U("遊んだ面 11　クリア 8（73%）　手詰まり 1　中断 1　デモでクリア 1"));
    EXPECT_EQ(s.levelTable->rowCount(), 4);
    EXPECT_EQ(s.levelTable->horizontalHeaderItem(3)->text(), U("最速"));
    EXPECT_EQ(s.levelTable->item(0, 3)->text(), "3:20");
    EXPECT_EQ(s.recentTable->rowCount(), 10);
    EXPECT_EQ(s.recentTable->item(0, 1)->text(), "20");
    // Every text whole, every control inside the window.
    for (QLabel* l : s.findChildren<QLabel*>()) EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
    for (QWidget* w : {static_cast<QWidget*>(s.levelTable), static_cast<QWidget*>(s.recentTable),
                       static_cast<QWidget*>(s.closeButton), static_cast<QWidget*>(s.chart)})
        EXPECT_TRUE(s.rect().contains(w->geometry())) << w->objectName().toStdString();
    EXPECT_LT(s.recentTable->geometry().bottom(), s.closeButton->geometry().top());
    // Every row and every text of the tables shown whole, without scrolling.
    for (QTableWidget* t : {s.levelTable, s.recentTable}) {
        const int rowsHeight = t->horizontalHeader()->height() + t->rowCount() * t->rowHeight(0);
        EXPECT_LE(rowsHeight, t->height() - 2 * t->frameWidth()) << t->objectName().toStdString();
        int width = 0;
        for (int c = 0; c < t->columnCount(); ++c) {
            width += t->columnWidth(c);
            for (int row = 0; row < t->rowCount(); ++row)
                EXPECT_GE(t->columnWidth(c), t->fontMetrics().horizontalAdvance(t->item(row, c)->text()) + 4)
                    << t->objectName().toStdString() << " " << t->item(row, c)->text().toStdString();
        }
        EXPECT_LE(width, t->viewport()->width()) << t->objectName().toStdString();
    }
    // Its button ends it (Esc and the title bar's close button too:
    // tests/qt/dialog_windows_test.cpp).
    QTest::mouseClick(s.closeButton, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(r.W().centralWidget()->isEnabled());
}

TEST(Resume, ClosedMidGameComesBackAtTheSamePosition) {
    TempHome home;
    Board board;
    {
        GameRun r(home);
        ASSERT_TRUE(r.started);
        Activate(&r.W());
        RemoveFirstPair(r);
        RemoveFirstPair(r);
        board = r.F().CurrentGame().GetBoard();
        r.answers = {Answer::Yes};
        r.W().close();
        ASSERT_FALSE(r.W().isVisible());
        r.app.window.Detach();
    }
    ASSERT_TRUE(std::filesystem::exists(home.paths.dataDir + "/" + ResumeFileName));
    GameRun again(home);
    ASSERT_TRUE(again.started);
    EXPECT_TRUE(again.boxes.empty());
    EXPECT_EQ(again.F().CurrentGame().RemovedCount(), 4);
    EXPECT_EQ(again.F().CurrentGame().GetBoard(), board);
    EXPECT_EQ(again.W().LevelLabel()->text().toStdString(), again.F().Ui().levelText);
    // What the board control shows is the frame the renderer made.
    const Picture& shown = again.F().GetRenderer().PresentedPicture();
    const QImage& img = again.W().Board()->Image();
    ASSERT_EQ(img.size(), QSize(shown.width, shown.height));
    int differ = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) differ += (img.pixel(x, y) & 0xFFFFFF) != shown.At(x, y);
    EXPECT_EQ(differ, 0);
    // Kept until a newer one replaces it: a crash now would bring it back.
    EXPECT_TRUE(std::filesystem::exists(home.paths.dataDir + "/" + ResumeFileName));
}

} // namespace
} // namespace kobanu::qttest
