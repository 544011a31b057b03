#include "render/renderer.h"

#include "render/cursor_outline.h"
#include "render/status_line.h"

namespace kobanu {

namespace {
const std::string EndScreenPrompt = "     Push mouse button     ";
constexpr int EndPromptX = 250;
constexpr int EndPromptY = 460;
} // namespace

Renderer::Renderer(const Board& board, TextPainter& text, PresentSink& sink)
    : board_(board), text_(text), sink_(sink), sheet_(std::make_unique<TileSheet>()),
      presented_(FrameWidth, FrameHeight, SwapRB(FillColour)) {}

void Renderer::StartUp(const Picture* background) {
    fb_.Fill(FillColour);
    fb_.SetBackground(background);
    fb_.CopyBackgroundToFrame();
    statusColour_ = StatusWhite;
    Present();
    mask_.Build();
}

bool Renderer::LoadTileSheet(const std::string& path, std::string* error) {
    return LoadTileSheetFile(path, *sheet_, error, decode_);
}

bool Renderer::LoadTilePreview(const std::string& path, Picture& preview, std::string* error,
                               const PictureDecoder& decode) {
    return LoadTilePreviewFile(path, preview, error, decode);
}

void Renderer::SetEndPicture(const Picture& picture) { endPicture_ = picture; }
const Picture& Renderer::EndPicture() const { return endPicture_; }
const Picture& Renderer::Frame() const { return fb_.Frame(); }
const Picture& Renderer::PresentedPicture() const { return presented_; }

void Renderer::FullDraw(ProgressSink* progress) {
    statusColour_ = StatusWhite;
    DrawBoard(Context(), progress);
    Present();
}

void Renderer::RedrawTile(int col, int row, TileId tile, int mode) {
    kobanu::RedrawTile(Context(), col, row, tile, mode);
}

void Renderer::RedrawChangedCell(int mode, int col, int row, TileId top) {
    kobanu::RedrawChangedCell(Context(), mode, col, row, top);
}

void Renderer::ShowStatus(Status status) {
    text_.DrawText(fb_.Frame(), StatusX, StatusY, StatusText(status), TextStyle::Status,
                   SwapRB(statusColour_), SwapRB(FillColour));
    Present();
}

void Renderer::SetStatusColour(std::uint32_t bbggrr) { statusColour_ = bbggrr; }
std::uint32_t Renderer::StatusColour() const { return statusColour_; }

void Renderer::Present() {
    presented_ = fb_.Frame();
    if (InBoard(cursorCol_, cursorRow_)) DrawCursorOutline(presented_, fb_, board_.TopTile(cursorCol_, cursorRow_));
    sink_.Presented(presented_);
}

void Renderer::SetCursor(int col, int row) {
    cursorCol_ = col;
    cursorRow_ = row;
}

TileId Renderer::TileAt(int X, int Y, int W, int H) const {
    if (W <= 0 || H <= 0 || X < 0 || Y < 0) return NoTile;
    const std::int64_t fx = std::int64_t(X) * FrameWidth / W;
    const std::int64_t fy = std::int64_t(Y) * FrameHeight / H;
    if (fx >= FrameWidth || fy >= FrameHeight) return NoTile;
    return fb_.Owner(int(fx), int(fy));
}

void Renderer::ShowEndScreen() {
    // Without an end picture the prompt goes onto a plain floor-coloured screen.
    if (endPicture_.Empty()) {
        presented_.width = FrameWidth;
        presented_.height = FrameHeight;
        presented_.pixels.assign(std::size_t(FrameWidth) * FrameHeight, SwapRB(FillColour));
    } else
        presented_ = endPicture_;
    text_.DrawText(presented_, EndPromptX, EndPromptY, EndScreenPrompt, TextStyle::EndScreen, 0x000000, 0xFFFFFF);
    sink_.Presented(presented_);
}

} // namespace kobanu
