#pragma once
// The software renderer: the 622 x 504 frame, its owner map, tile drawing,
// board drawing and redraw, the status line and the hit test.
#include <cstdint>
#include <string>

#include "model/board.h"
#include "model/draw_requests.h"
#include "platform/picture.h"
#include "platform/platform.h"

namespace kobanu {

inline constexpr int FrameWidth = 622;
inline constexpr int FrameHeight = 504;

class Renderer final : public DrawRequests {
public:
    Renderer(const Board& board, TextPainter& text, PresentSink& sink);

    // Start-up of the frame. background is the loaded "Back_Img.bmp", or
    // nullptr when it did not load (the floor is then plain 0x009600).
    void StartUp(const Picture* background);
    // Reads a tile sheet; false (and the faces unchanged) when it cannot be opened.
    bool LoadTileSheet(const std::string& path);
    // Face 0 of a tile sheet into a 35 x 50 picture; false when it cannot be opened.
    static bool LoadTilePreview(const std::string& path, Picture& preview);
    void SetEndPicture(const Picture& picture);
    const Picture& EndPicture() const;
    const Picture& Frame() const;
    const Picture& PresentedPicture() const;

    // DrawRequests
    void FullDraw(ProgressSink* progress) override;
    void RedrawTile(int col, int row, TileId tile, int mode) override;
    void RedrawChangedCell(int mode, int col, int row, TileId top) override;
    void ShowStatus(int kind, int detail) override;
    void SetStatusColour(std::uint32_t bbggrr) override;
    std::uint32_t StatusColour() const override;
    void Present() override;
    TileId TileAt(int X, int Y, int W, int H) const override;
    void ShowEndScreen() override;

private:
    const Board& board_;
    TextPainter& text_;
    PresentSink& sink_;
};

} // namespace kobanu
