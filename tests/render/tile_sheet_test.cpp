/*
 * Checks how a tile sheet is read from a picture file and when the file is refused. SheetFile
 * builds a bottom-up 24-bit BMP whose rows follow PictureColour, WriteBytes puts it in a TempDir,
 * LoadTileSheetFile reads it, and SheetIs compares every face pixel. Each refusal must leave the
 * target sheet as it was, which the cases show by prefilling it with FillSyntheticSheet. Later
 * cases cover BmpIsWhole's judgement of sizes, a supplied PictureDecoder, the preview of face 0,
 * sheets for larger scales, enlarging, and which sheet a Renderer takes at each scale.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/picture_scaling.h"
#include "render_fakes.h"
#include "support/temp_dir.h"

using namespace kobanu;
using namespace kobanu::test;
using kobanu::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Forty-two blocks of 51 rows each: one separator row, then 50 face rows.
constexpr int SheetPictureRows = 2142;

// The colour of picture row R (top first), column c of a synthetic sheet
// drawn for scale k: separator rows get a colour no face pixel has.
std::uint32_t PictureColour(int R, int c, int k = 1) {
    // At scale k each block is 51k rows, with k separator rows first; for k 2 and R 104 this gives
    // block 1, face row 0.
    if (R % (51 * k) < k) return 0xEEEEEE;
    // Face rows run 0..50k-1 and columns 0..36k-1, so a scale-k sheet is checked against
    // FaceColour at those indices.
    return FaceColour(R / (51 * k), R % (51 * k) - k, c); // 0xBBGGRR
}

// Least significant byte first, the order of BMP header fields.
void Put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// A 36k x 2142k bottom-up 24-bit sheet file laid out for scale k. Of the
// header only what says "the designed layout" is filled; the other fields
// hold headerByte.
std::vector<unsigned char> SheetFile(unsigned char headerByte, int k = 1) {
    // The 14-byte file header plus the 40-byte info header. Offsets 10, 14, 18, 22, 28 and 30 hold
    // the pixel offset, info size, width, height, bit count and compression.
    std::vector<unsigned char> bytes(54, headerByte);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, std::uint32_t(36 * k));
    // A positive height marks the rows as stored bottom-up.
    Put32(bytes, 22, std::uint32_t(SheetPictureRows * k));
    bytes[28] = 24;
    bytes[29] = 0;
    Put32(bytes, 30, 0);
    // File row q is picture row 2142k - 1 - q. Each row is 108k bytes, a multiple of 4, so no
    // padding is needed: 54 + 2142 × 108 = 231390 bytes at scale 1.
    for (int q = 0; q < SheetPictureRows * k; ++q) {
        const int R = SheetPictureRows * k - 1 - q;
        for (int c = 0; c < 36 * k; ++c) {
            const std::uint32_t col = PictureColour(R, c, k);
            // BMP pixels are stored blue, green, red, and col is 0xBBGGRR, so its top byte goes
            // first.
            bytes.push_back((col >> 16) & 0xFF); // blue first
            bytes.push_back((col >> 8) & 0xFF);
            bytes.push_back(col & 0xFF);
        }
    }
    return bytes;
}

// The bytes as the file name in dir; its path.
std::string WriteBytes(const TempDir& dir, const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = dir / name;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// Stops at the first mismatch, so a wrong sheet reports one place rather than thousands.
bool SheetIs(const TileSheet& s, std::uint32_t (*want)(int f, int i, int c)) {
    for (int f = 0; f < FaceCount; ++f)
        for (int i = 0; i < 50; ++i)
            for (int c = 0; c < 36; ++c)
                if (s.At(f, i, c) != want(f, i, c)) {
                    ADD_FAILURE() << "face " << f << " row " << i << " col " << c;
                    return false;
                }
    return true;
}

} // namespace

TEST(TileSheet, FaceFComesFromPictureRowsBelowItsSeparator) {
    TempDir dir;
    const std::vector<unsigned char> file = SheetFile(0x42);
    ASSERT_EQ(file.size(), 231390u);
    TileSheet sheet;
    ASSERT_TRUE(LoadTileSheetFile(WriteBytes(dir, "Pai.bmp", file), sheet));
    // Picture row 51f is face f's separator, so face row i comes from row 51f + 1 + i.
    EXPECT_TRUE(SheetIs(sheet, [](int f, int i, int c) { return PictureColour(51 * f + 1 + i, c); }));
}

TEST(TileSheet, OnlyTheDesignedLayoutIsReadWithoutThePlatform) {
    TempDir dir;
    // Fields a reader of the designed layout never needs may hold anything.
    TileSheet a, b;
    // Headers that differ only in fields outside the designed layout must give equal sheets.
    ASSERT_TRUE(LoadTileSheetFile(WriteBytes(dir, "a.bmp", SheetFile(0x42)), a));
    ASSERT_TRUE(LoadTileSheetFile(WriteBytes(dir, "b.bmp", SheetFile(0x00)), b));
    EXPECT_TRUE(a == b);

    const auto patched = [](std::size_t at, std::uint32_t v) {
        auto f = SheetFile(0);
        Put32(f, at, v);
        return f;
    };
    auto shifted = SheetFile(0);
    // A pixel offset of 57 with three bytes inserted is a consistent BMP, yet it is refused
    // because only the 54-byte layout is read.
    Put32(shifted, 10, 57); // a longer header: the rows start later
    shifted.insert(shifted.begin() + 54, {0xAA, 0xBB, 0xCC});
    auto cut = SheetFile(0);
    // One face block is 51 × 108 = 5508 bytes, so this keeps two blocks and 100 bytes more, 11170
    // in all.
    cut.resize(54 + 2 * 5508 + 100);
    auto text = std::vector<unsigned char>(231390, 'a');
    const auto full = SheetFile(0);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const Case refused[] = {
        {"text", text},
        {"cut after two faces", cut},
        {"cut by one byte", std::vector<unsigned char>(full.begin(), full.end() - 1)},
        {"only a header", std::vector<unsigned char>(full.begin(), full.begin() + 54)},
        {"empty", {}},
        {"100 wide", patched(18, 100)},
        {"top-down", patched(22, std::uint32_t(-2142))},
        {"32 bits", patched(28, 32)},
        {"8 bits", patched(28, 8)},
        {"compressed", patched(30, 1)},
        {"longer header", shifted},
        {"PNG signature", [] {
             auto f = SheetFile(0);
             const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
             std::copy(std::begin(png), std::end(png), f.begin());
             return f;
         }()},
    };
    // Each case starts from synthetic faces, so an unchanged sheet shows that the failed load
    // wrote nothing. CheckTileSheetFile with an empty decoder must refuse the same bytes.
    for (const Case& c : refused) {
        TileSheet sheet;
        FillSyntheticSheet(sheet);
        std::string error;
        EXPECT_FALSE(LoadTileSheetFile(WriteBytes(dir, "bad.bmp", c.bytes), sheet, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_TRUE(SheetIs(sheet, [](int f, int i, int c) { return FaceColour(f, i, c); })) << c.name;
        EXPECT_FALSE(CheckTileSheetFile(dir.Path() + "/bad.bmp", {}, error)) << c.name;
    }
    std::string error;
    TileSheet sheet;
    EXPECT_FALSE(LoadTileSheetFile(WriteBytes(dir, "cut.bmp", cut), sheet, &error));
    // The message gives the bytes present and the bytes the layout needs.
    EXPECT_EQ(error, "牌の画像ファイルが途中で切れています (11170 / 231390 バイト)");
    // Without the platform's reader nothing else can be read...
    EXPECT_FALSE(LoadTileSheetFile(WriteBytes(dir, "rle.bmp", patched(30, 1)), sheet, &error));
    EXPECT_EQ(error, "牌の画像は 36 × 2142 の画像でなければなりません (画像ファイルとして読めません)");
    // ... and a BMP that promises more rows than it holds is cut, whatever reads it.
    EXPECT_FALSE(LoadTileSheetFile(WriteBytes(dir, "wide.bmp", patched(18, 100)), sheet, &error));
    EXPECT_EQ(error, "牌の画像は 36 × 2142 の画像でなければなりません (画像ファイルが途中で切れています)");
}

TEST(PictureFile, BmpHeadersOfAnyMeasuresAreJudgedWhole) {
    const auto bmp = [](std::uint32_t w, std::uint32_t h, int bits, std::uint32_t offset, std::size_t size) {
        // At least 54 bytes, so the header writes stay in range; the resize then cuts the buffer
        // to the wanted size.
        std::vector<unsigned char> b(std::max<std::size_t>(size, 54), 0);
        b[0] = 'B';
        b[1] = 'M';
        Put32(b, 10, offset);
        Put32(b, 14, 40);
        Put32(b, 18, w);
        Put32(b, 22, h);
        b[28] = static_cast<unsigned char>(bits);
        b.resize(size);
        return std::string(b.begin(), b.end());
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool whole;
    };
    // At 24 bits, 4 × 3 is 12 bytes a row, already a multiple of 4, so 36 pixel bytes make the
    // file whole and 35 do not. Bytes that are not a BMP at all are not judged cut.
    const Case cases[] = {
        {"4 x 3, 24 bits, rows padded to 12 bytes", bmp(4, 3, 24, 54, 54 + 36), true},
        {"one byte short", bmp(4, 3, 24, 54, 54 + 35), false},
        {"top-down", bmp(4, std::uint32_t(-3), 24, 54, 54 + 36), true},
        {"pixels start past the end", bmp(1, 1, 8, 5000, 100), false},
        // Found by the fuzzer: the measures' product overflowed.
        {"2^31 - 1 square", bmp(0x7FFFFFFF, 0x7FFFFFFF, 32, 54, 60), false},
        {"most negative height", bmp(0x7FFFFFFF, 0x80000000, 32, 54, 60), false},
        {"no width", bmp(0, 5, 24, 54, 100), false},
        {"not a BMP", "PNG and so on", true},
    };
    for (const Case& c : cases) EXPECT_EQ(BmpIsWhole(c.bytes), c.whole) << c.name;
}

TEST(TileSheet, OtherPicturesOfTheDesignedMeasuresAreConverted) {
    TempDir dir;
    // Stands in for the platform's reader: "PIC" w h, then 0x00RRGGBB pixels.
    const PictureDecoder decode = [](const std::string& bytes, Picture& out) {
        if (bytes.size() < 11 || bytes.compare(0, 3, "PIC") != 0) return false;
        std::uint32_t w = 0, h = 0;
        std::memcpy(&w, bytes.data() + 3, 4);
        std::memcpy(&h, bytes.data() + 7, 4);
        // The size must match exactly, so measures that disagree with the data refuse the file.
        if (bytes.size() != 11 + std::size_t(w) * h * 4) return false;
        Picture p{int(w), int(h)};
        std::memcpy(p.pixels.data(), bytes.data() + 11, p.pixels.size() * 4);
        out = std::move(p);
        return true;
    };
    const auto picture = [](int w, int h) {
        std::string b = "PIC";
        b.append(reinterpret_cast<const char*>(&w), 4);
        b.append(reinterpret_cast<const char*>(&h), 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // PictureColour gives 0xBBGGRR, while this format holds 0x00RRGGBB, as the
                // decoder's comment says.
                const std::uint32_t px = SwapRB(PictureColour(y % SheetPictureRows, x % 36));
                b.append(reinterpret_cast<const char*>(&px), 4);
            }
        return std::vector<unsigned char>(b.begin(), b.end());
    };
    TileSheet sheet;
    std::string error;
    ASSERT_TRUE(LoadTileSheetFile(WriteBytes(dir, "sheet.pic", picture(36, 2142)), sheet, &error, decode)) << error;
    EXPECT_TRUE(SheetIs(sheet, [](int f, int i, int c) { return PictureColour(51 * f + 1 + i, c); }));

    FillSyntheticSheet(sheet);
    // Each wrong measure is refused with a message naming the picture's own width and height, and
    // the sheet keeps its synthetic faces throughout.
    for (auto [w, h] : {std::pair{100, 100}, {35, 2142}, {36, 2143}}) {
        EXPECT_FALSE(LoadTileSheetFile(WriteBytes(dir, "other.pic", picture(w, h)), sheet, &error, decode)) << w << "x" << h;
        EXPECT_EQ(error, "牌の画像は 36 × 2142 の画像でなければなりません (この画像は " + std::to_string(w) + " × " +
                             std::to_string(h) + ")");
    }
    EXPECT_TRUE(SheetIs(sheet, [](int f, int i, int c) { return FaceColour(f, i, c); }));
}

TEST(TileSheet, UnopenableFileLeavesTheFacesAsTheyWere) {
    TempDir dir;
    TileSheet sheet;
    FillSyntheticSheet(sheet);
    std::string error;
    EXPECT_FALSE(LoadTileSheetFile(dir / "missing.bmp", sheet, &error));
    EXPECT_EQ(error, "ファイル " + (dir / "missing.bmp") + " がありません");
    EXPECT_FALSE(LoadTileSheetFile(dir.Path(), sheet, &error)); // a directory
    EXPECT_EQ(error, "ファイル " + dir.Path() + " が開けません");
    ASSERT_EQ(::mkfifo((dir / "fifo.bmp").c_str(), 0644), 0);
    // Opening a FIFO that has no writer can block, so the load must return at once instead.
    EXPECT_FALSE(LoadTileSheetFile(dir / "fifo.bmp", sheet)); // returns at once
    EXPECT_TRUE(SheetIs(sheet, [](int f, int i, int c) { return FaceColour(f, i, c); }));

    // Through the renderer: a fresh sheet is black and stays so.
    Board b;
    RecordingPainter p;
    RecordingSink s;
    Renderer fresh(b, p, s);
    EXPECT_FALSE(fresh.LoadTileSheet(dir / "missing.bmp"));
    // A Renderer's sheet starts all zero, and a failed load leaves it that way.
    EXPECT_EQ(fresh.Sheet().At(7, 7, 7), 0u);
    EXPECT_TRUE(fresh.LoadTileSheet(WriteBytes(dir, "Pai.bmp", SheetFile(0))));
    // Picture row 51 × 7 + 1 + 7 carries FaceColour(7, 7, 7) in column 7.
    EXPECT_EQ(fresh.Sheet().At(7, 7, 7), FaceColour(7, 7, 7));
}

TEST(TilePreview, FaceZeroWithoutItsLastColumn) {
    TempDir dir;
    Picture preview;
    ASSERT_TRUE(Renderer::LoadTilePreview(WriteBytes(dir, "Pai.bmp", SheetFile(0x42)), preview));
    ASSERT_EQ(preview.width, 35);
    ASSERT_EQ(preview.height, 50);
    for (int i = 0; i < 50; ++i)
        for (int c = 0; c < 35; ++c) ASSERT_EQ(preview.At(c, i), SwapRB(PictureColour(1 + i, c))) << c << "," << i;

    // A cut file gives no preview at all.
    auto file = SheetFile(0x42);
    // 225882 is 54 + 2091 × 108, so with three more rows the file holds 2094 of 2142 rows. Rows
    // are stored bottom-up, so the missing 48 are picture rows 0..47, most of face 0.
    file.resize(225882 + 108 * 3);
    const Picture good = preview;
    std::string error;
    EXPECT_FALSE(Renderer::LoadTilePreview(WriteBytes(dir, "short.bmp", file), preview, &error));
    EXPECT_EQ(preview, good);
    EXPECT_NE(error.find("途中で切れています"), std::string::npos);

    const Picture before = preview;
    EXPECT_FALSE(Renderer::LoadTilePreview(dir / "missing.bmp", preview));
    EXPECT_EQ(preview, before);
}

TEST(LargerSheet, ReadWhenWholeAndLaidOutForItsScale) {
    TempDir dir;
    // Scale 2 means 72 × 4284 pixels; row 99 and column 71 are a face's last at this scale.
    TileSheet sheet(2);
    ASSERT_TRUE(LoadTileSheetFile(WriteBytes(dir, "Pai@2x.bmp", SheetFile(0, 2)), sheet));
    for (int f : {0, 17, 41})
        for (auto [i, c] : {std::pair{0, 0}, {99, 71}, {50, 35}})
            EXPECT_EQ(sheet.At(f, i, c), FaceColour(f, i, c)) << f << " " << i << "," << c;

    auto shortFile = SheetFile(0, 2);
    shortFile.pop_back();
    auto wrongWidth = SheetFile(0, 2);
    Put32(wrongWidth, 18, 36);
    const std::pair<const char*, std::vector<unsigned char>> refused[] = {
        {"one byte short", shortFile},
        {"header says 36 wide", wrongWidth},
        {"a sheet for scale 1", SheetFile(0, 1)},
        {"a sheet for scale 3", SheetFile(0, 3)},
    };
    TileSheet kept(2);
    FillSyntheticSheet(kept);
    // One distinct pixel, which every refused load must leave in place.
    kept.At(3, 3, 3) = 0xABCDEF;
    for (const auto& [what, bytes] : refused) {
        std::string error;
        EXPECT_FALSE(LoadTileSheetFile(WriteBytes(dir, "bad.bmp", bytes), kept, &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_EQ(kept.At(3, 3, 3), 0xABCDEFu) << what;
    }
    std::string error;
    EXPECT_FALSE(LoadTileSheetFile(WriteBytes(dir, "wrong.bmp", SheetFile(0, 1)), kept, &error));
    // The required measures scale with the sheet: 36 × 2 and 2142 × 2.
    EXPECT_EQ(error, "牌の画像は 72 × 4284 の画像でなければなりません (画像ファイルとして読めません)");
}

TEST(LargerSheet, EnlargingKeepsEachFaceToItself) {
    // Faces of one flat colour each, with a loud never-drawn 36th column:
    // enlarged, every face stays flat, so nothing bled in from its neighbours.
    TileSheet base;
    for (int f = 0; f < FaceCount; ++f)
        for (int i = 0; i < SheetFaceRows; ++i)
            for (int c = 0; c < SheetColumns; ++c) base.At(f, i, c) = c == 35 ? 0xFF00FF : std::uint32_t(f * 5) << 8;
    for (int k = 2; k <= MaxScale; ++k) {
        TileSheet big(k);
        EnlargeSheet(base, big);
        for (int f = 0; f < FaceCount; ++f)
            for (int i = 0; i < big.FaceRows(); ++i)
                for (int c = 0; c < big.Columns(); ++c)
                    ASSERT_EQ(big.At(f, i, c), std::uint32_t(f * 5) << 8) << k << ": " << f << " " << i << "," << c;
        EXPECT_TRUE(SheetStandsFor(big, base));
    }
}

// The sheets we ship for larger frames must be taken by the game: reduced,
// every face lies close to its scale-1 face. Another sheet's faces do not.
TEST(LargerSheet, ShippedSheetsStandForTheOneAtScale1) {
    const std::string assets = std::string(KOBANU_SOURCE_DIR) + "/assets/";
    TileSheet base;
    ASSERT_TRUE(LoadTileSheetFile(assets + "Pai.bmp", base));
    TileSheet synthetic;
    FillSyntheticSheet(synthetic);
    for (int k : {2, 3}) {
        TileSheet big(k);
        ASSERT_TRUE(LoadTileSheetFile(assets + ScaledFileName("Pai.bmp", k), big)) << k;
        EXPECT_TRUE(SheetStandsFor(big, base)) << k;
        // The same sheet must not stand for synthetic faces, so SheetStandsFor really tells sheets
        // apart.
        EXPECT_FALSE(SheetStandsFor(big, synthetic)) << k;
        double worst = 0;
        Picture large, small, reduced;
        for (int f = 0; f < FaceCount; ++f) {
            FacePicture(big, f, large);
            FacePicture(base, f, small);
            ReduceByBoxes(large, k, reduced);
            // Each large face is reduced by k × k boxes and compared with its scale-1 face; the
            // worst mean difference is recorded, not asserted.
            worst = std::max(worst, MeanDifference(reduced, small));
        }
        RecordProperty("worst_face_difference_" + std::to_string(k) + "x", std::to_string(worst));
    }
}

TEST(LargerSheet, RendererTakesTheLargestSheetThatStandsForItsOwn) {
    TempDir dir;
    const std::string assets = std::string(KOBANU_SOURCE_DIR) + "/assets/";
    const auto copy = [&](const std::string& from, const std::string& to) {
        fs::copy_file(assets + from, dir / to, fs::copy_options::overwrite_existing);
    };
    // Only these two files are copied, so no 3x file sits beside this Pai.bmp.
    copy("Pai.bmp", "Pai.bmp");
    copy("Pai@2x.bmp", "Pai@2x.bmp");
    TileSheet shipped2(2), shipped1;
    ASSERT_TRUE(LoadTileSheetFile(assets + "Pai@2x.bmp", shipped2));
    ASSERT_TRUE(LoadTileSheetFile(assets + "Pai.bmp", shipped1));

    Board b;
    RecordingPainter p;
    RecordingSink s;
    Renderer r(b, p, s);
    ASSERT_TRUE(r.LoadTileSheet(dir / "Pai.bmp"));
    r.SetScale(2);
    EXPECT_TRUE(r.Sheet() == shipped2);
    // No sheet drawn for 3: the scale-1 sheet enlarged.
    r.SetScale(3);
    TileSheet want3(3);
    EnlargeSheet(shipped1, want3);
    EXPECT_TRUE(r.Sheet() == want3);
    // At 4 the 2x sheet enlarged twice.
    r.SetScale(4);
    TileSheet want4(4);
    EnlargeSheet(shipped2, want4);
    EXPECT_TRUE(r.Sheet() == want4);

    // A player's own sheet under the default name, beside the default 2x
    // sheet: the 2x sheet shows other faces, so the player's is enlarged.
    WriteBytes(dir, "Pai.bmp", SheetFile(0));
    // The renderer is still at scale 4, so reloading yields the new sheet at that scale at once.
    ASSERT_TRUE(r.LoadTileSheet(dir / "Pai.bmp"));
    TileSheet own(4);
    TileSheet own1;
    ASSERT_TRUE(LoadTileSheetFile(dir / "Pai.bmp", own1));
    EnlargeSheet(own1, own);
    EXPECT_TRUE(r.Sheet() == own);
    r.SetScale(1);
    // Back at scale 1, the player's sheet is used exactly as loaded.
    EXPECT_TRUE(r.Sheet() == own1);
}
