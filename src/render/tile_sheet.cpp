#include "render/tile_sheet.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "render/render_geometry.h"

namespace kobanu {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads up to size bytes from offset into buf, zero-filling what the file
// does not hold. False on a read error (a directory, say).
bool ReadZeroPadded(std::FILE* f, long offset, unsigned char* buf, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) buf[i] = 0;
    if (std::fseek(f, offset, SEEK_SET) != 0) return false;
    std::size_t got = 0;
    while (got < size) {
        const std::size_t n = std::fread(buf + got, 1, size - got, f);
        if (n == 0) break;
        got += n;
    }
    return !std::ferror(f);
}

// File pixel bytes are blue, green, red.
constexpr std::uint32_t SheetColour(const unsigned char* p) {
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]);
}

} // namespace

bool LoadTileSheetFile(const std::string& path, TileSheet& sheet) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    std::vector<unsigned char> data(std::size_t(SheetFileSize - SheetHeaderSize));
    if (!ReadZeroPadded(f.get(), SheetHeaderSize, data.data(), data.size())) return false;
    // Blocks run from the last face to the first; each block is bottom-up.
    for (int i = 0; i < FaceCount; ++i) {
        const unsigned char* block = data.data() + std::size_t(i) * SheetBlockSize;
        auto& face = sheet.colour[FaceCount - 1 - i];
        for (int r = 0; r < SheetFaceRows; ++r)
            for (int c = 0; c < SheetColumns; ++c)
                face[SheetFaceRows - 1 - r][c] = SheetColour(block + (r * SheetColumns + c) * 3);
    }
    return true;
}

bool LoadTilePreviewFile(const std::string& path, Picture& preview) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    unsigned char block[SheetBlockSize];
    if (!ReadZeroPadded(f.get(), SheetFaceZeroOffset, block, sizeof block)) return false;
    Picture p(FaceWidth, FaceHeight);
    for (int r = 0; r < SheetFaceRows; ++r)
        for (int c = 0; c < FaceWidth; ++c)
            p.At(c, SheetFaceRows - 1 - r) = SwapRB(SheetColour(block + (r * SheetColumns + c) * 3));
    preview = std::move(p);
    return true;
}

} // namespace kobanu
