#pragma once
// Recording fakes of the platform and of the renderer's draw requests, for
// driving the window logic without a window.
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/draw_requests.h"
#include "platform/platform.h"
#include "ui/controls.h"

namespace kobanu::test {

struct FakePlatform : Platform {
    std::vector<std::pair<std::string, std::string>> messages; // [title, text]
    std::deque<Answer> answers;          // consumed by questions; Yes when empty
    std::vector<std::string> errorReports;
    int beeps = 0;
    int presents = 0;
    int repaints = 0;
    int closeRequests = 0;
    int helpShown = 0;
    std::vector<ProgressWindowState> progressLog;
    std::deque<std::optional<std::string>> fileAnswers; // nullopt = cancelled
    std::vector<FileDialogRequest> fileRequests;
    std::vector<std::string> texts;     // every text drawn
    std::int64_t now = 1000000001;
    std::int64_t ms = 0;                // the monotonic clock; tests move it on
    std::int64_t msPerModal = 0;        // how long the player takes over each box or file dialog
    bool picturesLoad = false;          // LoadPicture of any path succeeds with a 622x504 grey picture
    std::function<bool(const std::string& path)> pictureLoads; // when set, decides per path instead
    // DecodePicture; when unset it reads nothing, as a platform without a reader of its own.
    std::function<bool(const std::string& bytes, Picture& out)> decodes;

    Answer MessageBox(const std::string& text, const std::string& title, Buttons buttons) override {
        messages.emplace_back(title, text);
        ms += msPerModal;
        if (buttons == Buttons::Ok) return Answer::Ok;
        if (answers.empty()) return Answer::Yes;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void ErrorReport(const std::string& text) override {
        errorReports.push_back(text);
        ms += msPerModal;
    }
    void Beep() override { ++beeps; }
    void Presented(const Picture&) override { ++presents; }
    void RepaintNow() override { ++repaints; }
    void ProgressChanged(const ProgressWindowState& s) override { progressLog.push_back(s); }
    std::optional<std::string> FileDialog(const FileDialogRequest& r) override {
        fileRequests.push_back(r);
        ms += msPerModal;
        if (fileAnswers.empty()) return std::nullopt;
        auto a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
    bool LoadPicture(const std::string& path, Picture& out) override {
        if (pictureLoads ? !pictureLoads(path) : !picturesLoad) return false;
        out = Picture(622, 504, 0x808080);
        return true;
    }
    bool DecodePicture(const std::string& bytes, Picture& out) override { return decodes && decodes(bytes, out); }
    std::int64_t Now() override { return now; }
    std::int64_t MonotonicMs() override { return ms; }
    void ShowHelp() override { ++helpShown; }
    void RequestClose() override { ++closeRequests; }
    void DrawText(Picture&, int, int, const std::string& text, TextStyle, int, std::uint32_t,
                  std::optional<std::uint32_t>) override {
        texts.push_back(text);
    }
};

// Hit test convention of the fake: a click at (X, 0) in a 1 x 1 control is
// on tile X (255 for the background).
struct FakeDraw : DrawRequests {
    struct Call {
        std::string what;
        int a = 0, b = 0, c = 0, d = 0;
        friend bool operator==(const Call&, const Call&) = default;
    };
    std::vector<Call> calls;
    std::uint32_t colour = StatusWhite;
    std::optional<Status> lastStatus;
    std::uint32_t lastStatusColour = StatusWhite;
    int fullDraws = 0;
    int endScreens = 0;

    void FullDraw(ProgressSink* p) override {
        ++fullDraws;
        colour = StatusWhite;
        if (p) {
            p->Advance(2);
            for (int i = 0; i < 8; ++i) p->Advance(3);
            p->Advance(5);
        }
        calls.push_back({"FullDraw"});
    }
    void RedrawTile(int col, int row, TileId tile, int mode) override {
        calls.push_back({"RedrawTile", col, row, tile, mode});
    }
    void RedrawChangedCell(int mode, int col, int row, TileId top) override {
        calls.push_back({"Changed", mode, col, row, top});
    }
    void ShowStatus(Status status) override {
        lastStatus = status;
        lastStatusColour = colour;
        calls.push_back({"ShowStatus", int(status)});
    }
    void SetStatusColour(std::uint32_t c) override { colour = c; }
    std::uint32_t StatusColour() const override { return colour; }
    void Present() override { calls.push_back({"Present"}); }
    TileId TileAt(int X, int Y, int W, int H) const override {
        return (Y == 0 && X >= 0 && X < TileCount) ? TileId(X) : NoTile;
    }
    void ShowEndScreen() override {
        ++endScreens;
        calls.push_back({"EndScreen"});
    }
    void SetCursor(int col, int row) override {
        cursor = {col, row};
        calls.push_back({"Cursor", col, row});
    }
    std::pair<int, int> cursor{-1, -1};
    std::vector<Call> Take() { return std::exchange(calls, {}); }
};

// A temporary folder that goes away with the test.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("kobanu-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
    static int& counter() {
        static int n = 0;
        return n;
    }
};

} // namespace kobanu::test
