// Other boards judged in the background on first use: the run started,
// resumed, stopped, kept (or not, in a folder that takes no files), and
// what the window makes of it: the share in the chooser, the deals that
// cannot be cleared passed over, a deal of a chosen level, the deal's level.
#include <sys/stat.h>

#include <atomic>
#include <cstdio>

#include "app/game_window_fixture.h"
#include "dialogs/dialog_controls.h"

using namespace kobanu;
using namespace kobanu::test;
namespace fs = std::filesystem;

namespace {

// Stacks of `height` tiles on four spots: a tile is free at the top of its
// stack, so a deal that buries a pair under itself cannot be cleared.
BoardEntry Stacks(const char* name, int height) {
    BoardEntry b;
    b.name = name;
    b.source = "test";
    for (int y = 0; y <= 2; y += 2)
        for (int x = 0; x <= 2; x += 2)
            for (int z = 0; z < height; ++z) b.layout.places.push_back({x, y, z});
    return b;
}

const BoardEntry Tall = Stacks("tall", 3);
const BoardEntry Low = Stacks("low", 2);

std::string Share(const BoardJudgement& j) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 100.0 * j.WinnableShare());
    return Say(Text::BoardWinnableShare, {text});
}

// The service as the window sees it: every job and stop noted; the jobs run
// at once (through the immediate service) or when the test says.
struct NotedJudging final : BoardJudgingService {
    explicit NotedJudging(std::unique_ptr<GameWindow>& w, bool atOnce) : window(w), runAtOnce(atOnce) {}
    void Judge(JudgingJob job) override {
        jobs.push_back(job);
        if (runAtOnce) immediate.Judge(std::move(job));
    }
    void Stop() override { ++stops; }
    // Runs a held job to its end; firstKnown: the judged deals of its first report.
    void RunJob(std::size_t i, int* firstKnown = nullptr) {
        const std::atomic<bool> never{false};
        RunJudgingJob(jobs.at(i), never, [&](JudgingReport r) {
            if (firstKnown && *firstKnown < 0 && r.known) *firstKnown = r.known->judged;
            window->Run([&] { window->OnBoardJudging(r); });
        });
    }

    std::unique_ptr<GameWindow>& window;
    bool runAtOnce;
    ImmediateJudging immediate{[this](const JudgingReport& r) { window->OnBoardJudging(r); }};
    std::vector<JudgingJob> jobs;
    int stops = 0;
};

struct BoardJudgingTest : GameWindowFixture {
    void Play(const BoardEntry& b) {
        window->Run([&] { window->PlayBoard(b); });
    }
    const BoardJudgement& Known() const { return window->Judging().Known(); }
    std::int32_t GameInPlay() const { return window->OtherBoard()->GameNumber(); }
    std::string BoardsDir() const { return DataDir() + "/" + BoardJudgementFolder; }
};

} // namespace

TEST_F(BoardJudgingTest, FirstUseJudgesAndKeepsTheBoardAFinishedOneStartsNoRun) {
    NotedJudging service(window, true);
    judgingService = &service;
    Start();
    EXPECT_EQ(window->BoardJudgementNote(Tall), Say(Text::BoardNotJudged));
    Play(Tall);
    ASSERT_EQ(service.jobs.size(), 1u);
    EXPECT_EQ(service.jobs[0].saveDir, DataDir());
    EXPECT_TRUE(Known().Complete());
    EXPECT_TRUE(Known().haveLevels);
    EXPECT_FALSE(window->Judging().Running());
    // Some deals of this board are lost, most are not.
    EXPECT_GT(Known().WinnableCount(), MaxGameNumber / 2);
    EXPECT_LT(Known().WinnableCount(), MaxGameNumber);
    EXPECT_EQ(window->BoardJudgementNote(Tall), Share(Known()));
    // Nothing to say of the classic board.
    EXPECT_EQ(window->BoardJudgementNote(window->Boards().front()), "");
    // Kept in the folder as judged.
    BoardJudgement kept;
    ASSERT_TRUE(LoadBoardJudgement(DataDir(), Tall.layout, kept));
    EXPECT_EQ(kept.verdicts, Known().verdicts);
    EXPECT_EQ(kept.levels, Known().levels);

    // The next start finds it finished: no run.
    window.reset();
    NotedJudging again(window, true);
    judgingService = &again;
    Start();
    EXPECT_EQ(window->BoardJudgementNote(Tall), Share(kept));
    Play(Tall);
    EXPECT_TRUE(again.jobs.empty());
    EXPECT_EQ(Known().levels, kept.levels);
}

