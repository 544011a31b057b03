#include "render/status_line.h"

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
// The demo's lines say whose play the player is watching and the one button
// that matters to it; each fits the line in the status font.
const std::string DemoRunning = "デモ中: STOPで止まる";
const std::string DemoStopped = "デモ停止: PLAYで再開";
const std::string DemoCleared = "デモが全部取りました";

} // namespace

const std::string& StatusText(Status status) {
    switch (status) {
    case Status::ClickOnATile: return ClickOnATile;
    case Status::ClickOnASecondTile: return ClickOnASecondTile;
    case Status::ClickOnSelectedTile: return ClickOnSelectedTile;
    case Status::NotFreeTile: return NotFreeTile;
    case Status::NotMatchedTile: return NotMatchedTile;
    case Status::GameOver: return GameOver;
    case Status::ClickRightButton: return ClickRightButton;
    case Status::DemoRunning: return DemoRunning;
    case Status::DemoStopped: return DemoStopped;
    case Status::DemoCleared: return DemoCleared;
    case Status::Blank: break;
    }
    return BlankLine;
}

} // namespace kobanu
