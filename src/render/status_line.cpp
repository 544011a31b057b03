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

} // namespace

const std::string& StatusText(int kind, int detail) {
    switch (kind) {
    case 1:
        if (detail == 0) return ClickOnATile;
        if (detail == 1) return ClickOnASecondTile;
        if (detail == 2) return ClickOnSelectedTile;
        break;
    case 2:
        return NotFreeTile;
    case 3:
        return NotMatchedTile;
    case 4:
        if (detail == 0) return GameOver;
        if (detail == 1) return ClickRightButton;
        break;
    default:
        break;
    }
    return BlankLine;
}

} // namespace kobanu
