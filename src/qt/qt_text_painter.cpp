#include "qt/qt_text_painter.h"

#include <algorithm>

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

bool DecodePictureBytes(const std::string& bytes, Picture& out) {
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
