#pragma once
// What the core asks of the window platform. The Qt layer implements it; tests
// use a recording fake (tests/support/fake_platform.h).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/picture.h"

namespace kobanu {

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

// Fonts the core draws text with. The platform picks a concrete face.
enum class TextStyle {
    Status,    // the status line: small enough for its longest text to fit the frame
    EndScreen, // the prompt on the end picture: default font
    Paused,    // the word over the hidden board while the game is paused: large
};

// The size in pixels of a text as DrawText would draw it.
struct TextExtent {
    int width = 0;
    int height = 0;
};

// Text drawn into a picture in memory (the frame, the end screen copy).
struct TextPainter {
    virtual ~TextPainter() = default;
    // Draws text with its top-left corner at (x, y), clipped to the picture,
    // in the style's font made scale times as large (the frame's scale).
    // bg is an 0x00RRGGBB opaque background, or nullopt for a transparent one.
    virtual void DrawText(Picture& target, int x, int y, const std::string& text, TextStyle style, int scale,
                          std::uint32_t rgb, std::optional<std::uint32_t> bg) = 0;
    // How much room the text takes in that style at that scale, so that it
    // can be centred.
    virtual TextExtent MeasureText(const std::string& text, TextStyle style, int scale) = 0;
};

// Something that advances the progress window's bar and repaints it at once.
struct ProgressSink {
    virtual ~ProgressSink() = default;
    virtual void Advance(int amount) = 0;
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    std::string filter;      // "Name|*.ext|Name|*.*" pairs
    std::string initialDir;
    std::string fileName;
};

// Where the presented picture of the board control goes.
struct PresentSink {
    virtual ~PresentSink() = default;
    // The picture shown by the board control changed (Present, end screen).
    virtual void Presented(const Picture& picture) = 0;
};

struct ProgressWindowState;

struct Platform : TextPainter, PresentSink {
    // Modal message box; returns the button pressed.
    virtual Answer MessageBox(const std::string& text, const std::string& title, Buttons buttons) = 0;
    // The standard error report for an error that ended a handler: a box
    // titled with the application title.
    virtual void ErrorReport(const std::string& text) = 0;
    virtual void Beep() = 0;
    // Repaint the main window at once, without waiting for the event queue.
    virtual void RepaintNow() = 0;
    // The progress window was created, changed or destroyed: show it now.
    virtual void ProgressChanged(const ProgressWindowState& state) = 0;
    // Modal file dialog; nullopt when cancelled.
    virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;
    // Loads any picture file the platform reads (BMP at least); false, out
    // untouched, for a file that is not a whole picture.
    virtual bool LoadPicture(const std::string& path, Picture& out) = 0;
    // Decodes the bytes of a picture file in any format the platform reads:
    // the tile sheet reader takes a sheet that is not in its own layout
    // through it. Without a reader of its own a platform reads none.
    virtual bool DecodePicture(const std::string& bytes, Picture& out) { return false; }
    // Whether LoadPicture would read the file, judged without decoding its
    // pixels where the platform can (from its headers and size): a start
    // checks the end picture so, and reads it when the end screen first
    // shows. Without such a check of its own a platform reads the file.
    virtual bool PictureLooksLoadable(const std::string& path) {
        Picture scratch;
        return LoadPicture(path, scratch);
    }
    // Seconds since 1970.
    virtual std::int64_t Now() = 0;
    // Milliseconds of a clock that only goes forward (not the calendar's):
    // the deal's clock counts by it.
    virtual std::int64_t MonotonicMs() = 0;
    virtual void ShowHelp() = 0;
    // Ask the main window to close; the platform then runs GameWindow::OnCloseRequest.
    virtual void RequestClose() = 0;
};

} // namespace kobanu
