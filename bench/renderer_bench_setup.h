#pragma once
// The renderer as the window sets it up, for the drawing benchmarks: the
// game's tile sheet (read through the renderer), a smooth stand-in floor (the
// core reads no BMP), scale k and deal 77 on the board. Nothing is drawn yet.
#include <cstdint>
#include <optional>
#include <string>

#include "model/deal.h"
#include "render/render_geometry.h"
#include "render/renderer.h"

namespace kobanu::bench {

struct NullPainter : TextPainter {
    void DrawText(Picture&, int, int, const std::string&, TextStyle, int, std::uint32_t,
                  std::optional<std::uint32_t>) override {}
    TextExtent MeasureText(const std::string&, TextStyle, int) override { return {}; }
};
struct NullSink : PresentSink {
    void Presented(const Picture&) override {}
};

struct RendererSetup {
    Board board;
    NullPainter painter;
    NullSink sink;
    Renderer r{board, painter, sink};
    explicit RendererSetup(int k) {
        Picture floor(FrameWidth, FrameHeight);
        for (int y = 0; y < FrameHeight; ++y)
            for (int x = 0; x < FrameWidth; ++x) floor.At(x, y) = std::uint32_t(x * 7 + y * 3);
        r.StartUp(&floor);
        r.LoadTileSheet(std::string(KOBANU_SOURCE_DIR) + "/assets/Pai.bmp");
        r.SetScale(k);
        DealGenerator gen;
        gen.state = SeedForGame(77);
        DealBoard(board, gen);
    }
};

} // namespace kobanu::bench
