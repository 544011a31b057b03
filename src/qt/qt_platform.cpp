/*
 * The core's Platform, served with Qt widgets. Text drawing and picture loading pass straight to
 * the text painter and the picture functions, and each presented picture goes to the board view.
 * Every modal box and file dialog first has the main window Sync, so its widgets show the
 * handler's state before the box's own event loop runs. When a test hook is set it answers instead
 * and no widget is built. The progress window is built on the first state that exists and
 * destroyed by one that does not.
 */
#include "qt/qt_platform.h"

#include <ctime>
#include <filesystem>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include "platform/application.h"
#include "qt/help_window.h"
#include "qt/main_window.h"
#include "text/texts.h"
#include "qt/progress_window.h"
#include "ui/controls.h"

namespace kobanu {

namespace {
}

// Items are read as name and patterns in turns, and a trailing odd item is dropped:
// "Records|*.rcd;*.txt|All|*.*" gives "Records (*.rcd *.txt)" and "All (*.*)".
QStringList ConvertFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    // No whole pair, as from an empty string (split gives one item), leaves a single filter that
    // matches every file.
    if (out.isEmpty()) out << QStringLiteral("(*)");
    return out;
}

QtPlatform::QtPlatform(MainWindow& window, std::string assetDir)
    : window_(window), assetDir_(std::move(assetDir)) {}

QtPlatform::~QtPlatform() = default;

void QtPlatform::DrawText(Picture& target, int x, int y, const std::string& text, TextStyle style, int scale,
                          std::uint32_t rgb, std::optional<std::uint32_t> bg) {
    text_.DrawText(target, x, y, text, style, scale, rgb, bg);
}

TextExtent QtPlatform::MeasureText(const std::string& text, TextStyle style, int scale) {
    return text_.MeasureText(text, style, scale);
}

void QtPlatform::Presented(const Picture& picture) {
    window_.Board()->SetPicture(picture);
}

// A box belongs to the dialog that raised it, else to the main window; it
// stays above its owner, and the owner has the focus again when it closes.
QWidget* QtPlatform::DialogParent() const {
    if (QWidget* dialog = window_.TopDialog()) return dialog;
    // Before the main window is shown there is no owner, and the box is a window of its own.
    return window_.isVisible() ? &window_ : nullptr;
}

void QtPlatform::AfterModal(QWidget* owner) {
    if (owner && owner->isVisible()) owner->activateWindow();
}

// A modal box runs its own event loop: what the handler decided so far (the
// timer, the enabled controls) must be in the widgets before it starts.
void QtPlatform::BeforeModal() {
    if (window_.Logic()) window_.Sync();
}

Answer QtPlatform::MessageBox(const std::string& text, const std::string& title, Buttons buttons) {
    BeforeModal();
    // The hook returns before any box exists, so AfterModal does not run for it.
    if (answerHook) return answerHook(text, title, buttons);
    QWidget* owner = DialogParent();
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                    buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    box.setObjectName("messageBox");
    box.setDefaultButton(buttons == Buttons::YesNo ? QMessageBox::Yes : QMessageBox::Ok);
    // A zero-delay shot fires once exec's loop is running; with the box as its context, the call
    // is dropped if the box is gone first.
    if (boxObserver) QTimer::singleShot(0, &box, [this, &box] { boxObserver(box); });
    const int r = box.exec();
    AfterModal(owner);
    // With one button the answer is Ok however the box closed; with two, anything but Yes, closing
    // the box included, counts as No.
    if (buttons == Buttons::Ok) return Answer::Ok;
    return r == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtPlatform::ErrorReport(const std::string& text) {
    BeforeModal();
    if (errorHook) {
        errorHook(text);
        return;
    }
    QWidget* owner = DialogParent();
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(ApplicationTitle), QString::fromStdString(text),
                    QMessageBox::Ok, owner);
    box.setObjectName("errorReport");
    if (boxObserver) QTimer::singleShot(0, &box, [this, &box] { boxObserver(box); });
    box.exec();
    AfterModal(owner);
}