TEST_F(BoardJudgingTest, ACutRunGoesOnWhereItStopped) {
    {
        std::atomic<bool> cancel{false};
        JudgeControl control;
        control.appDir = DataDir();
        control.cancel = &cancel;
        control.progress = [&](int done, int) { cancel = done >= 8000; };
        BoardJudgement j;
        ASSERT_EQ(JudgeBoard(Tall.layout, j, control), JudgeOutcome::Cancelled);
    }
    NotedJudging service(window, false);
    judgingService = &service;
    Start();
    // 8000 deals of the 32000 judged, none rated: an eighth of the work.
    EXPECT_EQ(window->BoardJudgementNote(Tall), Say(Text::BoardJudgedSoFar, {"12"}));
    Play(Tall);
    ASSERT_EQ(service.jobs.size(), 1u);
    // What was kept is known at once, before the run has said anything.
    EXPECT_EQ(Known().judged, 8000);
    EXPECT_EQ(window->BoardJudgementNote(Tall), Say(Text::BoardJudging, {"12"}));
    int firstKnown = -1;
    service.RunJob(0, &firstKnown);
    EXPECT_EQ(firstKnown, 8000);
    EXPECT_TRUE(Known().Complete());
    EXPECT_TRUE(Known().haveLevels);
    EXPECT_EQ(window->BoardJudgementNote(Tall), Share(Known()));
}

TEST_F(BoardJudgingTest, AKeptFileThatDoesNotHoldUpIsJudgedAnew) {
    // Every deal said lost: well formed, but the solver disagrees.
    BoardJudgement madeUp;
    madeUp.judged = MaxGameNumber;
    madeUp.verdicts.fill(DealJudgement::Lost);
    fs::create_directories(BoardsDir());
    kobanu::testing::WriteFile(BoardsDir() + "/" + BoardFileStem(Tall.layout) + ".verdicts",
                               EncodeVerdictsFile(Tall.layout, madeUp));
    NotedJudging service(window, false);
    judgingService = &service;
    Start();
    Play(Tall);
    ASSERT_EQ(service.jobs.size(), 1u);
    int firstKnown = -1;
    service.RunJob(0, &firstKnown);
    EXPECT_EQ(firstKnown, 0);
    EXPECT_GT(Known().WinnableCount(), MaxGameNumber / 2);
    BoardJudgement kept;
    ASSERT_TRUE(LoadBoardJudgement(DataDir(), Tall.layout, kept));
    EXPECT_EQ(kept.verdicts, Known().verdicts);
}

TEST_F(BoardJudgingTest, AnotherBoardTheClassicOneOrTheCloseStopsTheRun) {
    NotedJudging service(window, false);
    judgingService = &service;
    Start();
    Play(Tall);
    ASSERT_EQ(service.jobs.size(), 1u);
    EXPECT_TRUE(window->Judging().Running());
    EXPECT_EQ(service.stops, 0);
    // The other board starts its own run.
    Play(Low);
    EXPECT_EQ(service.stops, 1);
    ASSERT_EQ(service.jobs.size(), 2u);
    EXPECT_EQ(service.jobs[1].layout.places.size(), Low.layout.places.size());
    EXPECT_NE(service.jobs[1].runId, service.jobs[0].runId);
    // A report of the stopped run that still arrives changes nothing.
    service.RunJob(0);
    EXPECT_EQ(Known().judged, 0);
    EXPECT_TRUE(window->Judging().Running());
    window->Run([&] { window->ChooseBoard(ClassicBoardName); });
    EXPECT_EQ(service.stops, 2);
    EXPECT_FALSE(window->Judging().Running());
    Play(Tall);
    platform.answers = {Answer::Yes};
    ASSERT_TRUE(window->OnCloseRequest());
    EXPECT_EQ(service.stops, 3);
}

TEST_F(BoardJudgingTest, WinnableOnlyPassesOverLostDealsOnAnotherBoard) {
    const LayoutRules rules(Tall.layout);
    auto lost = [&](std::int32_t n) {
        return SolveLayout(rules, DealPlaces(rules.PlaceCount(), SeedForGame(n))).verdict == SolveVerdict::NotWinnable;
    };
    // A lost deal after a winnable one.
    std::int32_t from = 1;
    while (lost(from) || !lost(from + 1)) ++from;
    std::int32_t winnable = from + 1;
    while (lost(winnable)) ++winnable;
    // Random deals: the number the clock draws, then past lost deals when
    // only winnable ones are wanted.
    const std::int32_t drawn = RandomGameNumber(std::int32_t(FakePlatform().now));
    std::int32_t drawnWinnable = drawn;
    while (lost(drawnWinnable)) drawnWinnable = drawnWinnable % MaxGameNumber + 1;
    struct Case {
        const char* mode;
        bool judged; // the board judged by the run, else the solver decides each deal
        std::int32_t next;
    };
    for (const Case& c : {Case{"WinnableOnly=1", true, winnable}, Case{"WinnableOnly=1", false, winnable},
                          Case{"WinnableOnly=0", true, from + 1}, Case{"RndOn=1\nWinnableOnly=0", true, drawn},
                          Case{"RndOn=1\nWinnableOnly=1", false, drawnWinnable}}) {
        window.reset();
        NotedJudging service(window, true);
        judgingService = c.judged ? &service : nullptr;
        fs::remove_all(BoardsDir());
        WriteIni(std::string("[Mode]\n") + c.mode + "\n");
        Start();
        Play(Tall);
        ASSERT_EQ(Known().Complete(), c.judged);
        window->Run([&] { window->StartGame(from); });
        window->Run([&] { window->NextGame(); });
        EXPECT_EQ(GameInPlay(), c.next) << c.mode << " judged " << c.judged;
        // The game selection knows the judged deals.
        window->Run([&] { window->GameSelection()->Open(from + 1); });
        EXPECT_EQ(window->GameSelection()->verdictLabel.text,
                  !c.judged                                              ? ""
                  : std::string(c.mode).find("WinnableOnly=1") != std::string::npos ? Say(Text::Winnable)
                                                                         : Say(Text::NotWinnable))
            << c.mode << " judged " << c.judged;
        window->Run([&] { window->GameSelection()->OnCancel(); });
        window.reset();
    }
}

