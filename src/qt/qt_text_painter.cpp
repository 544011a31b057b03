#include "qt/qt_text_painter.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "files/regular_file.h"
#include "render/picture_file.h"

namespace kobanu {

namespace {

constexpr const char* TextFace = "DejaVu Sans";
// 13 pixels (10 points at 96 dpi) is the largest size at which the longest
// status text, "Click On A Second Tile", ends inside the frame (146 of the
// 157 pixels from the status line's start to the frame's right edge).
constexpr int StatusPixels = 13;
constexpr int EndScreenPixels = 13;
// The word over the hidden board: read at a glance from across the room.
constexpr int PausedPixels = 40;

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
    const int pixels = style == TextStyle::Status ? StatusPixels : style == TextStyle::Paused ? PausedPixels : EndScreenPixels;
    f.setPixelSize(pixels * std::max(scale, 1));
    if (style == TextStyle::Paused) {
        // A Japanese word: the face that has its glyphs first, rather than
        // whatever the font configuration falls back to.
        f.setFamilies({QStringLiteral("Noto Sans CJK JP"), QString::fromLatin1(TextFace)});
        f.setBold(true);
    }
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

TextExtent QtTextPainter::MeasureText(const std::string& text, TextStyle style, int scale) {
    const QFontMetrics fm(FontFor(style, scale));
    return {fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
}

void CopyToImage(const Picture& picture, QImage& image) {
    if (picture.Empty()) {
        image = QImage();
        return;
    }
    if (image.width() != picture.width || image.height() != picture.height || image.format() != QImage::Format_RGB32)
        image = QImage(picture.width, picture.height, QImage::Format_RGB32);
    const int width = picture.width;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* __restrict src = picture.Row(y);
        auto* __restrict dst = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) dst[x] = src[x] | 0xFF000000u;
    }
}

namespace {

// Where the rows of an uncompressed 24-bit BMP with the plain information
// header (the game's own pictures are such files) lie, from its first bytes
// and the size of the whole file. False for any other file, which Qt's
// reader decides on, and for one that does not hold all its rows.
struct PlainBmp {
    int width = 0, rows = 0;
    bool bottomUp = true;
    std::size_t dataOffset = 0, stride = 0;
};

bool PlainBmpLayout(const std::string& start, std::size_t fileSize, PlainBmp& out) {
    BmpHeader h;
    if (!ReadBmpHeader(start, h) || h.infoSize != 40 || h.bitsPerPixel != 24 || h.compression != 0) return false;
    const int planes = int(std::uint8_t(start[26])) | int(std::uint8_t(start[27])) << 8;
    if (planes != 1 || h.width <= 0 || h.height == 0 || h.height == INT32_MIN || h.dataOffset < 54) return false;
    PlainBmp b;
    b.width = h.width;
    b.rows = h.height < 0 ? -h.height : h.height;
    b.bottomUp = h.height > 0;
    b.dataOffset = h.dataOffset;
    b.stride = (std::size_t(h.width) * 3 + 3) / 4 * 4;
    // All rows there (as BmpIsWhole judges), and no more pixels than allowed.
    if (fileSize < b.dataOffset || b.stride > (fileSize - b.dataOffset) / std::size_t(b.rows)) return false;
    if (std::int64_t(b.width) * b.rows > PictureMaxPixels) return false;
    out = b;
    return true;
}

// Row fileRow of the file's pixel rows into its row of the picture: the
// pixels Qt's reader gives.
void ConvertRow(const PlainBmp& b, const std::uint8_t* src, int fileRow, Picture& p) {
    std::uint32_t* dst = p.Row(b.bottomUp ? b.rows - 1 - fileRow : fileRow);
    const int width = b.width;
    int x = 0;
    // Four pixels from twelve bytes, read as three little-endian words: a
    // pixel is its three bytes (blue, green, red) as a number.
    for (; x + 4 <= width; x += 4, src += 12) {
        std::uint32_t w[3];
        std::memcpy(w, src, sizeof w);
        if constexpr (std::endian::native == std::endian::big)
            for (std::uint32_t& v : w) v = __builtin_bswap32(v);
        dst[x] = w[0] & 0xFFFFFFu;
        dst[x + 1] = (w[0] >> 24 | w[1] << 8) & 0xFFFFFFu;
        dst[x + 2] = (w[1] >> 16 | w[2] << 16) & 0xFFFFFFu;
        dst[x + 3] = w[2] >> 8;
    }
    for (; x < width; ++x, src += 3) dst[x] = std::uint32_t(src[2]) << 16 | std::uint32_t(src[1]) << 8 | src[0];
}

// A plain BMP's bytes straight into the picture, without Qt's image and
// the copy out of it.
bool DecodePlainBmp(const std::string& bytes, Picture& out) {
    PlainBmp b;
    if (!PlainBmpLayout(bytes, bytes.size(), b)) return false;
    Picture p(b.width, b.rows);
    for (int r = 0; r < b.rows; ++r)
        ConvertRow(b, reinterpret_cast<const std::uint8_t*>(bytes.data() + b.dataOffset + b.stride * std::size_t(r)), r, p);
    out = std::move(p);
    return true;
}

bool ReadAt(int fd, char* buf, std::size_t count, std::size_t offset) {
    while (count > 0) {
        const ssize_t n = ::pread(fd, buf, count, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buf += n;
        count -= std::size_t(n);
        offset += std::size_t(n);
    }
    return true;
}

// A plain BMP file read into the picture a few rows at a time: what reading
// it whole and decoding it gives, without a copy of the whole file (a
// megabyte of fresh memory for each picture at every start). False, out
// untouched, for any other file or a read that does not go as planned: the
// whole file is then read and judged as any picture file is.
// A plain BMP file opened and its layout read from its headers and size;
// -1 for any other file.
int OpenPlainBmpFile(const std::string& path, PlainBmp& b) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) return -1;
    struct stat st {};
    std::string start(54, '\0');
    if (::fstat(fd, &st) != 0 || st.st_size < 54 || std::uint64_t(st.st_size) > PictureFileLimit ||
        !ReadAt(fd, start.data(), start.size(), 0) || !PlainBmpLayout(start, std::size_t(st.st_size), b)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ReadPlainBmpFile(const std::string& path, Picture& out) {
    PlainBmp b;
    const int fd = OpenPlainBmpFile(path, b);
    if (fd < 0) return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    Picture p(b.width, b.rows);
    const int rowsAtOnce = int(std::max<std::size_t>(1, (std::size_t(64) << 10) / b.stride));
    std::vector<char> buffer(b.stride * std::size_t(std::min(rowsAtOnce, b.rows)));
    for (int r = 0; r < b.rows; r += rowsAtOnce) {
        const int n = std::min(rowsAtOnce, b.rows - r);
        if (!ReadAt(fd, buffer.data(), b.stride * std::size_t(n), b.dataOffset + b.stride * std::size_t(r))) return false;
        for (int i = 0; i < n; ++i)
            ConvertRow(b, reinterpret_cast<const std::uint8_t*>(buffer.data()) + b.stride * std::size_t(i), r + i, p);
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

bool PictureFileLooksLoadable(const std::string& path) {
    // A plain BMP: its headers and the file's size tell all that reading
    // its rows would find.
    PlainBmp b;
    const int fd = OpenPlainBmpFile(path, b);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // Any other file as LoadPictureFile reads it, its format and size from
    // its header; a reader that cannot tell the size without decoding
    // decodes it.
    std::string bytes;
    if (ReadRegularFile(path, PictureFileLimit, bytes) != FileRead::Ok || !BmpIsWhole(bytes)) return false;
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return false;
    QImageReader reader(&buffer);
    if (!reader.canRead()) return false;
    const QSize size = reader.size();
    if (size.isValid()) return !size.isEmpty() && std::int64_t(size.width()) * size.height() <= PictureMaxPixels;
    Picture scratch;
    std::string why;
    return DecodePictureChecked(bytes, DecodePictureBytes, scratch, why);
}

bool LoadPictureFile(const std::string& path, Picture& out, std::string* error) {
    if (ReadPlainBmpFile(path, out)) return true;
    std::string why;
    const bool ok = LoadPictureChecked(path, DecodePictureBytes, out, why);
    if (!ok && error) *error = why;
    return ok;
}

} // namespace kobanu