void QtPlatform::Beep() {
    // The count rises on every call, whatever sound the platform makes.
    ++beeps;
    QApplication::beep();
}

void QtPlatform::RepaintNow() {
    if (window_.Logic()) window_.Sync();
    // Sync first, so that the immediate repaint draws the handler's current state.
    if (window_.isVisible()) window_.repaint();
}

void QtPlatform::ProgressChanged(const ProgressWindowState& state) {
    if (!state.exists) {
        // The next state that exists builds a fresh window, which centres itself on the screen
        // again.
        progressWindow_.reset();
        return;
    }
    if (!progressWindow_) {
        progressWindow_ = std::make_unique<ProgressWindow>();
        // Over the game window once it is up, so no desktop hides it behind.
        if (window_.isVisible() && window_.windowHandle()) {
            // winId creates the native window, so windowHandle is not null for setTransientParent.
            progressWindow_->winId();
            progressWindow_->windowHandle()->setTransientParent(window_.windowHandle());
        }
    }
    progressWindow_->Apply(state);
    progressWindow_->PaintNow();
    if (progressObserver) progressObserver(*progressWindow_);
}

std::optional<std::string> QtPlatform::FileDialog(const FileDialogRequest& request) {
    BeforeModal();
    if (fileDialogHook) return fileDialogHook(request);
    const bool save = request.kind == FileDialogKind::Save;
    QString dir = QFile::decodeName(request.initialDir.c_str());
    // A missing or non-directory start falls back to the process's working directory.
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = QDir::currentPath();
    QWidget* owner = DialogParent();
    // Each pass opens a new dialog; only a usable choice or a cancel leaves the loop.
    for (;;) {
        QFileDialog dialog(owner, QString::fromStdString(request.title), dir);
        dialog.setObjectName(save ? "saveDialog" : "openDialog");
        // Qt's own dialog behaves the same on every desktop and under test.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters(ConvertFileFilter(request.filter));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The record writer replaces an existing file without asking.
        if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!request.fileName.empty()) dialog.selectFile(QFile::decodeName(request.fileName.c_str()));
        if (boxObserver) QTimer::singleShot(0, &dialog, [this, &dialog] { boxObserver(dialog); });
        // An accept with no selected file counts as a cancel.
        const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
        AfterModal(owner);
        if (!accepted) return std::nullopt;
        const QString chosen = dialog.selectedFiles().first();
        if (save) {
            const QFileInfo info(chosen);
            // Refused when the file exists but is read-only, or when its folder cannot be written
            // to. The dialog then opens again in that folder.
            const bool refused = (info.exists() && !info.isWritable()) ||
                                 !QFileInfo(info.absolutePath()).isWritable();
            if (refused) {
                QMessageBox::warning(owner, QString::fromStdString(request.title),
                                     tr("%1\nこのファイルには書き込めません。別の名前を指定してください。")
                                         .arg(chosen));
                dir = info.absolutePath();
                continue;
            }
        }
        // The chosen name is given back in the local file-name encoding, as decodeName read it in.
        return std::string(QFile::encodeName(chosen).constData());
    }
}

bool QtPlatform::LoadPicture(const std::string& path, Picture& out) {
    return LoadPictureFile(path, out);
}

bool QtPlatform::DecodePicture(const std::string& bytes, Picture& out) { return DecodePictureBytes(bytes, out); }

std::int64_t QtPlatform::Now() {
    // Wall-clock seconds, as std::time counts them.
    return std::int64_t(std::time(nullptr));
}

std::int64_t QtPlatform::MonotonicMs() {
    // Started on the first call, so the first call returns about 0 and later calls count from it.
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

void QtPlatform::ShowHelp() {
    // Built once, with the help folder for the language current at that first call.
    if (!help_) help_ = std::make_unique<HelpWindow>(HelpDir(assetDir_, CurrentLanguage()));
    help_->ShowTopics();
}

void QtPlatform::RequestClose() {
    window_.close();
}

} // namespace kobanu
