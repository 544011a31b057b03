#pragma once
// The private home of one run of kobanu-cli: a temporary folder that is
// removed on every way out. A normal end removes it in the destructor; an
// interrupting signal (INT, TERM, HUP, QUIT) removes it before the tool ends
// as that signal would end it; a folder of a run that was killed outright
// (nothing can catch KILL) is removed by the next run.
#include <string>

namespace kobanu::cli {

class TempHome {
public:
    TempHome() = default;
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    // Makes "kobanu-cli-PID-XXXXXX" in the temporary folder ($TMPDIR or
    // /tmp), after removing those of runs whose process has ended.
    bool Create(std::string& error);
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Removes the folders of ended runs in dir; how many went.
int RemoveStaleTempHomes(const std::string& dir);

} // namespace kobanu::cli
