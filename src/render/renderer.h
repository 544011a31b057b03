#pragma once
// The software renderer: the 622 x 504 frame, its owner map, tile drawing,
// board drawing and redraw, the status line and the hit test.
#include <cstdint>
#include <memory>
#include <string>

#include "model/board.h"
#include "model/draw_requests.h"
#include "ui/picture.h"
#include "ui/platform.h"
#include "render/board_drawing.h"
#include "render/frame_buffer.h"
#include "render/render_geometry.h"
#include "render/shade_mask.h"
#include "render/tile_drawing.h"
#include "render/tile_sheet.h"

namespace kobanu {

class Renderer final : public DrawRequests {
public:
    Renderer(const Board& board, TextPainter& text, PresentSink& sink);

    // Start-up of the frame. background is the loaded "Back_Img.bmp", or
    // nullptr when it did not load (the floor is then plain 0x009600).
    void StartUp(const Picture* background);
    // The platform's picture reader, for tile sheets that are not in the
    // designed BMP layout; without one only that layout is read.
    void SetPictureDecoder(PictureDecoder decode) { decode_ = std::move(decode); }
    const PictureDecoder& Decoder() const { return decode_; }
    // Reads a tile sheet; false (the faces unchanged, error says why) when the
    // file cannot be opened or is no tile sheet (LoadTileSheetFile).
    bool LoadTileSheet(const std::string& path, std::string* error = nullptr);
    // Face 0 of a tile sheet into a 35 x 50 picture; false when refused.
    static bool LoadTilePreview(const std::string& path, Picture& preview, std::string* error = nullptr,
                                const PictureDecoder& decode = {});
    void SetEndPicture(const Picture& picture);
    const Picture& EndPicture() const;
    const Picture& Frame() const;
    const Picture& PresentedPicture() const;

    // DrawRequests
    void FullDraw(ProgressSink* progress) override;
    void RedrawTile(int col, int row, TileId tile, int mode) override;
    void RedrawChangedCell(int mode, int col, int row, TileId top) override;
    void ShowStatus(Status status) override;
    void SetStatusColour(std::uint32_t bbggrr) override;
    std::uint32_t StatusColour() const override;
    void Present() override;
    TileId TileAt(int X, int Y, int W, int H) const override;
    void ShowEndScreen() override;
    void SetCursor(int col, int row) override;

    // Low-level operations, for the window logic's tools and for tests.
    FrameBuffer& Buffer() { return fb_; }
    const FrameBuffer& Buffer() const { return fb_; }
    const TileSheet& Sheet() const { return *sheet_; }
    TileSheet& Sheet() { return *sheet_; }
    const ShadeMask& Mask() const { return mask_; }
    void BuildShadeMask() { mask_.Build(); }
    void DrawTile(int x, int y, int side, TileId tile, int mode, int shade) {
        kobanu::DrawTile(Context(), x, y, side, tile, mode, shade);
    }
    void DrawCell(int col, int row, int mode) { kobanu::DrawCell(Context(), col, row, mode); }
    void CastShadow(int col, int row, int regions) { kobanu::CastShadow(Context(), col, row, regions); }
    void RedrawNeighbour(int col, int row, TileId tile) { kobanu::RedrawNeighbour(Context(), col, row, tile); }
    void ReleaseBehind(int col, int row) { kobanu::ReleaseBehind(Context(), col, row); }

private:
    DrawContext Context() { return {fb_, mask_, *sheet_, board_}; }

    const Board& board_;
    TextPainter& text_;
    PresentSink& sink_;
    FrameBuffer fb_;
    ShadeMask mask_;
    std::unique_ptr<TileSheet> sheet_;
    Picture presented_;
    Picture endPicture_;
    std::uint32_t statusColour_ = StatusWhite;
    PictureDecoder decode_;
    // The cell whose top tile the keyboard cursor outlines; col -1: none.
    int cursorCol_ = -1, cursorRow_ = -1;
};

} // namespace kobanu
