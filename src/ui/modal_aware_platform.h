#pragma once
// The platform as the main window's logic uses it: each modal box and file
// dialog is announced before it opens and after it closes, so that the
// controls and the clock's display are brought up to date while the player
// answers. Everything else goes straight through.
#include <functional>
#include <utility>

#include "platform/platform.h"

namespace kobanu {

class ModalAwarePlatform final : public Platform {
public:
    // onModal(true) before a modal window opens, onModal(false) after it closed.
    ModalAwarePlatform(Platform& inner, std::function<void(bool open)> onModal)
        : inner_(inner), onModal_(std::move(onModal)) {}

    Answer MessageBox(const std::string& text, const std::string& title, Buttons buttons) override {
        Modal m(*this);
        return inner_.MessageBox(text, title, buttons);
    }
    void ErrorReport(const std::string& text) override {
        Modal m(*this);
        inner_.ErrorReport(text);
    }
    std::optional<std::string> FileDialog(const FileDialogRequest& request) override {
        Modal m(*this);
        return inner_.FileDialog(request);
    }

    void DrawText(Picture& target, int x, int y, const std::string& text, TextStyle style, int scale,
                  std::uint32_t rgb, std::optional<std::uint32_t> bg) override {
        inner_.DrawText(target, x, y, text, style, scale, rgb, bg);
    }
    TextExtent MeasureText(const std::string& text, TextStyle style, int scale) override {
        return inner_.MeasureText(text, style, scale);
    }
    void Presented(const Picture& picture) override { inner_.Presented(picture); }
    void Beep() override { inner_.Beep(); }
    void RepaintNow() override { inner_.RepaintNow(); }
    void ProgressChanged(const ProgressWindowState& state) override { inner_.ProgressChanged(state); }
    bool LoadPicture(const std::string& path, Picture& out) override { return inner_.LoadPicture(path, out); }
    bool DecodePicture(const std::string& bytes, Picture& out) override { return inner_.DecodePicture(bytes, out); }
    bool PictureLooksLoadable(const std::string& path) override { return inner_.PictureLooksLoadable(path); }
    std::int64_t Now() override { return inner_.Now(); }
    std::int64_t MonotonicMs() override { return inner_.MonotonicMs(); }
    void ShowHelp() override { inner_.ShowHelp(); }
    void RequestClose() override { inner_.RequestClose(); }

private:
    // Announces the modal window for as long as it lives, whatever way the call ends.
    struct Modal {
        explicit Modal(ModalAwarePlatform& p) : p_(p) { p_.onModal_(true); }
        ~Modal() { p_.onModal_(false); }
        ModalAwarePlatform& p_;
    };

    Platform& inner_;
    std::function<void(bool)> onModal_;
};

} // namespace kobanu
