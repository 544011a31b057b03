/*
 * Wraps a LayoutGame dealt from a seed and turns mouse releases and cursor keys into its left and
 * right clicks. Around the game it keeps counts of hints, undos and redos, a hint pair shown until
 * the next input, the keyboard cursor's place and the status line. Deal rebuilds the game and
 * resets all of this, and the constructor deals game 1. Key sends its clicks through Release, so
 * the playback lock, the hint reset and the refusal statuses apply to both. SafeHint and
 * BackToWinnable run the solver on the current tiles.
 */
#include "game/layout_play.h"

#include <climits>
#include <cstdlib>
#include <utility>

#include "model/deal.h"
#include "solver/solver.h"

namespace kobanu {

LayoutPlay::LayoutPlay(Layout layout, std::string name, std::string source)
    : layout_(std::move(layout)), name_(std::move(name)), source_(std::move(source)) {
    // Every other method dereferences play_, so a game is dealt here before any of them can run.
    Deal(1, SeedForGame(1));
}

void LayoutPlay::Deal(std::int32_t game, std::int32_t seed) {
    game_ = game;
    seed_ = seed;
    play_.emplace(layout_, seed);
    // Pairs already counted as removed right after the deal. Counts of the player's pairs subtract
    // it: with 2 here and 5 removed now, 3 pairs were taken.
    base_ = play_->RemovedPairs();
    hint_.reset();
    hints_ = 0;
    undos_ = 0;
    redos_ = 0;
    started_ = false;
    cursor_ = -1;
    status_ = Status::ClickOnATile;
    line_.clear();
    playbackRunning_ = false;
    demoUsed_ = false;
    safeHintUsed_ = false;
    recordSaved_ = false;
}

bool LayoutPlay::LeftPress(int place) {
    LayoutGame& g = *play_;
    // Taken before LeftClick, because afterwards the selection has changed and a removal can only
    // be seen as a rise in this count.
    const int before = g.RemovedPairs();
    const auto& tiles = g.Tiles();
    const bool onTile = place >= 0 && place < g.Rules().PlaceCount() && tiles[std::size_t(place)] != NoTile;
    const auto& sel = g.Selected();
    Status refused = Status::Blank;
    // Refusals are judged only while fewer than two tiles are selected. A press on the floor or on
    // an empty place is never refused.
    if (onTile && sel.size() < 2) {
        if (!g.IsFree(place))
            refused = Status::NotFreeTile;
        else if (sel.size() == 1 && sel[0] != place &&
                 ClassOf(tiles[std::size_t(place)]) != ClassOf(tiles[std::size_t(sel[0])]))
            refused = Status::NotMatchedTile;
    }
    g.LeftClick(place);
    const bool took = g.RemovedPairs() > before;
    // A refusal outranks the prompt. Otherwise the prompt follows how many tiles are selected
    // after the click.
    status_ = refused != Status::Blank ? refused : SelectionPrompt(int(g.Selected().size()));
    if (took) started_ = true;
    return took;
}

bool LayoutPlay::Release(MouseButton button, int place) {
    // The playback moves the tiles by itself.
    if (playbackRunning_) return false;
    // Any release drops the hint, even one from a button that is then ignored.
    hint_.reset();
    if (button == MouseButton::Right) {
        play_->RightClick(place);
        status_ = SelectionPrompt(int(play_->Selected().size()));
        return false;
    }
    if (button != MouseButton::Left) return false;
    return LeftPress(place);
}

std::vector<int> LayoutPlay::VisibleTops() const {
    const LayoutGame& g = *play_;
    const LayoutRules& r = g.Rules();
    std::vector<int> tops;
    for (int p = 0; p < r.PlaceCount(); ++p) {
        if (g.Tiles()[std::size_t(p)] == NoTile) continue;
        bool covered = false;
        // Entries below zero in the above list stand for no place and are skipped. A place counts
        // as covered when any valid place above it holds a tile.
        for (std::int16_t a : r.Around(p).above) covered = covered || (a >= 0 && g.Tiles()[std::size_t(a)] != NoTile);
        if (!covered) tops.push_back(p);
    }
    return tops;
}

int LayoutPlay::Toward(CursorKey key) const {
    const std::vector<int> tops = VisibleTops();
    if (tops.empty()) return -1;
    const LayoutRules& r = play_->Rules();
    if (cursor_ < 0 || play_->Tiles()[std::size_t(cursor_)] == NoTile) {
        // The cursor appears on the top tile at the back left.
        int best = tops.front();
        for (int p : tops) {
            const TilePlace &a = r.Place(p), &b = r.Place(best);
            // The smallest y wins, and x breaks a tie.
            if (a.y < b.y || (a.y == b.y && a.x < b.x)) best = p;
        }
        return best;
    }
    // The nearest top tile in the arrow's direction: along it first, then
    // across it, each counted in half tiles.
    const TilePlace& from = r.Place(cursor_);
    int best = -1;
    long bestCost = LONG_MAX;
    for (int p : tops) {
        if (p == cursor_) continue;
        const TilePlace& t = r.Place(p);
        const int dx = t.x - from.x, dy = t.y - from.y;
        int along = 0, across = 0;
        switch (key) {
        case CursorKey::Left: along = -dx; across = dy; break;
        case CursorKey::Right: along = dx; across = dy; break;
        case CursorKey::Up: along = -dy; across = dx; break;
        case CursorKey::Down: along = dy; across = dx; break;
        // A key that is not an arrow leaves the cursor where it is.
        default: return cursor_;
        }
        // Places level with or behind the cursor are skipped. The sideways offset may exceed the
        // forward one by at most 1, so 2 ahead allows up to 3 across.
        if (along <= 0 || std::abs(across) > along + 1) continue;
        // Forward distance weighs more than sideways distance, and height lowers the cost. Two
        // ahead and one across at z 0 costs 11, while one ahead and two across at z 1 costs 9 and
        // wins.
        const long cost = long(along) * 4 + long(std::abs(across)) * 3 - t.z;
        if (cost < bestCost) {
            bestCost = cost;
            best = p;
        }
    }
    // With no candidate in that direction the cursor stays put.
    return best < 0 ? cursor_ : best;
}

bool LayoutPlay::Key(CursorKey key) {
    switch (key) {
    case CursorKey::LeftClick:
    case CursorKey::RightClick: {
        // While the cursor is hidden or on an emptied place, a click only brings the cursor up and
        // takes nothing.
        if (cursor_ < 0 || play_->Tiles()[std::size_t(cursor_)] == NoTile) {
            cursor_ = Toward(CursorKey::Left);
            return false;
        }
        const bool took = Release(key == CursorKey::LeftClick ? MouseButton::Left : MouseButton::Right, cursor_);
        // The cursor stays where it was, on what now lies there.
        if (took && play_->Tiles()[std::size_t(cursor_)] == NoTile) {
            // The new place is the visible top nearest in x plus y distance. Because the
            // comparison is strict, a tie keeps the earlier place in the list.
            const std::vector<int> tops = VisibleTops();
            const TilePlace& at = play_->Rules().Place(cursor_);
            int best = tops.empty() ? -1 : tops.front();
            for (int p : tops) {
                const TilePlace &a = play_->Rules().Place(p), &b = play_->Rules().Place(best);
                if (std::abs(a.x - at.x) + std::abs(a.y - at.y) < std::abs(b.x - at.x) + std::abs(b.y - at.y)) best = p;
            }
            cursor_ = best;
        }
        return took;
    }
    default:
        cursor_ = Toward(key);
        return false;
    }
}

void LayoutPlay::Undo() {
    hint_.reset();
    const int before = play_->RemovedPairs();
    play_->Undo();
    // The count rises only when a pair actually came back.
    if (play_->RemovedPairs() < before) ++undos_;
    status_ = Status::ClickOnATile;
}

void LayoutPlay::Redo() {
    hint_.reset();
    const int before = play_->RemovedPairs();
    play_->Redo();
    // The count rises only when a pair was actually taken again.
    if (play_->RemovedPairs() > before) ++redos_;
    status_ = Status::ClickOnATile;
}

void LayoutPlay::Cancel() {
    hint_.reset();
    play_->Cancel();
    status_ = Status::ClickOnATile;
}

bool LayoutPlay::Hint() {
    // The selection is dropped first, so only the hinted pair is highlighted. A failed search
    // leaves hint_ empty.
    play_->Cancel();
    hint_ = play_->HintPair();
    if (!hint_) return false;
    ++hints_;
    return true;
}

bool LayoutPlay::SafeHint() {
    hint_.reset();
    play_->Cancel();
    const LayoutSolveResult r = SolveLayout(play_->Rules(), play_->Tiles());
    // A position judged not winnable or undecided, or an empty move list, shows nothing; hint_ is
    // already cleared. A safe hint is not added to hints_ but sets its own flag.
    if (r.verdict != SolveVerdict::Winnable || r.moves.empty()) return false;
    // The first pair of a winning line keeps the position winnable.
    hint_ = r.moves.front();
    safeHintUsed_ = true;
    return true;
}

int LayoutPlay::BackToWinnable() {
    hint_.reset();
    play_->Cancel();
    int back = 0;
    // The loop stops at base_, so it never undoes past the deal. It runs the solver once per step
    // and also stops on an Undecided verdict. Pairs undone here go straight to the game and are
    // not added to undos_.
    while (play_->RemovedPairs() > base_ &&
           SolveLayout(play_->Rules(), play_->Tiles()).verdict == SolveVerdict::NotWinnable) {
        play_->Undo();
        ++back;
    }
    status_ = Status::ClickOnATile;
    return back;
}

std::vector<TileLook> LayoutPlay::Looks(bool assist) const {
    std::vector<TileLook> looks(std::size_t(play_->Rules().PlaceCount()), TileLook::Normal);
    const auto& sel = play_->Selected();
    // Striping needs the assist and exactly one selected tile.
    if (assist && sel.size() == 1) {
        // The free tiles the one selected can be taken with.
        const MatchClass cls = ClassOf(play_->Tiles()[std::size_t(sel[0])]);
        for (int p = 0; p < play_->Rules().PlaceCount(); ++p)
            if (p != sel[0] && play_->IsFree(p) && ClassOf(play_->Tiles()[std::size_t(p)]) == cls)
                looks[std::size_t(p)] = TileLook::Striped;
    }
    // Highlights are written after the stripes, so a selected or hinted tile is never drawn
    // striped.
    for (int p : play_->Selected()) looks[std::size_t(p)] = TileLook::Highlighted;
    if (hint_)
        for (int p : *hint_) looks[std::size_t(p)] = TileLook::Highlighted;
    return looks;
}

} // namespace kobanu
