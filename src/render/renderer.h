#pragma once
// The software renderer: the frame at a whole-number scale k (622k x 504k),
// its owner map, tile drawing, board drawing and redraw, the status line and
// the hit test.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/board.h"
#include "model/draw_requests.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "render/board_drawing.h"
#include "render/frame_buffer.h"
#include "render/layout_drawing.h"
#include "render/render_geometry.h"
#include "render/shade_mask.h"
#include "render/tile_drawing.h"
#include "render/tile_sheet.h"

namespace kobanu {

// Reads any picture file the platform reads; false when it cannot.
using PictureLoader = std::function<bool(const std::string& path, Picture& out)>;

class Renderer final : public DrawRequests {
public:
    // scale: the scale the frame is first made and drawn at (clamped to
    // 1..4), so that a window that shows it larger makes no 1x frame first.
    Renderer(const Board& board, TextPainter& text, PresentSink& sink, int scale = 1);

    // Start-up of the frame. background is the loaded "Back_Img.bmp", or
    // nullptr when it did not load (the floor is then plain 0x009600);
    // backgroundFile names it, so that a picture drawn for a larger scale
    // can be looked for beside it.
    void StartUp(const Picture* background, const std::string& backgroundFile = {});
    // The same, keeping the picture itself (an empty one: no background).
    void StartUp(Picture&& background, const std::string& backgroundFile = {});
    // The platform's picture reader, for tile sheets that are not in the
    // designed BMP layout; without one only that layout is read.
    void SetPictureDecoder(PictureDecoder decode) { decode_ = std::move(decode); }
    const PictureDecoder& Decoder() const { return decode_; }
    // Reads a tile sheet; false (the faces unchanged, error says why) when the
    // file cannot be opened or is no tile sheet (LoadTileSheetFile).
    bool LoadTileSheet(const std::string& path, std::string* error = nullptr);
    // Face 0 of a tile sheet into a 35 x 50 picture (35k x 50k at a scale
    // k, LoadTilePreviewFile); false when refused.
    static bool LoadTilePreview(const std::string& path, Picture& preview, std::string* error = nullptr,
                                const PictureDecoder& decode = {}, int scale = 1);
    // The end picture as loaded from file (empty: none).
    void SetEndPicture(Picture picture, const std::string& file = {});
    // The end picture to be read from file (through the picture loader)
    // when the end screen first needs it: most starts never show it. Until
    // then EndPicture() is empty.
    void SetEndPictureFile(const std::string& file);
    // Reads the end picture SetEndPictureFile named, if it is not read yet;
    // false when it cannot be read now (the end screen then has none).
    bool LoadEndPicture();
    // Whether an end picture is set, read or still to be read.
    bool HasEndPicture() const { return endPending_ || !endPicture_.Empty(); }
    const Picture& EndPicture() const;
    const Picture& Frame() const;
    // What the window was last shown: the frame as presented, or the copy
    // with the cursor or the end screen on it.
    const Picture& PresentedPicture() const;

    // How the pictures drawn for a larger scale are read: "Back_Img@2x.bmp"
    // beside "Back_Img.bmp" and so on (picture_scaling.h). Without a loader,
    // or when no such file stands for the scale-1 picture, the scale-1
    // picture is enlarged smoothly. Tile sheets are read by the renderer itself.
    void SetPictureLoader(PictureLoader loader) { loadPicture_ = std::move(loader); }

    // Draws at scale k (clamped to 1..4) from now on. The frame, owner map,
    // floor, faces and end picture are made for k here, once, and what is
    // shown (the board with its marked tiles, the status line, or the end
    // screen) is drawn again at k and presented. Nothing happens when k is
    // the scale already.
    void SetScale(int k);
    int Scale() const { return fb_.Scale(); }
    // The floor's mean colour along the frame's edge (0x00RRGGBB), for the
    // margin of a window whose board area has another shape than the frame.
    std::uint32_t FloorColour() const { return floorColour_; }
    // The floor at the scale, the frame's size (0x00RRGGBB): what the frame
    // shows where no tile lies, for a margin that continues its texture.
    Picture FloorPicture() const;
    // The end screen is what was presented last (not the board).
    bool EndShown() const { return endShown_; }

    // DrawRequests
    void FullDraw(ProgressSink* progress) override;
    void RedrawTile(int col, int row, TileId tile, TileLook look) override;
    void RedrawChangedCell(CellChange change, int col, int row, TileId top) override;
    void ShowStatus(Status status) override;
    void SetStatusColour(std::uint32_t bbggrr) override;
    std::uint32_t StatusColour() const override;
    void Present() override;
    TileId TileAt(int X, int Y, int W, int H) const override;
    void ShowEndScreen() override;
    void SetCursor(int col, int row) override;
    void SetPaused(bool paused) override;
    bool Paused() const { return paused_; }

