#pragma once
// A game window on the offscreen platform, in a directory of its own, with
// the modal boxes answered by the test.
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include "catalogue/catalogue.h"
#include "model/pairs.h"
#include "qt/app_paths.h"
#include "qt/help_window.h"
#include "qt/main_window.h"
#include "qt/session.h"

namespace kobanu::qttest {

inline std::string Assets() { return std::string(KOBANU_SOURCE_DIR) + "/assets"; }

struct Box {
    std::string text, title;
    Buttons buttons;
};

class TempHome {
public:
    TempHome() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kobanu-qt-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        base = tmpl;
        paths = ResolveAppPaths(base);
        std::string error;
        if (!PrepareAppDirs(paths, Assets(), error)) std::abort();
    }
    ~TempHome() {
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }
    // A directory that already holds a catalogue with nothing rated, so that
    // the start does not load the computed levels of a first start.
    void KeepUnrated() const {
        DifficultyCatalogue empty;
        empty.LoadCatalogue(paths.dataDir, nullptr);
    }
    std::string Ini() const { return paths.configDir + "/vt95.ini"; }
    void WriteIni(const std::string& text) const { std::ofstream(Ini(), std::ios::binary) << text; }
    std::string ReadIni() const {
        std::ifstream in(Ini(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string base;
    AppPaths paths;
};

// One run of the program: the window is built and shown as the entry does.
struct GameRun {
    explicit GameRun(const TempHome& home, std::vector<std::string> args = {}) : app(Assets()) {
        app.platform.answerHook = [this](const std::string& text, const std::string& title, Buttons b) {
            boxes.push_back({text, title, b});
            if (b == Buttons::Ok) return Answer::Ok;
            if (answers.empty()) return Answer::No;
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        };
        app.platform.errorHook = [this](const std::string& text) { errors.push_back(text); };
        StartOptions o;
        o.configDir = home.paths.configDir;
        o.dataDir = home.paths.dataDir;
        o.args = std::move(args);
        started = app.Start(std::move(o));
        if (started) app.window.show();
    }
    MainWindow& W() { return app.window; }
    GameWindow& F() { return *app.gameWindow; }

    DesktopApp app;
    std::vector<Box> boxes;
    std::deque<Answer> answers; // for Yes/No questions; No when empty
    std::vector<std::string> errors;
    bool started = false;
};

// ---- playing through the real window

// A point of the board control where the hit test, through the view's fit
// of the frame, finds the tile.
inline QPoint PointOf(GameRun& r, TileId tile) {
    BoardView* v = r.W().Board();
    const qreal dpr = v->devicePixelRatioF();
    const FitRect f = v->PictureFit();
    for (int y = 0; y < v->height(); ++y)
        for (int x = 0; x < v->width(); ++x)
            if (r.F().GetRenderer().TileAt(int(x * dpr) - f.x, int(y * dpr) - f.y, f.width, f.height) == tile) return {x, y};
    ADD_FAILURE() << "tile " << int(tile) << " not on the board";
    return {};
}

inline void ClickCell(GameRun& r, BoardPos p) {
    const TileId t = r.F().CurrentGame().GetBoard().TopTile(p.col, p.row);
    QTest::mouseClick(r.W().Board(), Qt::LeftButton, {}, PointOf(r, t));
}

// Removes the first pair the hint would show, the way a player does:
// select one, select the other, confirm on the first.
inline void RemoveFirstPair(GameRun& r) {
    PairList pairs;
    ASSERT_GT(FindPairs(r.F().CurrentGame().GetBoard(), pairs), 0);
    const PairRecord pr = pairs.records[0];
    const TileId first = r.F().CurrentGame().GetBoard().TopTile(pr.first.col, pr.first.row);
    const QPoint at = PointOf(r, first);
    ClickCell(r, pr.first);
    ClickCell(r, pr.second);
    QTest::mouseClick(r.W().Board(), Qt::LeftButton, {}, at);
}

// Plays the first pair each time until no pair is left and the game-over
// dialog opens.
inline void PlayIntoGameOver(GameRun& r) {
    for (int guard = 0; guard < 72 && !r.F().GameOverDialog().shown; ++guard) {
        RemoveFirstPair(r);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(r.F().GameOverDialog().shown) << "removed " << r.F().CurrentGame().RemovedCount();
    ASSERT_LT(r.F().CurrentGame().RemovedCount(), 144);
}

// ---- checks shared by the dialogs' tests

// Every text of a dialog must be whole on screen: a label, check box or
// radio button at least as large as its text needs, a button wider than its
// caption, and nothing reaching past its parent.
inline void ExpectNothingClipped(QWidget* dialog) {
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << name.toStdString();
            EXPECT_GE(w->height(), w->fontMetrics().height()) << name.toStdString();
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 6) << name.toStdString();
        }
        // Qt's own parts (the pages, the tab bar's scroll buttons, the list's
        // scroll bars) are laid out by their owners.
        QWidget* parent = w->parentWidget();
        const bool ownPart = qobject_cast<QStackedWidget*>(parent) || qobject_cast<QTabBar*>(parent);
        if (!name.isEmpty() && !name.startsWith("qt_") && parent && !w->isWindow() && !ownPart) {
            const QRect inParent = w->parentWidget()->rect();
            const QRect g = w->geometry();
            EXPECT_TRUE(inParent.contains(g)) << name.toStdString() << " at " << g.x() << "," << g.y() << " "
                                              << g.width() << "x" << g.height() << " in " << inParent.width() << "x"
                                              << inParent.height();
        }
    }
}

// No help page links to a page or a picture that is not there, nor
// anywhere outside.
inline void ExpectEveryLinkResolves(HelpWindow& help, const QString& dir) {
    static const QRegularExpression ref(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    for (int i = 0; i < help.Topics()->count(); ++i) {
        const QString file = help.Topics()->item(i)->data(Qt::UserRole).toString();
        QFile f(QDir(dir).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString html = QString::fromUtf8(f.readAll());
        for (auto it = ref.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_FALSE(target.contains(QLatin1Char(':'))) << file.toStdString() << ": " << target.toStdString();
            EXPECT_TRUE(QFile::exists(QDir(dir).filePath(target))) << file.toStdString() << ": " << target.toStdString();
        }
    }
}

} // namespace kobanu::qttest
