/*
 * Reads tile sheets into a TileSheet at scale k: straight from a 24-bit uncompressed BMP in the
 * designed layout, or through the platform's picture decoder for any other file, whose size must
 * then be exactly SheetColumns k by SheetPictureHeight k. Every load reads into a scratch sheet
 * first, so a refused file leaves the sheet in use unchanged. It also makes the face-0 preview,
 * enlarges a scale-1 sheet, and tests face by face whether a larger sheet stands for a base one.
 */
#include "render/tile_sheet.h"

#include <memory>

#include "files/regular_file.h"
#include "render/picture_scaling.h"
#include "render/render_geometry.h"
#include "text/texts.h"

namespace kobanu {

namespace {

// File pixel bytes are blue, green, red.
constexpr std::uint32_t SheetColour(const unsigned char* p) {
    // Blue lands in bits 16..23 and red in the low byte, the same order ReadPicture gets by
    // applying SwapRB to a decoded picture's pixels.
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]);
}

// Only this exact header (pixels right after the fixed header, a 40-byte info header, the sheet's
// size at k, 24 bits per pixel, no compression) is read directly; anything else goes to the
// decoder.
bool IsDesignedLayout(const std::string& bytes, int k) {
    BmpHeader h;
    return ReadBmpHeader(bytes, h) && h.dataOffset == SheetHeaderSize && h.infoSize == 40 &&
           h.width == SheetColumns * k && h.height == SheetPictureHeight * k && h.bitsPerPixel == 24 &&
           h.compression == 0;
}

// Blocks run from the last face to the first; each block is bottom-up, its
// face rows first and its separator rows last.
void ReadDesignedLayout(const std::string& bytes, TileSheet& sheet) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + SheetHeaderSize;
    const int rows = sheet.FaceRows(), cols = sheet.Columns();
    const std::size_t block = std::size_t(SheetBlockSizeAt(sheet.Scale()));
    for (int i = 0; i < FaceCount; ++i) {
        const unsigned char* b = data + std::size_t(i) * block;
        for (int r = 0; r < rows; ++r) {
            // Block i holds face FaceCount - 1 - i, and its file row r is face row rows - 1 - r,
            // reversing both the face order and the bottom-up rows.
            std::uint32_t* out = sheet.Row(FaceCount - 1 - i, rows - 1 - r);
            const unsigned char* in = b + std::size_t(r) * cols * 3;
            for (int c = 0; c < cols; ++c) out[c] = SheetColour(in + c * 3);
        }
    }
}

// Face f is picture rows (51f + 1)k .. (51f + 51)k - 1, below its separator rows.
void ReadPicture(const Picture& p, TileSheet& sheet) {
    const int k = sheet.Scale();
    // At k = 2, face 3 starts at picture row 51 * 2 * 3 + 2 = 308, just past its two separator
    // rows.
    for (int f = 0; f < FaceCount; ++f)
        for (int r = 0; r < sheet.FaceRows(); ++r)
            for (int c = 0; c < sheet.Columns(); ++c) sheet.At(f, r, c) = SwapRB(p.At(c, 51 * k * f + k + r));
}

std::string MeasuresText(int k) {
    return std::to_string(SheetColumns * k) + " × " + std::to_string(SheetPictureHeight * k);
}

} // namespace

bool DecodeTileSheet(const std::string& bytes, const PictureDecoder& decode, TileSheet& sheet, std::string& error) {
    const int k = sheet.Scale();
    if (IsDesignedLayout(bytes, k)) {
        // The header matched but the file is shorter than a whole sheet, so it is refused before
        // any pixel is read.
        if (bytes.size() < std::size_t(SheetFileSizeAt(k))) {
            error = Say(Text::TileSheetCutShort, {std::to_string(bytes.size()), std::to_string(SheetFileSizeAt(k))});
            return false;
        }
        ReadDesignedLayout(bytes, sheet);
        return true;
    }
    Picture p;
    std::string why;
    if (!DecodePictureChecked(bytes, decode, p, why)) {
        error = Say(Text::TileSheetWrongPicture, {MeasuresText(k), why});
        return false;
    }
    if (p.width != SheetColumns * k || p.height != SheetPictureHeight * k) {
        error = Say(Text::TileSheetWrongSize, {MeasuresText(k), std::to_string(p.width), std::to_string(p.height)});
        return false;
    }
    ReadPicture(p, sheet);
    return true;
}

