// libFuzzer target: any bytes as a tile sheet or a picture file. The BMP
// headers are read, a cut file is refused, the designed layout is read as
// laid out, and a stand-in for the platform's reader gives the conversion
// path pictures of any measures. A refusal leaves the sheet in use alone.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "render/picture_file.h"
#include "render/tile_sheet.h"

using namespace kobanu;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "picture_fuzz: %s\n", what);
    std::abort();
}

// "PIC" w h (16 bits each) and then pixels as far as the bytes go: a
// picture of whatever measures the input asks for, within reason.
bool StandIn(const std::string& bytes, Picture& out) {
    if (bytes.size() < 7 || bytes.compare(0, 3, "PIC") != 0) return false;
    const int w = std::uint8_t(bytes[3]) | std::uint8_t(bytes[4]) << 8;
    const int h = std::uint8_t(bytes[5]) | std::uint8_t(bytes[6]) << 8;
    if (w == 0 || h == 0 || std::int64_t(w) * h > 200'000) return false;
    Picture p(w, h);
    for (std::size_t i = 7; i < bytes.size() && i - 7 < p.pixels.size(); ++i)
        p.pixels[i - 7] = std::uint8_t(bytes[i]) * 0x010101u;
    out = std::move(p);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // Short inputs reach the designed layout's size when the first byte
    // says so: the rest is padded with its own bytes.
    if (size > 1 && data[0] == 'B' && (size & 1) && bytes.size() < std::size_t(SheetFileSize))
        bytes.resize(std::size_t(SheetFileSize), char(data[size - 1]));

    BmpHeader h;
    if (ReadBmpHeader(bytes, h) && (bytes.size() < 18 || bytes[0] != 'B')) Fail("a header without BM");
    const bool whole = BmpIsWhole(bytes);

    static auto sheet = std::make_unique<TileSheet>();
    static auto marked = [] {
        auto s = std::make_unique<TileSheet>();
        for (int f = 0; f < FaceCount; ++f)
            for (int r = 0; r < SheetFaceRows; ++r)
                for (int c = 0; c < SheetColumns; ++c) s->At(f, r, c) = 0x5A5A5A5A;
        return s;
    }();
    *sheet = *marked;
    std::string error;
    const bool ok = DecodeTileSheet(bytes, StandIn, *sheet, error);
    if (!ok) {
        if (error.empty()) Fail("refusal without a message");
        if (!(*sheet == *marked)) Fail("a refused sheet changed the faces");
    } else if ((sheet->At(0, 0, 0) | sheet->At(41, 49, 35) | sheet->At(20, 25, 17)) > 0xFFFFFF) {
        Fail("a colour out of range");
    }

    Picture p(2, 2, 7);
    const bool pic = DecodePictureChecked(bytes, StandIn, p, error);
    if (pic && (!whole || p.Empty() || std::int64_t(p.width) * p.height > PictureMaxPixels)) Fail("bad picture taken");
    if (!pic && !(p == Picture(2, 2, 7))) Fail("a refused picture changed the output");
    return 0;
}
