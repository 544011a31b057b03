// The board chooser and play on the chosen board through the real widgets:
// a board chosen in the dialog, a pair played with the mouse, the cursor
// keys, undo and redo from the menu, the mark from the worker thread.
#include <cstdio>
#include <fstream>

#include <QAction>
#include <QTableWidget>
#include <QTimer>
#include <QPushButton>

#include "qt/board_chooser_window.h"
#include "qt_fixture.h"
#include "ui/game_window.h"

using namespace kobanu;
using namespace kobanu::qttest;

namespace {

// A point of the board view where the hit test finds the place.
QPoint PointOfPlace(GameRun& r, int place) {
    BoardView* v = r.W().Board();
    const qreal dpr = v->devicePixelRatioF();
    const FitRect f = v->PictureFit();
    for (int y = 0; y < v->height(); y += 2)
        for (int x = 0; x < v->width(); x += 2)
            if (r.F().PlaceAt(int(x * dpr) - f.x, int(y * dpr) - f.y, f.width, f.height) == place) return {x, y};
    ADD_FAILURE() << "place " << place << " not on the board";
    return {};
}

// Chooses the board named in the chooser, as a player does: its row, then OK.
void ChooseInDialog(GameRun& r, const std::string& name) {
    bool listed = false;
    QTimer::singleShot(0, [&] {
        BoardChooserWindow* d = r.W().BoardChooser();
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < d->boardTable->rowCount(); ++i)
            if (d->boardTable->item(i, 1)->text().toStdString() == name) {
                d->boardTable->selectRow(i);
                listed = true;
            }
        QTest::mouseClick(listed ? d->okButton : d->cancelButton, Qt::LeftButton);
    });
    r.W().BoardChooserAction()->trigger();
    EXPECT_TRUE(listed) << name;
}

} // namespace

TEST(BoardChooser, ChosenBoardIsPlayedWithMouseKeysAndMenus) {
    TempHome home;
    home.KeepUnrated();
    GameRun r(home);
    ASSERT_TRUE(r.started);
    ChooseInDialog(r, "pyramid");
    ASSERT_NE(r.F().OtherBoard(), nullptr);
    EXPECT_TRUE(r.W().windowTitle().endsWith(" - pyramid"));
    // The view takes the board's frame, and its scale follows.
    QTRY_COMPARE(r.W().Board()->FrameUnitsWide(), r.F().GetRenderer().FrameUnitsWide());
    EXPECT_NE(home.ReadIni().find("Board=pyramid"), std::string::npos);
    // The mark comes from the worker thread.
    QTRY_COMPARE(r.W().VerdictText().toStdString(), std::string(TextOf(Text::WinnableMark)));

    const LayoutPlay& play = *r.F().OtherBoard();
    const auto hint = play.Game().HintPair();
    ASSERT_TRUE(hint);
    const QPoint first = PointOfPlace(r, (*hint)[0]), second = PointOfPlace(r, (*hint)[1]);
    QTest::mouseClick(r.W().Board(), Qt::LeftButton, {}, first);
    QTest::mouseClick(r.W().Board(), Qt::LeftButton, {}, second);
    QTest::mouseClick(r.W().Board(), Qt::LeftButton, {}, first);
    EXPECT_EQ(play.Game().RemovedPairs(), 1);
    EXPECT_EQ(r.W().PairsLabel()->text().toStdString(), PairsText(play.Game().PairsLeft()));

    r.W().ActionFor(Control::UndoMenu)->trigger();
    EXPECT_EQ(play.Game().RemovedPairs(), 0);
    r.W().ActionFor(Control::RedoMenu)->trigger();
    EXPECT_EQ(play.Game().RemovedPairs(), 1);
    // The assist and the records work on every board; Step waits for a playback.
    EXPECT_TRUE(r.W().ActionFor(Control::AssistMenu)->isEnabled());
    EXPECT_TRUE(r.W().ActionFor(Control::RecordMenu)->isEnabled());
    EXPECT_FALSE(r.W().ActionFor(Control::StepMenu)->isEnabled());

    r.W().Board()->setFocus();
    QTest::keyClick(r.W().Board(), Qt::Key_Right);
    ASSERT_GE(play.CursorPlace(), 0);
    const int cursor = play.CursorPlace();
    QTest::keyClick(r.W().Board(), Qt::Key_Return);
    EXPECT_EQ(play.Game().Selected().size(), play.Game().IsFree(cursor) ? 1u : 0u);
    QTest::keyClick(r.W().Board(), Qt::Key_Backspace);
    EXPECT_TRUE(play.Game().Selected().empty());

    // Back to the classic board, as it was.
    ChooseInDialog(r, "turtle");
    EXPECT_EQ(r.F().OtherBoard(), nullptr);
    QTRY_COMPARE(r.W().Board()->FrameUnitsWide(), 622);
    EXPECT_TRUE(r.W().ActionFor(Control::AssistMenu)->isEnabled());
}