    // Low-level operations, for the window logic's tools and for tests.
    FrameBuffer& Buffer() { return fb_; }
    const FrameBuffer& Buffer() const { return fb_; }
    // The faces drawn at the current scale; at scale 1 the sheet as loaded.
    const TileSheet& Sheet() const { return Scale() == 1 ? baseSheet_ : *scaledSheet_; }
    TileSheet& Sheet() { return Scale() == 1 ? baseSheet_ : *scaledSheet_; }
    const ShadeMask& Mask() const { return mask_; }
    void BuildShadeMask() { mask_.Build(Scale()); }
    void DrawTile(int x, int y, int side, TileId tile, TileLook look, int shade) {
        kobanu::DrawTile(Context(), x, y, side, tile, look, shade);
    }
    void DrawCell(int col, int row, TileLook look) { kobanu::DrawCell(Context(), col, row, look); }
    void CastShadow(int col, int row, int regions) { kobanu::CastShadow(Context(), col, row, regions); }
    void RedrawNeighbour(int col, int row, TileId tile) { kobanu::RedrawNeighbour(Context(), col, row, tile); }
    void ReleaseBehind(int col, int row) { kobanu::ReleaseBehind(Context(), col, row); }

    // ---- another board than the classic one. While a layout is in use,
    // the frame shown is its own (LayoutDrawing), drawn whole at each
    // change; the classic frame waits underneath, unchanged.
    // layout null: the classic board again, which the caller then deals and
    // draws. The layout is copied.
    void UseLayout(const Layout* layout);
    bool LayoutInUse() const { return layoutDrawing_.has_value(); }
    const LayoutDrawing* Drawing() const { return layoutDrawing_ ? &*layoutDrawing_ : nullptr; }
    // Draws the position whole, the status line on it, and presents it;
    // cursor is the place the keyboard cursor outlines (-1: none).
    void DrawLayout(std::vector<TileId> tiles, std::vector<TileLook> looks, int cursor, Status status);
    // The hit test on the layout's frame: the place at X, Y of a W x H area
    // showing it, -1 on the floor or when no layout is in use.
    int PlaceAt(int X, int Y, int W, int H) const;
    // A picture of a board as its deal of game 1 lies, drawn by the layout
    // drawing at the current scale on the plain floor, for the board chooser.
    Picture BoardPreview(const Layout& layout) const;
    // The size of the frame shown, in board units: the classic 622 x 504,
    // or the layout's.
    int FrameUnitsWide() const { return layoutDrawing_ ? layoutDrawing_->Geometry().width : FrameWidth; }
    int FrameUnitsHigh() const { return layoutDrawing_ ? layoutDrawing_->Geometry().height : FrameHeight; }

private:
    DrawContext Context() { return {fb_, mask_, Sheet(), board_, &modes_}; }
    // The pictures for the current scale, from the scale-1 ones.
    void MakeFloor();
    void MakeScaledSheet();
    void MakeScaledEndPicture();
    // Reads the picture drawn for scale k beside file into big; true only
    // when it stands for small.
    bool LoadLarger(const std::string& file, const Picture& small, int k, Picture& big) const;
    // small at k times its size into out, from the pictures drawn for
    // larger scales where they stand for it.
    void MakeLarger(const std::string& file, const Picture& small, int k, Picture& out) const;
    void DrawStatusLine();
    // The floor and the pause word into the presented copy.
    void ShowPauseScreen();
    // The layout's frame drawn again from what it shows (after a change of
    // scale), and the floor it is drawn on, the classic floor continued
    // mirrored at its edges to the layout frame's size.
    void RedrawLayout();
    void MakeLayoutFloor();
    void PresentLayout();

    const Board& board_;
    TextPainter& text_;
    PresentSink& sink_;
    PictureLoader loadPicture_;
    FrameBuffer fb_;
    ShadeMask mask_;
    TileSheet baseSheet_;                  // as loaded, scale 1
    std::optional<TileSheet> scaledSheet_; // at the current scale when it is above 1
    std::string sheetFile_;
    // Scale 1, cut to the frame; shared with the frame buffer as its floor
    // while the scale is 1.
    std::shared_ptr<const Picture> background_ = std::make_shared<const Picture>();
    std::string backgroundFile_;
    Picture endPicture_; // as loaded
    std::string endFile_;
    bool endPending_ = false; // endFile_ is still to be read
    Picture endScaled_; // for the current scale, endFactor_ times the end picture; empty until shown
    int endFactor_ = 1;
    // What the window is shown when something lies over the frame (the
    // cursor, the end screen, the pause screen); otherwise it is shown the
    // frame itself.
    Picture presented_;
    bool presentedIsCopy_ = false;
    std::uint32_t statusColour_ = StatusWhite;
    PictureDecoder decode_;
    // The cell whose top tile the keyboard cursor outlines; col -1: none.
    int cursorCol_ = -1, cursorRow_ = -1;
    bool paused_ = false;
    std::uint32_t floorColour_ = SwapRB(FillColour);

    // The layout in use, what its frame shows and the frame itself.
    std::optional<LayoutDrawing> layoutDrawing_;
    std::vector<TileId> layoutTiles_;
    std::vector<TileLook> layoutLooks_;
    int layoutCursor_ = -1;
    Picture layoutFrame_;
    Picture layoutFloor_;

    // What is shown, to draw it again at another scale.
    CellModes modes_;
    bool boardDrawn_ = false;
    bool endShown_ = false;
    struct ShownStatus {
        bool shown = false;
        Status status = Status::Blank;
        std::uint32_t rgb = 0;
    } status_;
};

} // namespace kobanu
