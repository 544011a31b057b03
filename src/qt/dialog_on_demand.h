#pragma once
// A dialog window built the first time its dialog opens. Most runs never
// open the game selection, the settings or the statistics, and building
// their widgets at start measures every caption in the Japanese font before
// the first frame.
#include <memory>

#include "qt/main_window.h"

namespace kobanu {

template <class Window>
class DialogOnDemand : public DialogMirror {
public:
    // isOpen: whether gameWindow shows the dialog this window mirrors.
    DialogOnDemand(MainWindow& main, bool (*isOpen)(GameWindow&)) : main_(main), isOpen_(isOpen) {}

    // The window, built now if it was not yet.
    Window& Get() {
        if (!window_) window_ = std::make_unique<Window>(main_);
        return *window_;
    }
    bool Built() const { return window_ != nullptr; }

    void Sync(GameWindow& gameWindow) override {
        if (window_ || isOpen_(gameWindow)) Get().Sync(gameWindow);
    }
    // A window never built was never moved: the stored place stays.
    void StorePlace(GameWindow& gameWindow) override {
        if (window_) window_->StorePlace(gameWindow);
    }
    void HideForQuit() override {
        if (window_) window_->HideForQuit();
    }

private:
    MainWindow& main_;
    bool (*isOpen_)(GameWindow&);
    std::unique_ptr<Window> window_;
};

} // namespace kobanu
