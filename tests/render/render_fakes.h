#pragma once
// Recording stand-ins for the platform, and a renderer set up with a
// synthetic face sheet and a patterned floor whose pixels say where they came
// from.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/board.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "render/renderer.h"

namespace kobanu::test {

struct TextCall {
    int x, y;
    std::string text;
    TextStyle style;
    int scale;
    std::uint32_t rgb;
    std::optional<std::uint32_t> bg;
    int targetWidth, targetHeight;
    std::uint32_t targetFirstPixel;
};

// Records every call and draws nothing, so that frames compare on tiles and floor only.
struct RecordingPainter : TextPainter {
    std::vector<TextCall> calls;
    void DrawText(Picture& target, int x, int y, const std::string& text, TextStyle style, int scale,
                  std::uint32_t rgb, std::optional<std::uint32_t> bg) override {
        calls.push_back({x, y, text, style, scale, rgb, bg, target.width, target.height,
                         target.pixels.empty() ? 0u : target.pixels[0]});
    }
    // Eight pixels a byte, one line of thirteen.
    TextExtent MeasureText(const std::string& text, TextStyle, int scale) override {
        return {int(text.size()) * 8 * scale, 13 * scale};
    }
};

struct RecordingSink : PresentSink {
    int count = 0;
    Picture last;
    void Presented(const Picture& picture) override {
        ++count;
        last = picture;
    }
};

struct RecordingProgress : ProgressSink {
    std::vector<int> steps;
    void Advance(int amount) override { steps.push_back(amount); }
};

// Face pixel (face, row i, column j) in 0xBBGGRR: red = column, green = row,
// blue = face; never equal to an edge or side colour.
constexpr std::uint32_t FaceColour(int face, int i, int j) {
    return std::uint32_t(face) << 16 | std::uint32_t(i) << 8 | std::uint32_t(j);
}

// A floor that differs from pixel to pixel and always changes when dimmed.
inline Picture PatternedFloor() {
    Picture p(FrameWidth, FrameHeight);
    for (int y = 0; y < FrameHeight; ++y)
        for (int x = 0; x < FrameWidth; ++x)
            p.At(x, y) = SwapRB(0x400000u | std::uint32_t((y * 5) & 0xFF) << 8 | std::uint32_t((x * 3) & 0xFF));
    return p;
}

// Every face pixel says where it lies, at the sheet's own scale (rows up to
// 199 and columns up to 143 at scale 4 still fit their bytes).
inline void FillSyntheticSheet(TileSheet& sheet) {
    for (int f = 0; f < FaceCount; ++f)
        for (int i = 0; i < sheet.FaceRows(); ++i)
            for (int j = 0; j < sheet.Columns(); ++j) sheet.At(f, i, j) = FaceColour(f, i, j);
}

// A renderer over its own board, started up on the patterned floor, drawing
// at scale k with a synthetic sheet made for k.
struct RenderRig {
    Board board;
    RecordingPainter painter;
    RecordingSink sink;
    Picture floor = PatternedFloor();
    Renderer r{board, painter, sink};

    explicit RenderRig(int k = 1) {
        r.StartUp(&floor);
        r.SetScale(k);
        FillSyntheticSheet(r.Sheet());
    }
    // The frame pixel at (x, y) as 0xBBGGRR.
    std::uint32_t At(int x, int y) const { return SwapRB(r.Frame().At(x, y)); }
    std::uint8_t Owner(int x, int y) const { return r.Buffer().Owner(x, y); }
    std::uint32_t Floor(int x, int y) const { return r.Buffer().BackgroundAt(x, y); }
};

} // namespace kobanu::test
