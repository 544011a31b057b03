/*
 * Checks a picture file's bytes before and after the platform decodes them. LoadPictureChecked
 * reads a size-limited regular file and passes its bytes to DecodePictureChecked. That function
 * first refuses an uncompressed or bit-field BMP whose pixel rows run past the end of the bytes.
 * It then runs the given decoder and refuses an empty or over-large result. Each refusal puts a
 * text in error and leaves out untouched.
 */
#include "render/picture_file.h"

#include "files/regular_file.h"
#include "text/texts.h"

namespace kobanu {

namespace {

// Little-endian read of four bytes from offset at; the caller must already have checked that they
// exist.
std::uint32_t Get32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(s[at + std::size_t(i)])) << (8 * i);
    return v;
}

// Little-endian read of two bytes: 0x34 then 0x12 give 0x1234.
int Get16(const std::string& s, std::size_t at) {
    return int(std::uint8_t(s[at])) | int(std::uint8_t(s[at + 1])) << 8;
}

// The information header follows at offset 14 and begins with its own size.
constexpr std::size_t FileHeaderSize = 14;

} // namespace

bool ReadBmpHeader(const std::string& bytes, BmpHeader& out) {
    // Eighteen bytes is the least that holds the file header and the size field read at offset 14.
    if (bytes.size() < FileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    BmpHeader h;
    h.dataOffset = Get32(bytes, 10);
    h.infoSize = Get32(bytes, 14);
    if (h.infoSize == 12) { // the oldest header: 16-bit sizes
        if (bytes.size() < FileHeaderSize + 12) return false;
        h.width = Get16(bytes, 18);
        h.height = Get16(bytes, 20);
        h.bitsPerPixel = Get16(bytes, 24);
    } else {
        // Any other header must be at least the 40-byte form, whose fields sit at these fixed
        // offsets.
        if (h.infoSize < 40 || bytes.size() < FileHeaderSize + 40) return false;
        h.width = std::int32_t(Get32(bytes, 18));
        h.height = std::int32_t(Get32(bytes, 22));
        h.bitsPerPixel = Get16(bytes, 28);
        h.compression = Get32(bytes, 30);
    }
    out = h;
    return true;
}

bool BmpIsWhole(const std::string& bytes) {
    BmpHeader h;
    if (!ReadBmpHeader(bytes, h)) return true; // not a BMP: the platform decides
    if (h.compression != 0 && h.compression != 3) return true;
    // A BMP with no width or height, or more than 32 bits per pixel, has rows that cannot be
    // measured, so it is refused.
    if (h.width <= 0 || h.height == 0 || h.bitsPerPixel <= 0 || h.bitsPerPixel > 32) return false;
    const std::int64_t rows = h.height < 0 ? -std::int64_t(h.height) : h.height;
    // Each row is padded to whole 32-bit words. Width 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3
    // words, so the stride is 12 bytes.
    const std::int64_t stride = (std::int64_t(h.width) * h.bitsPerPixel + 31) / 32 * 4;
    // This is negative when dataOffset points past the end of the bytes, and the room >= 0 test
    // then refuses the file.
    const std::int64_t room = std::int64_t(bytes.size()) - std::int64_t(h.dataOffset);
    // Divided, not multiplied: measures from a header can be as large as
    // 2^31 each, and their product would not fit.
    return room >= 0 && stride <= room / rows;
}

bool DecodePictureChecked(const std::string& bytes, const PictureDecoder& decode, Picture& out,
                          std::string& error) {
    if (!BmpIsWhole(bytes)) {
        error = Say(Text::PictureCutShort);
        return false;
    }
    Picture p;
    if (!decode || !decode(bytes, p) || p.Empty()) {
        error = Say(Text::PictureUnreadable);
        return false;
    }
    if (std::int64_t(p.width) * p.height > PictureMaxPixels) {
        error = Say(Text::PictureTooLarge, {std::to_string(p.width), std::to_string(p.height)});
        return false;
    }
    out = std::move(p);
    return true;
}

bool LoadPictureChecked(const std::string& path, const PictureDecoder& decode, Picture& out, std::string& error) {
    std::string bytes;
    const FileRead read = ReadRegularFile(path, PictureFileLimit, bytes);
    if (read != FileRead::Ok) {
        error = FileReadMessage(read, path, PictureFileLimit);
        return false;
    }
    return DecodePictureChecked(bytes, decode, out, error);
}

} // namespace kobanu
