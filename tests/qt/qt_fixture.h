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

#include "catalogue/catalogue.h"
#include "qt/app_paths.h"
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
    explicit GameRun(const TempHome& home, std::vector<std::string> args = {}) : session(Assets()) {
        session.platform.answerHook = [this](const std::string& text, const std::string& title, Buttons b) {
            boxes.push_back({text, title, b});
            if (b == Buttons::Ok) return Answer::Ok;
            if (answers.empty()) return Answer::No;
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        };
        session.platform.errorHook = [this](const std::string& text) { errors.push_back(text); };
        StartOptions o;
        o.configDir = home.paths.configDir;
        o.dataDir = home.paths.dataDir;
        o.args = std::move(args);
        started = session.Start(std::move(o));
        if (started) session.window.show();
    }
    MainWindow& W() { return session.window; }
    GameWindow& F() { return *session.gameWindow; }

    Session session;
    std::vector<Box> boxes;
    std::deque<Answer> answers; // for Yes/No questions; No when empty
    std::vector<std::string> errors;
    bool started = false;
};

} // namespace kobanu::qttest
