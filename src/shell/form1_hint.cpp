// The hint, which walks the removable pairs, and the assist, which marks the
// free partners of a first selection.
#include "shell/form1.h"

namespace kobanu {

void TForm1::ShowHintPair(int mode) {
    // An index outside the current pair list draws nothing.
    if (HintIndex < 0 || HintIndex >= pairs.count) return;
    const PairRecord& p = pairs.records[HintIndex];
    draw->RedrawTile(p.first.col, p.first.row, board.TopTile(p.first.col, p.first.row), mode);
    draw->RedrawTile(p.second.col, p.second.row, board.TopTile(p.second.col, p.second.row), mode);
}

void TForm1::HintButtonClick() {
    // The pairs are recomputed on every click, so the hint always follows the current board. With
    // none, status 4,0 is shown and hint mode is not entered.
    const int n = FindPairs(board, pairs);
    if (n == 0) {
        draw->ShowStatus(4, 0);
        return;
    }
    if (!HintMode) {
        // Entering hint mode first drops any selection. Undo, record and play stay off until
        // EndHintMode.
        CancelButtonClick();
        HintIndex = 0;
        ShowHintPair(1);
        draw->ShowStatus(4, 1);
        HintMode = true;
        SetEnabled({Ctl::PrevButton, Ctl::P_back, Ctl::REC1, Ctl::RecButton, Ctl::PLAY1, Ctl::PlayButton}, false);
        return;
    }
    // Each further click moves the highlight to the next pair. At the last pair, clicks change
    // nothing.
    if (HintIndex + 1 < n) {
        ShowHintPair(0);
        ++HintIndex;
        ShowHintPair(1);
        draw->Present();
    }
}

void TForm1::EndHintMode() {
    HintMode = false;
    ShowHintPair(0);
    HintIndex = 0;
    draw->Present();
}

void TForm1::MarkCandidates(int mode) {
    // history[RemovedCount] holds the first selected tile. Every other free top tile of its match
    // class is redrawn in the given mode: 2 marks it, 0 clears the mark.
    const MoveEntry& f = history[RemovedCount];
    if (f.tile < 0 || f.tile >= TileCount) return;
    const MatchClass cls = ClassOf(TileId(f.tile));
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Cols; ++col) {
            if (board.Height(col, row) == 0) continue;
            const TileId top = board.TopTile(col, row);
            if (ClassOf(top) != cls || !board.IsFree(col, row)) continue;
            if (col == f.col && row == f.row) continue;
            draw->RedrawTile(col, row, top, mode);
        }
}

void TForm1::AssistButtonClick() {
    AssistOn = !AssistOn;
    ui.assistChecked = AssistOn;
}

void TForm1::P_assistClick() {
    AssistOn = !AssistOn;
    ui.assistChecked = AssistOn;
    ui.assistDown = AssistOn;
}

} // namespace kobanu
