#pragma once
// Picture files from outside: what their headers say, and whether they are
// whole. The pixels of any picture format come from the platform's reader
// (a PictureDecoder); the core decides what is accepted.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/picture.h"

namespace kobanu {

// Decodes the bytes of a picture file in any format the platform reads.
// False when it cannot; out changes only on success.
using PictureDecoder = std::function<bool(const std::string& bytes, Picture& out)>;

// The largest picture accepted, in pixels (4096 × 4096): the end picture is
// drawn whole, and a picture as large as a file allows would take gigabytes.
inline constexpr std::int64_t PictureMaxPixels = std::int64_t(4096) * 4096;

// What the headers of a BMP file say.
struct BmpHeader {
    std::uint32_t dataOffset = 0; // where the pixel rows start
    std::uint32_t infoSize = 0;   // size of the information header
    std::int32_t width = 0;
    std::int32_t height = 0; // negative: top-down
    int bitsPerPixel = 0;
    std::uint32_t compression = 0; // 0: none (BI_RGB), 3: bit fields
};

// The headers, when bytes start like a BMP file ("BM" and room for both
// headers); false otherwise.
bool ReadBmpHeader(const std::string& bytes, BmpHeader& out);

// For a BMP whose pixel rows are stored plainly: whether the file holds all
// of them. A platform reader shows the missing rows of a cut file as black.
// Compressed BMPs and other formats are left to the platform and pass.
bool BmpIsWhole(const std::string& bytes);

// Checks and decodes a picture file's bytes: refused (false, error says why,
// out untouched) when it is a cut BMP, cannot be decoded, or is larger than
// PictureMaxPixels.
bool DecodePictureChecked(const std::string& bytes, const PictureDecoder& decode, Picture& out,
                          std::string& error);

// The same for a file: a regular file within PictureFileLimit.
bool LoadPictureChecked(const std::string& path, const PictureDecoder& decode, Picture& out, std::string& error);

} // namespace kobanu
