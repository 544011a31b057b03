#pragma once
// The window's side of the judging of other boards: which board is judged
// now, what is known of it and of the boards judged before, and what the
// board chooser and the game selection read of it. The runs themselves are
// the service's (board_judging_service.h).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "boards/board_library.h"
#include "dialogs/game_select_dialog.h"
#include "ui/board_judging_service.h"

namespace kobanu {

class BoardJudging final : public BoardLevels {
public:
    // dataDir: the application directory, whose folder "boards" keeps the
    // judgements. Without a service nothing is judged: what is kept there
    // is still read.
    void Setup(BoardJudgingService* service, std::string dataDir, bool writable);

    // The board now in play; null for the classic board. A run of another
    // board stops; this one's starts unless every deal of it is judged and
    // rated already.
    void Play(const BoardEntry* board);
    // The close: the run stops, without waiting.
    void Stop();
    // A report of the service; false (ignored) when it is not of the run
    // going on.
    bool Take(const JudgingReport& report);

    // What is known of the board in play (nothing on the classic board).
    const BoardJudgement& Known() const { return known_ ? *known_ : empty_; }
    bool Running() const { return running_; }
    // The run's work done, 0..100, over the deals and then their levels.
    int PercentDone() const;
    // What the chooser says of a board: its share of winnable deals once
    // every deal is judged, how far the judging is, "not judged", or
    // nothing for the classic board and boards that cannot be played.
    std::string NoteOf(const BoardEntry& board);

    // ---- BoardLevels: the board in play's levels
    bool LevelsKnown() const override { return Known().haveLevels; }
    std::string PendingText() const override;
    int LevelOf(std::int32_t game) const override;
    std::int32_t FindGameOfLevel(std::int32_t start, bool forward, int wanted) const override;

private:
    // What is known of a board, from this run's memory or from the folder
    // (read without solving anything: the run checks it when it reads it).
    std::shared_ptr<const BoardJudgement> Recall(const Layout& layout);

    BoardJudgingService* service_ = nullptr;
    std::string dataDir_;
    bool writable_ = true;
    // The board in play and its run.
    std::string stem_;
    std::shared_ptr<const BoardJudgement> known_;
    std::uint64_t runId_ = 0;
    bool running_ = false;
    int done_ = 0, total_ = 0;
    // Every board met this run, by file stem: what is known of it, and
    // whether a run learnt it (else it was read from the folder unchecked,
    // and a run reads the folder again, checking it).
    struct Remembered {
        std::shared_ptr<const BoardJudgement> known;
        bool learnt = false;
    };
    std::map<std::string, Remembered> memory_;
    BoardJudgement empty_;
};

} // namespace kobanu