TEST_F(BoardJudgingTest, TheGameSelectionDealsAChosenLevelOnceTheLevelsAreKnown) {
    WriteIni("[Mode]\nByLevel=1\n");
    NotedJudging service(window, false);
    judgingService = &service;
    Start();
    Play(Tall);
    ASSERT_TRUE(window->Invoke(Control::NewButton));
    GameSelectDialog& d = *window->GameSelection();
    // Not yet: the check box says how far the levels are, and cannot be used.
    EXPECT_FALSE(d.byLevelCheck.enabled);
    EXPECT_FALSE(d.byLevelCheck.checked);
    EXPECT_EQ(d.byLevelCheck.caption, Say(Text::BoardLevelsPending, {"0"}));
    EXPECT_FALSE(d.levelCombo.visible);
    // The level label of the window names no level yet.
    EXPECT_EQ(window->Ui().levelText.rfind("Level : ", 0), std::string::npos);
    // The levels come while the dialog is open: the choice by level is back.
    service.RunJob(0);
    EXPECT_TRUE(d.byLevelCheck.enabled);
    EXPECT_TRUE(d.byLevelCheck.checked);
    EXPECT_EQ(d.byLevelCheck.caption, Say(Text::ByLevelCheck));
    for (int level = 0; level <= 3; ++level) {
        window->Run([&] { d.UserSelectsCombo(level); });
        const std::int32_t g = LenientInteger(d.gameNumberField.text);
        EXPECT_EQ(Known().LevelOf(g), level) << g;
        // The arrows step along the deals of the level.
        window->Run([&] { d.UserClicksUpDown(true); });
        const std::int32_t after = LenientInteger(d.gameNumberField.text);
        EXPECT_GT(after, g);
        EXPECT_EQ(Known().LevelOf(after), level);
        for (std::int32_t between = g + 1; between < after; ++between) EXPECT_NE(Known().LevelOf(between), level);
    }
    const std::int32_t chosen = LenientInteger(d.gameNumberField.text);
    window->Run([&] { d.OnOk(); });
    EXPECT_EQ(GameInPlay(), chosen);
    EXPECT_EQ(window->Ui().levelText.rfind("Level : " + DifficultyCatalogue::LevelName(3) + "    tall", 0), 0u)
        << window->Ui().levelText;
    // A lost deal is named as the classic board names it.
    std::int32_t lost = 1;
    while (Known().Of(lost) != DealJudgement::Lost) ++lost;
    window->Run([&] { window->StartGame(lost); });
    EXPECT_EQ(window->Ui().levelText.rfind("Level : " + DifficultyCatalogue::LevelName(ImpossibleLevel), 0), 0u);
}

TEST_F(BoardJudgingTest, WhileTheLevelsArePendingOkKeepsTheStoredChoice) {
    WriteIni("[Mode]\nByLevel=1\n");
    NotedJudging service(window, false);
    judgingService = &service;
    Start();
    Play(Tall);
    ASSERT_TRUE(window->Invoke(Control::NewButton));
    window->Run([&] { window->GameSelection()->OnOk(); });
    EXPECT_TRUE(ReadAppSettings(window->Settings()).byLevel);
    // The classic board's choice by level is as it was.
    window->Run([&] { window->ChooseBoard(ClassicBoardName); });
    ASSERT_TRUE(window->Invoke(Control::NewButton));
    EXPECT_TRUE(window->GameSelection()->byLevelCheck.enabled);
    EXPECT_TRUE(window->GameSelection()->byLevelCheck.checked);
    EXPECT_EQ(window->GameSelection()->byLevelCheck.caption, Say(Text::ByLevelCheck));
}

TEST_F(BoardJudgingTest, AFolderThatTakesNoFilesKeepsTheJudgementInMemory) {
    std::filesystem::create_directories(DataDir());
    ASSERT_EQ(::chmod(DataDir().c_str(), 0555), 0);
    NotedJudging service(window, true);
    judgingService = &service;
    Start();
    Play(Tall);
    ASSERT_EQ(service.jobs.size(), 1u);
    EXPECT_EQ(service.jobs[0].saveDir, "");
    EXPECT_TRUE(Known().haveLevels);
    EXPECT_FALSE(kobanu::testing::Exists(BoardsDir()));
    // Back on the board later in the run: known, nothing judged again.
    Play(Low);
    Play(Tall);
    EXPECT_EQ(service.jobs.size(), 2u) << "the board judged before started a run again";
    EXPECT_TRUE(Known().haveLevels);
    window.reset();
    ::chmod(DataDir().c_str(), 0755);
}
