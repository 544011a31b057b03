#pragma once
// The board chooser: a picture of each board, drawn small by the renderer's
// layout drawing, its name, tile count and share of winnable deals; a board
// that cannot be played is listed with the reason and cannot be chosen.
// Built when first opened.
#include <string>

#include "qt/small_dialogs.h"

class QPushButton;
class QTableWidget;

namespace kobanu {

class GameWindow;

class BoardChooserWindow : public FixedDialog {
    Q_DECLARE_TR_FUNCTIONS(BoardChooserWindow)

public:
    // ownFolder: where the game's own boards lie (their files need no note).
    BoardChooserWindow(QWidget* owner, std::string ownFolder);
    // Fills the list from gameWindow's boards, the one in play selected.
    void Fill(GameWindow& gameWindow);
    // The chosen board's name; empty when none is selected or it cannot be played.
    std::string Chosen() const;
    // Each board's judgement as gameWindow tells it: its share of winnable
    // deals, how far its judging is, or that it is not judged yet.
    void ShowNotes(GameWindow& gameWindow);

    QTableWidget* boardTable = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    bool filled_ = false;
    std::string ownFolder_;
};

} // namespace kobanu
