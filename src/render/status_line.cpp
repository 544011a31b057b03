/*
 * Maps each status to the text the status line shows: fixed English lines padded with trailing
 * spaces, the demo lines taken from the translated texts, and a line of 28 spaces for Blank.
 */
#include "render/status_line.h"

#include "text/texts.h"

namespace kobanu {

namespace {

const std::string ClickOnATile = "Click On A Tile            ";
const std::string ClickOnASecondTile = "Click On A Second Tile     ";
const std::string ClickOnSelectedTile = "Click On Selected Tile     ";
const std::string NotFreeTile = "This Is Not Free Tile      ";
const std::string NotMatchedTile = "Not Matched Tile .         ";
const std::string GameOver = "*** Game Over ***          ";
const std::string ClickRightButton = "Click Right Button         ";
const std::string BlankLine(28, ' ');

} // namespace

std::string StatusText(Status status) {
    switch (status) {
    case Status::ClickOnATile: return ClickOnATile;
    case Status::ClickOnASecondTile: return ClickOnASecondTile;
    case Status::ClickOnSelectedTile: return ClickOnSelectedTile;
    case Status::NotFreeTile: return NotFreeTile;
    case Status::NotMatchedTile: return NotMatchedTile;
    case Status::GameOver: return GameOver;
    case Status::ClickRightButton: return ClickRightButton;
    // The demo's lines say whose play the player is watching and the one
    // button that matters to it, in the player's language.
    case Status::DemoRunning: return TextOf(Text::DemoRunning);
    case Status::DemoStopped: return TextOf(Text::DemoStopped);
    case Status::DemoCleared: return TextOf(Text::DemoCleared);
    case Status::Blank: break;
    }
    // Blank, and any value the switch does not name, falls through to the line of spaces, so the
    // status line is cleared rather than left showing the text before.
    return BlankLine;
}

} // namespace kobanu
