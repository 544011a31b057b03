#pragma once
// The main window's widgets. They forward every input to GameWindow's
// handlers and, after each handler, mirror GameWindow's state back (Sync).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QMainWindow>
#include <QElapsedTimer>
#include <QTimer>

#include "game/game.h"
#include "qt/board_view.h"
#include "solver/solver.h"
#include "ui/board_judging_service.h"
#include "ui/controls.h"
#include "ui/window_placement.h"

class QAction;
class QLabel;
class QToolButton;

namespace kobanu {

class GameWindow;
class AboutWindow;
class GameOverWindow;
class BoardChooserWindow;

// A dialog whose widgets live outside this file (the game selection and the
// settings dialog): Sync mirrors its state, StorePlace writes its place back.
struct DialogMirror {
    virtual ~DialogMirror() = default;
    virtual void Sync(GameWindow& gameWindow) = 0;
    virtual void StorePlace(GameWindow& gameWindow) = 0;
    virtual void HideForQuit() = 0;
};

class MainWindow : public QMainWindow {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    explicit MainWindow(std::string assetDir);
    ~MainWindow() override;

    // Called once GameWindow is built and its dialogs are created: applies the
    // stored bounds and places and mirrors the state.
    void Attach(GameWindow& gameWindow);
    void Detach();
    GameWindow* Logic() const { return gameWindow_; }

    // Mirrors GameWindow's observable state into the widgets.
    void Sync();
    // Runs one handler of GameWindow (errors go to the standard error report),
    // then mirrors the state.
    void Handle(const std::function<void(GameWindow&)>& handler);
    // A tool-bar or menu command, through GameWindow's guard for disabled controls.
    void Command(Control control);
    // An answer of the verdict worker, on this thread. One that arrives while
    // a handler runs (a modal box) waits until it has returned.
    void DeliverVerdict(std::uint64_t positionId, SolveVerdict verdict);
    // A report of the judging of the board in play, likewise; the board
    // chooser, when open, shows how far it is.
    void DeliverJudging(const JudgingReport& report);
    bool InHandler() const { return handlerDepth_ > 0; }

    // Writes the window's bounds and the dialogs' places into GameWindow.
    void StorePlaces();
    void AddDialog(DialogMirror* dialog) { mirrors_.push_back(dialog); }
    // Whether the board, the tool bar and the menus take input: not while a
    // dialog is shown. (The window itself stays enabled, or the dialogs it
    // owns would be disabled with it.)
    bool InputEnabled() const;
    // The dialog shown over the window, if any: the owner of a message box.
    QWidget* TopDialog() const;
    // F10: the first menu opens, as on any desktop.
    void OpenMenuBar();

    // The scale the board will be drawn at when the window opens at its
    // default size on the screen it starts on.
    int ExpectedScale() const;

    BoardView* Board() const { return boardView_; }
    QWidget* ToolBar() const { return toolBar_; }
    QLabel* LevelLabel() const { return levelLabel_; }
    QLabel* ClockLabel() const { return clockLabel_; }
    QLabel* PairsLabel() const { return pairsLabel_; }
    QTimer& ClockTimer() { return clockTimer_; }
    QLabel* VerdictLabel() const { return verdictLabel_; }
    // The mark's words as the core gave them (the label may show only ○ or ▲).
    const QString& VerdictText() const { return verdictText_; }
    QAction* ActionFor(Control c) const { return actions_[int(c)]; }
    QToolButton* ButtonFor(Control c) const; // nullptr for menu-only controls
    QTimer& PlaybackTimer() { return playbackTimer_; }
    // The small dialogs' windows, built when first wanted.
    AboutWindow* About();
    GameOverWindow* GameOver();
    // The board chooser of menu ゲーム: opened over the window, the board
    // chosen is played from then on. Built when first opened.
    void OpenBoardChooser();
    BoardChooserWindow* BoardChooser() const { return boardChooser_.get(); }
    QAction* BoardChooserAction() const { return boardChooserAction_; }
    const std::string& AssetDir() const { return assetDir_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    // Shown, hidden, minimised: the deal's clock counts only while the
    // window can be seen, and minimising pauses the game.
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The window system's view of this window and of the screen that holds
    // the middle of the rectangle where (the window's own when null).
    WindowGeometry Geometry(QRect where = {}) const;
    // Keeps the window whole on its screen once its decorations are known.
    void KeepOnScreen();
    // Draws the frame at the scale the board area asks for; later when a
    // handler is running.
    void ScheduleScaleUpdate();
    void UpdateScale();
    void BuildToolBar();
    void BuildMenus();
    QAction* MakeAction(Control control, const QString& text, const QString& hint);
    void Guarded(const std::function<void(GameWindow&)>& call);
    void SyncDialogs();
    void SyncVerdictMark();
    // The mark sits just left of the level label's text.
    void PlaceVerdictMark();
    void DebugState() const;
    void ReportSeen();
    void PlaceToolBarLabels();
    int PairsLabelWidth() const;
    int ClockLabelWidth() const;
    // The tool buttons' pictures for the scale of the window's screen, read
    // when that scale changes.
    void LoadToolIcons();

    static constexpr int PanelHeight = 25; // the tool bar's
    static constexpr int LabelGap = 6;     // left of the pairs and the clock

    std::string assetDir_;
    GameWindow* gameWindow_ = nullptr;
    int handlerDepth_ = 0;
    bool quitting_ = false;
    QWidget* toolBar_ = nullptr;
    QLabel* levelLabel_ = nullptr;
    QLabel* clockLabel_ = nullptr;
    QLabel* pairsLabel_ = nullptr;
    QLabel* verdictLabel_ = nullptr;
    QString verdictText_; // the mark's words; the label may show only their first sign
    QString levelText_;   // the level label's words; shortened where the room is short
    int alarmsShown_ = 0;
    bool alarmTipShown_ = false;
    std::vector<std::pair<std::uint64_t, SolveVerdict>> heldVerdicts_;
    std::vector<JudgingReport> heldJudging_;
    BoardView* boardView_ = nullptr;
    std::array<QAction*, ControlCount> actions_{};
    std::array<QToolButton*, ControlCount> buttons_{};
    QTimer playbackTimer_;
    QTimer clockTimer_;
    std::unique_ptr<AboutWindow> aboutWindow_;
    std::unique_ptr<GameOverWindow> gameOverWindow_;
    std::unique_ptr<BoardChooserWindow> boardChooser_;
    QAction* boardChooserAction_ = nullptr;
    std::vector<DialogMirror*> mirrors_;
    bool debugState_ = false;
    bool scaleUpdatePending_ = false;
    bool floorSet_ = false; // the board view has the floor for its margin
    // Since the window was first shown: while it is placed and framed.
    QElapsedTimer placing_;
    static constexpr int PlacingMs = 3000;
    bool placeCheckPending_ = false;
    bool screenWatched_ = false;
    bool openAtDefaultSize_ = false; // the board area is made the frame's size when shown
    int iconScale_ = 0;              // of the tool buttons' pictures; 0: none read yet
};

} // namespace kobanu
