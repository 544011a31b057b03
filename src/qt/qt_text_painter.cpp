#include "qt/qt_text_painter.h"

#include <algorithm>
#include <cstdint>

#include <QBuffer>
#include <QByteArray>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "render/picture_file.h"

namespace kobanu {

namespace {

constexpr const char* TextFace = "DejaVu Sans";
// 13 pixels (10 points at 96 dpi) is the largest size at which the longest
// status text, "Click On A Second Tile", ends inside the frame (146 of the
// 157 pixels from the status line's start to the frame's right edge).
constexpr int StatusPixels = 13;
constexpr int EndScreenPixels = 13;

QColor ColourOf(std::uint32_t rgb) {
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// QPainter writes 0xFF into the unused top byte of RGB32; our pictures keep it 0.
void ClearTopByte(Picture& p, QRect r) {
    r = r.intersected(QRect(0, 0, p.width, p.height));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        std::uint32_t* row = p.Row(y);
        for (int x = r.left(); x <= r.right(); ++x) row[x] &= 0x00FFFFFFu;
    }
}

} // namespace

QFont QtTextPainter::FontFor(TextStyle style, int scale) {
    QFont f(QString::fromLatin1(TextFace));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize((style == TextStyle::Status ? StatusPixels : EndScreenPixels) * std::max(scale, 1));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    f.setKerning(false);
    return f;
}

void QtTextPainter::DrawText(Picture& target, int x, int y, const std::string& text, TextStyle style, int scale,
                             std::uint32_t rgb, std::optional<std::uint32_t> bg) {
    if (target.Empty() || text.empty()) return;
    QImage image(reinterpret_cast<uchar*>(target.pixels.data()), target.width, target.height,
                 target.width * 4, QImage::Format_RGB32);
    const QFont font = FontFor(style, scale);
    const QString s = QString::fromStdString(text);
    const QFontMetrics fm(font);
    const QRect box(x, y, fm.horizontalAdvance(s), fm.height());
    {
        QPainter painter(&image);
        painter.setFont(font);
        if (bg) painter.fillRect(box, ColourOf(*bg));
        painter.setPen(ColourOf(rgb));
        painter.drawText(x, y + fm.ascent(), s);
    }
    ClearTopByte(target, box.united(fm.boundingRect(s).translated(x, y + fm.ascent())).adjusted(-2, -2, 2, 2));
}

void CopyToImage(const Picture& picture, QImage& image) {
    if (picture.Empty()) {
        image = QImage();
        return;
    }
    if (image.width() != picture.width || image.height() != picture.height || image.format() != QImage::Format_RGB32)
        image = QImage(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* src = picture.Row(y);
        auto* dst = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) dst[x] = src[x] | 0xFF000000u;
    }
}

namespace {

// An uncompressed 24-bit BMP with the plain information header (the game's
// own pictures are such files), read straight into the picture: the pixels
// Qt's reader gives, without its image and the copy out of it. False, and
// Qt's reader decides, for any other file.
bool DecodePlainBmp(const std::string& bytes, Picture& out) {
    BmpHeader h;
    if (!ReadBmpHeader(bytes, h) || h.infoSize != 40 || h.bitsPerPixel != 24 || h.compression != 0) return false;
    const int planes = int(std::uint8_t(bytes[26])) | int(std::uint8_t(bytes[27])) << 8;
    if (planes != 1 || h.width <= 0 || h.height == 0 || h.height == INT32_MIN || h.dataOffset < 54 ||
        !BmpIsWhole(bytes))
        return false;
    const int rows = h.height < 0 ? -h.height : h.height;
    if (std::int64_t(h.width) * rows > PictureMaxPixels) return false;
    const std::size_t stride = (std::size_t(h.width) * 3 + 3) / 4 * 4;
    Picture p(h.width, rows);
    for (int y = 0; y < rows; ++y) {
        // Bottom-up unless the height is negative.
        const int fileRow = h.height > 0 ? rows - 1 - y : y;
        const auto* src = reinterpret_cast<const std::uint8_t*>(bytes.data() + h.dataOffset + stride * std::size_t(fileRow));
        std::uint32_t* dst = p.Row(y);
        for (int x = 0; x < h.width; ++x, src += 3)
            dst[x] = std::uint32_t(src[2]) << 16 | std::uint32_t(src[1]) << 8 | src[0];
    }
    out = std::move(p);
    return true;
}

} // namespace

bool DecodePictureBytes(const std::string& bytes, Picture& out) {
    if (DecodePlainBmp(bytes, out)) return true;
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return false;
    QImageReader reader(&buffer);
    // The measures first: a few bytes of header may promise a picture of
    // gigabytes.
    const QSize size = reader.size();
    if (size.isValid() && std::int64_t(size.width()) * size.height() > PictureMaxPixels) return false;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return false;
    image = image.convertToFormat(QImage::Format_RGB32);
    Picture p(image.width(), image.height());
    for (int y = 0; y < p.height; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::uint32_t* dst = p.Row(y);
        for (int x = 0; x < p.width; ++x) dst[x] = src[x] & 0x00FFFFFFu;
    }
    out = std::move(p);
    return true;
}

bool LoadPictureFile(const std::string& path, Picture& out, std::string* error) {
    std::string why;
    const bool ok = LoadPictureChecked(path, DecodePictureBytes, out, why);
    if (!ok && error) *error = why;
    return ok;
}

} // namespace kobanu
