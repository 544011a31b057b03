#include "render/tile_sheet.h"

#include <memory>

#include "files/regular_file.h"
#include "render/render_geometry.h"

namespace kobanu {

namespace {

// File pixel bytes are blue, green, red.
constexpr std::uint32_t SheetColour(const unsigned char* p) {
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]);
}

bool IsDesignedLayout(const std::string& bytes) {
    BmpHeader h;
    return ReadBmpHeader(bytes, h) && h.dataOffset == SheetHeaderSize && h.infoSize == 40 &&
           h.width == SheetColumns && h.height == SheetPictureHeight && h.bitsPerPixel == 24 && h.compression == 0;
}

// Blocks run from the last face to the first; each block is bottom-up.
void ReadDesignedLayout(const std::string& bytes, TileSheet& sheet) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + SheetHeaderSize;
    for (int i = 0; i < FaceCount; ++i) {
        const unsigned char* block = data + std::size_t(i) * SheetBlockSize;
        auto& face = sheet.colour[FaceCount - 1 - i];
        for (int r = 0; r < SheetFaceRows; ++r)
            for (int c = 0; c < SheetColumns; ++c)
                face[SheetFaceRows - 1 - r][c] = SheetColour(block + (r * SheetColumns + c) * 3);
    }
}

// Face f is picture rows 51f + 1 .. 51f + 50, below its separator row.
void ReadPicture(const Picture& p, TileSheet& sheet) {
    for (int f = 0; f < FaceCount; ++f)
        for (int r = 0; r < SheetFaceRows; ++r)
            for (int c = 0; c < SheetColumns; ++c) sheet.colour[f][r][c] = SwapRB(p.At(c, 51 * f + 1 + r));
}

std::string MeasuresText() {
    return std::to_string(SheetColumns) + " × " + std::to_string(SheetPictureHeight);
}

} // namespace

bool DecodeTileSheet(const std::string& bytes, const PictureDecoder& decode, TileSheet& sheet, std::string& error) {
    if (IsDesignedLayout(bytes)) {
        if (bytes.size() < std::size_t(SheetFileSize)) {
            error = "牌の画像ファイルが途中で切れています (" + std::to_string(bytes.size()) + " / " +
                    std::to_string(SheetFileSize) + " バイト)";
            return false;
        }
        ReadDesignedLayout(bytes, sheet);
        return true;
    }
    Picture p;
    std::string why;
    if (!DecodePictureChecked(bytes, decode, p, why)) {
        error = "牌の画像は " + MeasuresText() + " の画像でなければなりません (" + why + ")";
        return false;
    }
    if (p.width != SheetColumns || p.height != SheetPictureHeight) {
        error = "牌の画像は " + MeasuresText() + " の画像でなければなりません (この画像は " + std::to_string(p.width) +
                " × " + std::to_string(p.height) + ")";
        return false;
    }
    ReadPicture(p, sheet);
    return true;
}

namespace {

// The whole file into a scratch sheet: the sheet in use changes only when
// everything was accepted.
std::unique_ptr<TileSheet> ReadSheetFile(const std::string& path, const PictureDecoder& decode, std::string& error) {
    std::string bytes;
    const FileRead read = ReadRegularFile(path, PictureFileLimit, bytes);
    if (read != FileRead::Ok) {
        error = FileReadMessage(read, path, PictureFileLimit);
        return nullptr;
    }
    auto scratch = std::make_unique<TileSheet>();
    if (!DecodeTileSheet(bytes, decode, *scratch, error)) return nullptr;
    return scratch;
}

} // namespace

bool LoadTileSheetFile(const std::string& path, TileSheet& sheet, std::string* error, const PictureDecoder& decode) {
    std::string why;
    auto scratch = ReadSheetFile(path, decode, why);
    if (!scratch) {
        if (error) *error = why;
        return false;
    }
    sheet = *scratch;
    return true;
}

bool CheckTileSheetFile(const std::string& path, const PictureDecoder& decode, std::string& error) {
    return ReadSheetFile(path, decode, error) != nullptr;
}

bool LoadTilePreviewFile(const std::string& path, Picture& preview, std::string* error, const PictureDecoder& decode) {
    std::string why;
    auto scratch = ReadSheetFile(path, decode, why);
    if (!scratch) {
        if (error) *error = why;
        return false;
    }
    Picture p(FaceWidth, FaceHeight);
    for (int r = 0; r < SheetFaceRows; ++r)
        for (int c = 0; c < FaceWidth; ++c) p.At(c, r) = SwapRB(scratch->colour[0][r][c]);
    preview = std::move(p);
    return true;
}

} // namespace kobanu