namespace {

// The chooser's judgement column for the board named, read while it is open.
std::string NoteInDialog(GameRun& r, const std::string& name) {
    std::string note = "(not listed)";
    QTimer::singleShot(0, [&] {
        BoardChooserWindow* d = r.W().BoardChooser();
        for (int i = 0; i < d->boardTable->rowCount(); ++i)
            if (d->boardTable->item(i, 1)->text().toStdString() == name)
                note = d->boardTable->item(i, 3)->text().toStdString();
        QTest::mouseClick(d->cancelButton, Qt::LeftButton);
    });
    r.W().BoardChooserAction()->trigger();
    return note;
}

} // namespace

TEST(BoardChooser, ATinyBoardIsJudgedInTheBackgroundAndTheCloseStopsALargeOnesRun) {
    TempHome home;
    home.KeepUnrated();
    // Twelve places: three layers of four.
    const std::string boards = home.base + "/xdg";
    std::filesystem::create_directories(boards + "/kobanu/layouts");
    std::ofstream(boards + "/kobanu/layouts/tiny.map")
        << "<mahjongg><map name=\"tiny\"><layer z=\"0\"><block left=\"0\" right=\"1\" top=\"0\" bottom=\"1\"/></layer>"
           "<layer z=\"1\"><block left=\"0\" right=\"1\" top=\"0\" bottom=\"1\"/></layer>"
           "<layer z=\"2\"><block left=\"0\" right=\"1\" top=\"0\" bottom=\"1\"/></layer></map></mahjongg>";
    struct DataHome {
        explicit DataHome(const std::string& dir) : old(qgetenv("XDG_DATA_HOME")), was(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
            qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir));
        }
        ~DataHome() { was ? void(qputenv("XDG_DATA_HOME", old)) : void(qunsetenv("XDG_DATA_HOME")); }
        QByteArray old;
        bool was;
    } dataHome(boards);
    auto r = std::make_unique<GameRun>(home);
    ASSERT_TRUE(r->started);
    EXPECT_EQ(NoteInDialog(*r, "tiny"), Say(Text::BoardNotJudged));
    ChooseInDialog(*r, "tiny");
    ASSERT_NE(r->F().OtherBoard(), nullptr);
    const BoardJudging& judging = r->F().Judging();
    QTRY_VERIFY_WITH_TIMEOUT(judging.Known().haveLevels, 60000);
    EXPECT_FALSE(judging.Running());
    BoardJudgement kept;
    ASSERT_TRUE(LoadBoardJudgement(home.paths.dataDir, r->F().OtherBoard()->GetLayout(), kept));
    EXPECT_EQ(kept.verdicts, judging.Known().verdicts);
    char share[16];
    std::snprintf(share, sizeof share, "%.1f", 100.0 * kept.WinnableShare());
    EXPECT_EQ(NoteInDialog(*r, "tiny"), Say(Text::BoardWinnableShare, {share}));

    // A large board's run is under way when the window closes: the close
    // stops it within a deal, keeping what it has judged.
    ChooseInDialog(*r, "pyramid");
    const Layout pyramid = r->F().OtherBoard()->GetLayout();
    QTRY_VERIFY_WITH_TIMEOUT(judging.Known().judged >= 100, 30000);
    EXPECT_TRUE(judging.Running());
    const std::string judgingText = Say(Text::BoardJudging, {"%"});
    EXPECT_EQ(NoteInDialog(*r, "pyramid").rfind(judgingText.substr(0, judgingText.find('%')), 0), 0u);
    r->answers = {Answer::Yes};
    r->W().close();
    EXPECT_FALSE(judging.Running());
    r.reset();
    BoardJudgement cut;
    ASSERT_TRUE(LoadBoardJudgement(home.paths.dataDir, pyramid, cut));
    EXPECT_GE(cut.judged, 100);
    EXPECT_LT(cut.judged, MaxGameNumber);
}
