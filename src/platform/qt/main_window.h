#pragma once
// Form1: the main window's widgets. They forward every input to TForm1's
// handlers and, after each handler, mirror TForm1's state back (Sync).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QMainWindow>
#include <QTimer>

#include "platform/picture.h"
#include "shell/controls.h"

class QAction;
class QLabel;
class QToolButton;

namespace kobanu {

class TForm1;
class TForm3Window;
class TForm4Window;

// Vimg: shows the presented picture stretched to its own size; its mouse
// press and release are the whole board input.
class BoardView : public QWidget {
public:
    explicit BoardView(QWidget* parent);
    void SetPicture(const Picture& picture);
    const QImage& Image() const { return image_; }
    std::function<void(MouseButton, int, int, int, int)> onPress, onRelease;
    std::function<void()> onFirstFrame;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    QImage image_;
    QRect lastReported_;
};

// A dialog whose widgets live outside this file (the game selection and the
// settings dialog): Sync mirrors its state, StorePlace writes its place back.
struct DialogMirror {
    virtual ~DialogMirror() = default;
    virtual void Sync(TForm1& form1) = 0;
    virtual void StorePlace(TForm1& form1) = 0;
    virtual void HideForQuit() = 0;
};

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(std::string assetDir);
    ~MainWindow() override;

    // Called once TForm1 is built and its dialogs are created: applies the
    // stored bounds and places and mirrors the state.
    void Attach(TForm1& form1);
    void Detach();
    TForm1* Form1() const { return form1_; }

    // Mirrors TForm1's observable state into the widgets.
    void Sync();
    // Runs one handler of TForm1 (errors go to the standard error report),
    // then mirrors the state.
    void Handle(const std::function<void(TForm1&)>& handler);
    // A tool-bar or menu command, through TForm1's guard for disabled controls.
    void Command(Ctl control);
    bool InHandler() const { return handlerDepth_ > 0; }

    // Writes the window's bounds and the dialogs' places into TForm1.
    void StorePlaces();
    void AddDialog(DialogMirror* dialog) { mirrors_.push_back(dialog); }

    BoardView* Vimg() const { return vimg_; }
    QWidget* Panel1() const { return panel_; }
    QLabel* Label1() const { return label1_; }
    QAction* ActionFor(Ctl c) const { return actions_[int(c)]; }
    QToolButton* ButtonFor(Ctl c) const; // nullptr for menu-only controls
    QTimer& Timer1() { return timer_; }
    TForm3Window* Form3() const { return form3_.get(); }
    TForm4Window* Form4() const { return form4_.get(); }
    const std::string& AssetDir() const { return assetDir_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolBar();
    void BuildMenus();
    QAction* MakeAction(Ctl control, const QString& text, const QString& hint);
    void Guarded(const std::function<void(TForm1&)>& call);
    void SyncDialogs();
    void DebugState() const;

    std::string assetDir_;
    TForm1* form1_ = nullptr;
    int handlerDepth_ = 0;
    bool quitting_ = false;
    QWidget* panel_ = nullptr;
    QLabel* label1_ = nullptr;
    BoardView* vimg_ = nullptr;
    std::array<QAction*, CtlCount> actions_{};
    std::array<QToolButton*, CtlCount> buttons_{};
    QTimer timer_;
    std::unique_ptr<TForm3Window> form3_;
    std::unique_ptr<TForm4Window> form4_;
    std::vector<DialogMirror*> mirrors_;
    bool debugState_ = false;
};

} // namespace kobanu