namespace {

// The whole file into a scratch sheet of the given scale: the sheet in use
// changes only when everything was accepted.
std::unique_ptr<TileSheet> ReadSheetFile(const std::string& path, int k, const PictureDecoder& decode,
                                         std::string& error) {
    std::string bytes;
    const FileRead read = ReadRegularFile(path, PictureFileLimit, bytes);
    if (read != FileRead::Ok) {
        error = FileReadMessage(read, path, PictureFileLimit);
        return nullptr;
    }
    auto scratch = std::make_unique<TileSheet>(k);
    if (!DecodeTileSheet(bytes, decode, *scratch, error)) return nullptr;
    return scratch;
}

} // namespace

bool LoadTileSheetFile(const std::string& path, TileSheet& sheet, std::string* error, const PictureDecoder& decode) {
    std::string why;
    auto scratch = ReadSheetFile(path, sheet.Scale(), decode, why);
    if (!scratch) {
        if (error) *error = why;
        return false;
    }
    // Reached only when every check passed, so on any error the caller's sheet keeps its old
    // faces.
    sheet = std::move(*scratch);
    return true;
}

bool CheckTileSheetFile(const std::string& path, const PictureDecoder& decode, std::string& error) {
    // Reads at scale 1 and throws the result away: only whether the file would be accepted is
    // kept.
    return ReadSheetFile(path, 1, decode, error) != nullptr;
}

bool LoadTilePreviewFile(const std::string& path, Picture& preview, std::string* error, const PictureDecoder& decode,
                         int scale) {
    std::string why;
    auto scratch = ReadSheetFile(path, 1, decode, why);
    if (!scratch) {
        if (error) *error = why;
        return false;
    }
    const auto face = [](const TileSheet& sheet) {
        const int k = sheet.Scale();
        Picture p(FaceWidth * k, FaceHeight * k);
        for (int r = 0; r < FaceHeight * k; ++r)
            for (int c = 0; c < FaceWidth * k; ++c) p.At(c, r) = SwapRB(sheet.At(0, r, c));
        return p;
    };
    Picture p = face(*scratch);
    if (scale > 1) {
        Picture big;
        // Tries the divisors j of scale from the largest down: a sheet drawn for j beside path
        // whose faces stand for the scale-1 ones gives face 0, enlarged by scale / j when j is
        // smaller; at scale 4 that is @4x, then @2x enlarged twice.
        for (int j = scale; j > 1 && big.Empty(); --j) {
            if (scale % j != 0) continue;
            std::string ignored;
            auto drawn = ReadSheetFile(ScaledFileName(path, j), j, decode, ignored);
            if (!drawn || !SheetStandsFor(*drawn, *scratch)) continue;
            big = face(*drawn);
            if (j < scale) {
                const Picture part = std::move(big);
                EnlargeSmoothly(part, scale / j, big);
            }
        }
        // No drawn sheet stood for the base, so the scale-1 face is enlarged smoothly instead.
        if (big.Empty()) EnlargeSmoothly(p, scale, big);
        p = std::move(big);
    }
    preview = std::move(p);
    return true;
}

void EnlargeSheet(const TileSheet& base, TileSheet& sheet) {
    const int k = sheet.Scale() / base.Scale();
    if (k < 1 || sheet.Scale() != k * base.Scale()) return;
    // The last base.Scale() columns of each row are not part of the drawn face; at scale 1 that is
    // one column.
    const int bw = base.Columns() - base.Scale(); // the drawn columns
    for (int f = 0; f < FaceCount; ++f) {
        EnlargeSmoothly(base.Row(f, 0), bw, base.FaceRows(), base.Columns(), k, sheet.Row(f, 0), sheet.Columns());
        // The column that is never drawn repeats the last drawn one.
        for (int r = 0; r < sheet.FaceRows(); ++r) {
            std::uint32_t* row = sheet.Row(f, r);
            for (int c = bw * k; c < sheet.Columns(); ++c) row[c] = row[bw * k - 1];
        }
    }
}

void FacePicture(const TileSheet& sheet, int face, Picture& out) {
    // The width takes only the FaceWidth drawn columns, so the undrawn column stays out of the
    // comparison in SheetStandsFor.
    const int w = FaceWidth * sheet.Scale(), h = sheet.FaceRows();
    out = Picture(w, h);
    for (int r = 0; r < h; ++r) {
        const std::uint32_t* row = sheet.Row(face, r);
        for (int c = 0; c < w; ++c) out.At(c, r) = row[c];
    }
}

bool SheetStandsFor(const TileSheet& big, const TileSheet& base) {
    const int k = big.Scale() / base.Scale();
    if (k < 1 || big.Scale() != k * base.Scale()) return false;
    Picture large, small;
    for (int f = 0; f < FaceCount; ++f) {
        FacePicture(big, f, large);
        FacePicture(base, f, small);
        // A single face that does not stand for its scale-1 face refuses the whole sheet.
        if (!StandsFor(large, small, k)) return false;
    }
    return true;
}

} // namespace kobanu
