#include "render/renderer.h"

#include <algorithm>
#include <utility>

#include "model/deal.h"
#include "render/cursor_outline.h"
#include "render/picture_scaling.h"
#include "render/status_line.h"
#include "text/texts.h"

namespace kobanu {

namespace {
const std::string EndScreenPrompt = "     Push mouse button     ";
constexpr std::uint32_t PausedWordRgb = 0xFFFFFF;
constexpr int EndPromptX = 250;
constexpr int EndPromptY = 460;

// The top-left w x h part of a picture (the whole when it is no larger).
Picture CutTo(Picture&& p, int w, int h) {
    if (p.width <= w && p.height <= h) return std::move(p);
    Picture out(std::min(p.width, w), std::min(p.height, h));
    for (int y = 0; y < out.height; ++y) std::copy_n(p.Row(y), out.width, out.Row(y));
    return out;
}

// The mean colour of the floor along the frame's edge: the picture, and the
// fill where it does not reach. A window larger than the frame fills its
// margin with it, and backgrounds are often darker towards their edges, so
// the whole picture's mean would leave a visible step at the frame's border.
std::uint32_t EdgeFloorColour(const Picture& picture) {
    std::uint64_t sum[3] = {};
    std::uint64_t n = 0;
    const std::uint32_t fill = SwapRB(FillColour);
    const auto add = [&](int x, int y) {
        const std::uint32_t p = x < picture.width && y < picture.height ? picture.Row(y)[x] : fill;
        for (int c = 0; c < 3; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
        ++n;
    };
    for (int x = 0; x < FrameWidth; ++x) {
        add(x, 0);
        add(x, FrameHeight - 1);
    }
    for (int y = 1; y < FrameHeight - 1; ++y) {
        add(0, y);
        add(FrameWidth - 1, y);
    }
    std::uint32_t mean = 0;
    for (int c = 0; c < 3; ++c) mean |= std::uint32_t((sum[c] + n / 2) / n) << (8 * c);
    return mean;
}

// How many times the end picture is enlarged at scale k: k for a picture of
// about the frame's size, less for a larger one, so that the end screen
// never needs more than the frame's pixels at k.
int EndFactor(const Picture& end, int k) {
    if (end.Empty()) return k;
    int f = k;
    while (f > 1 && (end.width * f > FrameWidth * k || end.height * f > FrameHeight * k)) --f;
    return f;
}
} // namespace

Renderer::Renderer(const Board& board, TextPainter& text, PresentSink& sink, int scale)
    : board_(board), text_(text), sink_(sink), fb_(scale) {
    // Black faces at the scale, as the sheet not yet loaded is at 1.
    if (Scale() > 1) scaledSheet_.emplace(Scale());
}

void Renderer::StartUp(const Picture* background, const std::string& backgroundFile) {
    StartUp(background ? Picture(*background) : Picture(), backgroundFile);
}

void Renderer::StartUp(Picture&& background, const std::string& backgroundFile) {
    background_ = std::make_shared<const Picture>(CutTo(std::move(background), FrameWidth, FrameHeight));
    backgroundFile_ = backgroundFile;
    floorColour_ = EdgeFloorColour(*background_);
    fb_.Fill(FillColour);
    MakeFloor();
    fb_.CopyBackgroundToFrame();
    statusColour_ = StatusWhite;
    boardDrawn_ = false;
    status_ = {};
    Present();
    mask_.Build(Scale());
}

bool Renderer::LoadTileSheet(const std::string& path, std::string* error) {
    if (!LoadTileSheetFile(path, baseSheet_, error, decode_)) return false;
    sheetFile_ = path;
    MakeScaledSheet();
    return true;
}

bool Renderer::LoadTilePreview(const std::string& path, Picture& preview, std::string* error,
                               const PictureDecoder& decode, int scale) {
    return LoadTilePreviewFile(path, preview, error, decode, scale);
}

void Renderer::SetEndPicture(Picture picture, const std::string& file) {
    endPicture_ = std::move(picture);
    endFile_ = file;
    endPending_ = false;
    MakeScaledEndPicture();
}

void Renderer::SetEndPictureFile(const std::string& file) {
    SetEndPicture(Picture(), file);
    endPending_ = true;
}

bool Renderer::LoadEndPicture() {
    if (!endPending_) return true;
    endPending_ = false;
    Picture picture;
    if (!loadPicture_ || !loadPicture_(endFile_, picture)) return false;
    SetEndPicture(std::move(picture), endFile_);
    return true;
}

const Picture& Renderer::EndPicture() const { return endPicture_; }
const Picture& Renderer::Frame() const { return fb_.Frame(); }
const Picture& Renderer::PresentedPicture() const {
    if (presentedIsCopy_) return presented_;
    return layoutDrawing_ ? layoutFrame_ : fb_.Frame();
}

void Renderer::SetScale(int k) {
    k = ClampScale(k);
    if (k == Scale()) return;
    fb_.SetScale(k);
    mask_.Build(k);
    MakeFloor();
    MakeScaledSheet();
    MakeScaledEndPicture();
    fb_.CopyBackgroundToFrame();
    if (layoutDrawing_) {
        MakeLayoutFloor();
        if (endShown_)
            ShowEndScreen();
        else
            RedrawLayout();
        return;
    }
    if (boardDrawn_) DrawBoardAsShown(Context());
    if (status_.shown) DrawStatusLine();
    if (endShown_)
        ShowEndScreen();
    else
        Present();
}

bool Renderer::LoadLarger(const std::string& file, const Picture& small, int k, Picture& big) const {
    if (file.empty() || !loadPicture_) return false;
    for (const std::string& name : ScaledFileCandidates(file, k)) {
        if (!loadPicture_(name, big)) continue;
        big = CutTo(std::move(big), small.width * k, small.height * k);
        return StandsFor(big, small, k);
    }
    return false;
}

void Renderer::MakeLarger(const std::string& file, const Picture& small, int k, Picture& out) const {
    // The largest picture drawn for a scale that divides k, enlarged the
    // rest of the way: at 4x the 2x picture enlarged twice is sharper than
    // the 1x one enlarged four times.
    for (int j = k; j > 1; --j) {
        if (k % j != 0 || !LoadLarger(file, small, j, out)) continue;
        if (j < k) {
            const Picture drawn = std::move(out);
            EnlargeSmoothly(drawn, k / j, out);
        }
        return;
    }
    EnlargeSmoothly(small, k, out);
}

void Renderer::MakeFloor() {
    const int k = Scale();
    if (k == 1 || background_->Empty()) {
        fb_.SetBackground(background_);
        return;
    }
    Picture big;
    MakeLarger(backgroundFile_, *background_, k, big);
    fb_.SetBackground(std::make_shared<const Picture>(std::move(big)));
}

void Renderer::MakeScaledSheet() {
    const int k = Scale();
    if (k == 1) {
        scaledSheet_.reset();
        return;
    }
    if (!scaledSheet_ || scaledSheet_->Scale() != k) scaledSheet_.emplace(k);
    if (!sheetFile_.empty()) {
        // As for the pictures: the largest sheet drawn for a divisor of k.
        for (int j = k; j > 1; --j) {
            if (k % j != 0) continue;
            TileSheet drawn(j);
            if (!LoadTileSheetFile(ScaledFileName(sheetFile_, j), drawn, nullptr, decode_) ||
                !SheetStandsFor(drawn, baseSheet_))
                continue;
            if (j == k)
                *scaledSheet_ = std::move(drawn);
            else
                EnlargeSheet(drawn, *scaledSheet_);
            return;
        }
    }
    EnlargeSheet(baseSheet_, *scaledSheet_);
}

Picture Renderer::FloorPicture() const {
    if (layoutDrawing_) return layoutFloor_;
    Picture floor(fb_.Width(), fb_.Height());
    for (int y = 0; y < fb_.Height(); ++y) {
        const std::uint32_t* src = fb_.FloorRow(0, y);
        std::copy(src, src + fb_.Width(), floor.Row(y));
    }
    return floor;
}

void Renderer::MakeScaledEndPicture() {
    endFactor_ = EndFactor(endPicture_, Scale());
    // Made when the end screen is first shown at this scale: most starts
    // never show it, and its larger art is megapixels.
    endScaled_ = Picture();
}

void Renderer::FullDraw(ProgressSink* progress) {
    statusColour_ = StatusWhite;
    DrawBoard(Context(), progress);
    boardDrawn_ = true;
    Present();
}

void Renderer::RedrawTile(int col, int row, TileId tile, TileLook look) {
    kobanu::RedrawTile(Context(), col, row, tile, look);
}

void Renderer::RedrawChangedCell(CellChange change, int col, int row, TileId top) {
    kobanu::RedrawChangedCell(Context(), change, col, row, top);
}

void Renderer::ShowStatus(Status status) {
    status_ = {true, status, SwapRB(statusColour_)};
    if (layoutDrawing_) {
        RedrawLayout();
        return;
    }
    DrawStatusLine();
    Present();
}

void Renderer::DrawStatusLine() {
    const int k = Scale();
    fb_.FillRect(StatusX * k, StatusY * k, fb_.Width(), (StatusY + StatusLineHeight) * k, FillColour);
    // The text keeps to its line (the platform's font is chosen so).
    Picture& frame = fb_.FrameToDrawOn();
    text_.DrawText(frame, StatusX * k, StatusY * k, StatusText(status_.status), TextStyle::Status,
                   k, status_.rgb, SwapRB(FillColour));
}

void Renderer::SetStatusColour(std::uint32_t bbggrr) { statusColour_ = bbggrr; }
std::uint32_t Renderer::StatusColour() const { return statusColour_; }

void Renderer::Present() {
    if (layoutDrawing_) {
        PresentLayout();
        return;
    }
    if (paused_) {
        ShowPauseScreen();
        return;
    }
    endShown_ = false;
    presentedIsCopy_ = InBoard(cursorCol_, cursorRow_);
    if (!presentedIsCopy_) {
        // The window keeps its own copy of what it is shown: a second one
        // here would be one more frame of memory at every start.
        sink_.Presented(fb_.Frame());
        return;
    }
    // The keyboard cursor lies on a copy, so that the frame stays as the
    // incremental redraws keep it.
    presented_ = fb_.Frame();
    DrawCursorOutline(presented_, fb_, board_.TopTile(cursorCol_, cursorRow_));
    sink_.Presented(presented_);
}

void Renderer::SetCursor(int col, int row) {
    cursorCol_ = col;
    cursorRow_ = row;
}

void Renderer::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Present();
}

void Renderer::ShowPauseScreen() {
    // The frame itself is left as it is: the first Present after the pause
    // shows it again.
    const int w = layoutDrawing_ ? layoutFrame_.width : fb_.Width();
    const int h = layoutDrawing_ ? layoutFrame_.height : fb_.Height();
    presented_.width = w;
    presented_.height = h;
    presented_.pixels.resize(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* floor = layoutDrawing_ ? layoutFloor_.Row(y) : fb_.FloorRow(0, y);
        std::copy(floor, floor + w, presented_.Row(y));
    }
    const int k = Scale();
    const std::string pausedWord = Say(Text::Paused);
    const TextExtent e = text_.MeasureText(pausedWord, TextStyle::Paused, k);
    text_.DrawText(presented_, (w - e.width) / 2, (h - e.height) / 2, pausedWord, TextStyle::Paused, k, PausedWordRgb,
                   std::nullopt);
    presentedIsCopy_ = true;
    endShown_ = false;
    sink_.Presented(presented_);
}

TileId Renderer::TileAt(int X, int Y, int W, int H) const {
    if (layoutDrawing_) return NoTile;
    if (W <= 0 || H <= 0 || X < 0 || Y < 0) return NoTile;
    const std::int64_t fx = std::int64_t(X) * fb_.Width() / W;
    const std::int64_t fy = std::int64_t(Y) * fb_.Height() / H;
    if (fx >= fb_.Width() || fy >= fb_.Height()) return NoTile;
    return fb_.Owner(int(fx), int(fy));
}

void Renderer::ShowEndScreen() {
    LoadEndPicture();
    endShown_ = true;
    presentedIsCopy_ = true;
    int f = Scale();
    // Without an end picture the prompt goes onto a plain floor-coloured screen.
    if (endPicture_.Empty()) {
        presented_.width = fb_.Width();
        presented_.height = fb_.Height();
        presented_.pixels.assign(std::size_t(fb_.Width()) * fb_.Height(), SwapRB(FillColour));
    } else {
        f = endFactor_;
        if (f != 1 && endScaled_.Empty()) MakeLarger(endFile_, endPicture_, f, endScaled_);
        presented_ = f == 1 ? endPicture_ : endScaled_;
    }
    text_.DrawText(presented_, EndPromptX * f, EndPromptY * f, EndScreenPrompt, TextStyle::EndScreen, f, 0x000000,
                   0xFFFFFF);
    sink_.Presented(presented_);
}

// ---- another board

void Renderer::UseLayout(const Layout* layout) {
    endShown_ = false;
    layoutCursor_ = -1;
    layoutTiles_.clear();
    layoutLooks_.clear();
    if (!layout) {
        layoutDrawing_.reset();
        layoutFrame_ = Picture();
        layoutFloor_ = Picture();
        return;
    }
    layoutDrawing_.emplace(*layout);
    MakeLayoutFloor();
}

void Renderer::MakeLayoutFloor() {
    const int k = Scale();
    const int w = layoutDrawing_->Geometry().width * k, h = layoutDrawing_->Geometry().height * k;
    const int fw = fb_.Width(), fh = fb_.Height();
    // Mirrored at each edge, as the window's margin continues it, so that a
    // board wider or deeper than the classic one shows no seam.
    const auto fold = [](int i, int n) {
        const int m = i % (2 * n);
        return m < n ? m : 2 * n - 1 - m;
    };
    layoutFloor_ = Picture(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* src = fb_.FloorRow(0, fold(y, fh));
        std::uint32_t* out = layoutFloor_.Row(y);
        if (w <= fw) {
            std::copy_n(src, w, out);
            continue;
        }
        for (int x = 0; x < w; ++x) out[x] = src[fold(x, fw)];
    }
}

void Renderer::DrawLayout(std::vector<TileId> tiles, std::vector<TileLook> looks, int cursor, Status status) {
    status_ = {true, status, SwapRB(statusColour_)};
    layoutTiles_ = std::move(tiles);
    layoutLooks_ = std::move(looks);
    layoutCursor_ = cursor;
    RedrawLayout();
}

void Renderer::RedrawLayout() {
    if (!layoutDrawing_) return;
    layoutDrawing_->Draw(layoutFrame_, layoutFloor_, Sheet(), mask_, {layoutTiles_, layoutLooks_});
    boardDrawn_ = true;
    if (status_.shown) {
        const LayoutFrame& g = layoutDrawing_->Geometry();
        const int k = Scale();
        const std::uint32_t fill = SwapRB(FillColour);
        for (int y = g.statusY * k; y < std::min(layoutFrame_.height, (g.statusY + StatusLineHeight) * k); ++y)
            std::fill(layoutFrame_.Row(y) + g.statusX * k, layoutFrame_.Row(y) + layoutFrame_.width, fill);
        text_.DrawText(layoutFrame_, g.statusX * k, g.statusY * k, StatusText(status_.status), TextStyle::Status, k,
                       status_.rgb, SwapRB(FillColour));
    }
    PresentLayout();
}

void Renderer::PresentLayout() {
    if (paused_) {
        ShowPauseScreen();
        return;
    }
    endShown_ = false;
    presentedIsCopy_ = layoutCursor_ >= 0;
    if (!presentedIsCopy_) {
        sink_.Presented(layoutFrame_);
        return;
    }
    presented_ = layoutFrame_;
    DrawLayoutCursor(presented_, *layoutDrawing_, layoutCursor_);
    sink_.Presented(presented_);
}

Picture Renderer::BoardPreview(const Layout& layout) const {
    LayoutDrawing drawing(layout);
    const std::vector<TileId> tiles = DealPlaces(int(layout.places.size()), SeedForGame(1));
    const std::vector<TileLook> looks;
    Picture picture;
    drawing.Draw(picture, Picture(), Sheet(), mask_, {tiles, looks});
    return picture;
}

int Renderer::PlaceAt(int X, int Y, int W, int H) const {
    if (!layoutDrawing_ || W <= 0 || H <= 0 || X < 0 || Y < 0) return -1;
    const std::int64_t fx = std::int64_t(X) * layoutFrame_.width / W;
    const std::int64_t fy = std::int64_t(Y) * layoutFrame_.height / H;
    return layoutDrawing_->PlaceAt(int(fx), int(fy));
}

} // namespace kobanu
