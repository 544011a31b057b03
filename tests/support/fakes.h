#pragma once
// Recording fakes of the platform and of the renderer's draw requests, for
// driving the window logic without a window.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "support/fake_draw.h"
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
    std::vector<std::string> picturesRead; // every LoadPicture's path
    // DecodePicture; when unset it reads nothing, as a platform without a reader of its own.
    std::function<bool(const std::string& bytes, Picture& out)> decodes;
    // Called as each box opens, to look at what the player sees behind it.
    std::function<void(const std::string& text)> onMessage;

    Answer MessageBox(const std::string& text, const std::string& title, Buttons buttons) override {
        if (onMessage) onMessage(text);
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
        picturesRead.push_back(path);
        if (pictureLoads ? !pictureLoads(path) : !picturesLoad) return false;
        out = Picture(622, 504, 0x808080);
        return true;
    }
    // Answers as LoadPicture would, without reading.
    bool PictureLooksLoadable(const std::string& path) override {
        return pictureLoads ? pictureLoads(path) : picturesLoad;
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
    // Eight pixels a byte, one line of thirteen.
    TextExtent MeasureText(const std::string& text, TextStyle, int scale) override {
        return {int(text.size()) * 8 * scale, 13 * scale};
    }
};

} // namespace kobanu::test
