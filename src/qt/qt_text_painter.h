#pragma once
// Text and picture files through QtGui only, so that the command-line tool can
// use them with a QGuiApplication and no widgets.
#include <string>

#include <QFont>
#include <QImage>

#include "platform/platform.h"

namespace kobanu {

class QtTextPainter : public TextPainter {
public:
    void DrawText(Picture& target, int x, int y, const std::string& text, TextStyle style, int scale,
                  std::uint32_t rgb, std::optional<std::uint32_t> bg) override;
    TextExtent MeasureText(const std::string& text, TextStyle style, int scale) override;

    // The concrete font behind a style at a scale. Hinting and antialiasing
    // are fixed so that the same text gives the same pixels under every
    // window system, and its width grows in step with the scale.
    static QFont FontFor(TextStyle style, int scale = 1);
};

// A copy of a picture as an opaque QImage (null for an empty picture); the
// image is reused when it already has the picture's size.
void CopyToImage(const Picture& picture, QImage& image);

// The bytes of any picture file Qt reads (BMP, PNG ...) into 0x00RRGGBB
// pixels; a picture larger than PictureMaxPixels is refused before it is
// decoded. The core's PictureDecoder.
bool DecodePictureBytes(const std::string& bytes, Picture& out);

// A picture file, read by us (a regular file within the size limit, so a
// FIFO never blocks) and checked by the core (LoadPictureChecked). out
// changes only on success; error, when given, says why not.
bool LoadPictureFile(const std::string& path, Picture& out, std::string* error = nullptr);

// Whether LoadPictureFile would read the file, from its headers and size
// (a plain BMP: exactly), without decoding its pixels. A file damaged
// past its headers passes here and fails when it is read.
bool PictureFileLooksLoadable(const std::string& path);

} // namespace kobanu
