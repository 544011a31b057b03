#pragma once
// The Platform the core calls, with Qt widgets behind it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoreApplication>

#include "platform/platform.h"
#include "qt/qt_text_painter.h"

class QDialog;
class QString;
class QWidget;

namespace kobanu {

class MainWindow;
class ProgressWindow;
class HelpWindow;

// "Name|*.rcd|Name|*.*" pairs as Qt name filters.
QStringList ConvertFileFilter(const std::string& filter);

class QtPlatform final : public Platform {
    Q_DECLARE_TR_FUNCTIONS(QtPlatform)

public:
    QtPlatform(MainWindow& window, std::string assetDir);
    ~QtPlatform() override;

    // TextPainter, PresentSink
    void DrawText(Picture& target, int x, int y, const std::string& text, TextStyle style, int scale,
                  std::uint32_t rgb, std::optional<std::uint32_t> bg) override;
    TextExtent MeasureText(const std::string& text, TextStyle style, int scale) override;
    void Presented(const Picture& picture) override;

    Answer MessageBox(const std::string& text, const std::string& title, Buttons buttons) override;
    void ErrorReport(const std::string& text) override;
    void Beep() override;
    void RepaintNow() override;
    void ProgressChanged(const ProgressWindowState& state) override;
    std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
    bool LoadPicture(const std::string& path, Picture& out) override;
    bool DecodePicture(const std::string& bytes, Picture& out) override;
    bool PictureLooksLoadable(const std::string& path) override { return PictureFileLooksLoadable(path); }
    std::int64_t Now() override;
    std::int64_t MonotonicMs() override;
    void ShowHelp() override;
    void RequestClose() override;

    ProgressWindow* Progress() const { return progressWindow_.get(); }
    HelpWindow* Help() const { return help_.get(); }

    // Tests answer the modal boxes here instead of a person; unset, the real
    // boxes are shown.
    std::function<Answer(const std::string& text, const std::string& title, Buttons)> answerHook;
    std::function<std::optional<std::string>(const FileDialogRequest&)> fileDialogHook;
    std::function<void(const std::string& text)> errorHook;
    // Sees each real modal box or file dialog once it runs (tests close it).
    std::function<void(QDialog&)> boxObserver;
    int beeps = 0;
    // Sees the progress window after each change has been painted.
    std::function<void(const ProgressWindow&)> progressObserver;

private:
    QWidget* DialogParent() const;
    void BeforeModal();
    void AfterModal(QWidget* owner);

    MainWindow& window_;
    std::string assetDir_;
    QtTextPainter text_;
    std::unique_ptr<ProgressWindow> progressWindow_;
    std::unique_ptr<HelpWindow> help_;
};

} // namespace kobanu
