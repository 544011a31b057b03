#pragma once
#include <cstdint>
#include <vector>

namespace kobanu {

// A picture in memory: 0x00RRGGBB pixels, row 0 at the top, no padding.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Picture() = default;
    Picture(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    std::uint32_t& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    std::uint32_t* Row(int y) { return pixels.data() + std::size_t(y) * width; }
    const std::uint32_t* Row(int y) const { return pixels.data() + std::size_t(y) * width; }
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Colours are written 0xBBGGRR in the drawing rules; pictures hold 0x00RRGGBB.
constexpr std::uint32_t SwapRB(std::uint32_t c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr std::uint32_t Dimmed(std::uint32_t c) { return (c >> 1) & 0x7F7F7F; }

} // namespace kobanu
