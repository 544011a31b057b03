#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render_fakes.h"

using namespace kobanu;
using namespace kobanu::test;
namespace fs = std::filesystem;

namespace {

constexpr int SheetPictureRows = 2142;

// The colour of picture row R (top first), column c of a synthetic sheet:
// separator rows get a colour no face pixel has.
std::uint32_t PictureColour(int R, int c) {
    if (R % 51 == 0) return 0xEEEEEE;
    return FaceColour(R / 51, R % 51 - 1, c); // 0xBBGGRR
}

// A 36 x 2142 bottom-up 24-bit sheet file with the given 54 header bytes.
std::vector<unsigned char> SheetFile(unsigned char headerByte) {
    std::vector<unsigned char> bytes(54, headerByte);
    for (int q = 0; q < SheetPictureRows; ++q) {
        const int R = SheetPictureRows - 1 - q;
        for (int c = 0; c < 36; ++c) {
            const std::uint32_t col = PictureColour(R, c);
            bytes.push_back((col >> 16) & 0xFF); // blue first
            bytes.push_back((col >> 8) & 0xFF);
            bytes.push_back(col & 0xFF);
        }
    }
    return bytes;
}

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("kobanu_sheet_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        const fs::path p = path / name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p.string();
    }
};

bool SheetIs(const TileSheet& s, std::uint32_t (*want)(int f, int i, int c)) {
    for (int f = 0; f < FaceCount; ++f)
        for (int i = 0; i < 50; ++i)
            for (int c = 0; c < 36; ++c)
                if (s.colour[f][i][c] != want(f, i, c)) {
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
    ASSERT_TRUE(LoadTileSheetFile(dir.Write("Pai.bmp", file), sheet));
    EXPECT_TRUE(SheetIs(sheet, [](int f, int i, int c) { return PictureColour(51 * f + 1 + i, c); }));
}

TEST(TileSheet, HeaderIsNeverExamined) {
    TempDir dir;
    auto garbage = SheetFile(0x00);
    for (int i = 0; i < 54; ++i) garbage[i] = static_cast<unsigned char>(i * 37 + 11);
    TileSheet a, b;
    ASSERT_TRUE(LoadTileSheetFile(dir.Write("a.bmp", SheetFile(0x42)), a));
    ASSERT_TRUE(LoadTileSheetFile(dir.Write("b.bmp", garbage), b));
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);

    // A longer header (a colour table, say) is still read from byte 54.
    auto shifted = SheetFile(0x42);
    shifted.insert(shifted.begin() + 54, {0xAA, 0xBB, 0xCC});
    TileSheet s;
    ASSERT_TRUE(LoadTileSheetFile(dir.Write("c.bmp", shifted), s));
    EXPECT_EQ(s.colour[41][49][0], 0xAABBCCu); // the first three bytes after the header
    EXPECT_EQ(s.colour[41][49][1], FaceColour(41, 49, 0));
}

TEST(TileSheet, ShortFileLoadsWhatItHoldsAndTheRestIsBlack) {
    TempDir dir;
    auto file = SheetFile(0x42);
    file.resize(54 + 2 * 5508 + 100); // faces 41 and 40, then 33 pixels and one byte of face 39's bottom row
    TileSheet sheet;
    for (auto& f : sheet.colour)
        for (auto& row : f)
            for (auto& p : row) p = 0x777777;
    ASSERT_TRUE(LoadTileSheetFile(dir.Write("short.bmp", file), sheet));
    EXPECT_TRUE(SheetIs(sheet, [](int f, int i, int c) -> std::uint32_t {
        if (f >= 40) return FaceColour(f, i, c);
        if (f == 39 && i == 49 && c < 33) return FaceColour(39, 49, c);
        if (f == 39 && i == 49 && c == 33) return FaceColour(39, 49, 33) & 0xFF0000; // only its blue byte
        return 0;
    }));

    // Only a header: every face black, and nothing read past the end.
    file.resize(20);
    ASSERT_TRUE(LoadTileSheetFile(dir.Write("tiny.bmp", file), sheet));
    EXPECT_TRUE(SheetIs(sheet, [](int, int, int) -> std::uint32_t { return 0; }));
}

TEST(TileSheet, UnopenableFileLeavesTheFacesAsTheyWere) {
    TempDir dir;
    TileSheet sheet;
    FillSyntheticSheet(sheet);
    EXPECT_FALSE(LoadTileSheetFile((dir.path / "missing.bmp").string(), sheet));
    EXPECT_FALSE(LoadTileSheetFile(dir.path.string(), sheet)); // a directory
    EXPECT_TRUE(SheetIs(sheet, [](int f, int i, int c) { return FaceColour(f, i, c); }));

    // Through the renderer: a fresh sheet is black and stays so.
    Board b;
    RecordingPainter p;
    RecordingSink s;
    Renderer fresh(b, p, s);
    EXPECT_FALSE(fresh.LoadTileSheet((dir.path / "missing.bmp").string()));
    EXPECT_EQ(fresh.Sheet().colour[7][7][7], 0u);
    EXPECT_TRUE(fresh.LoadTileSheet(dir.Write("Pai.bmp", SheetFile(0))));
    EXPECT_EQ(fresh.Sheet().colour[7][7][7], FaceColour(7, 7, 7));
}

TEST(TilePreview, FaceZeroWithoutItsLastColumn) {
    TempDir dir;
    Picture preview;
    ASSERT_TRUE(Renderer::LoadTilePreview(dir.Write("Pai.bmp", SheetFile(0x42)), preview));
    ASSERT_EQ(preview.width, 35);
    ASSERT_EQ(preview.height, 50);
    for (int i = 0; i < 50; ++i)
        for (int c = 0; c < 35; ++c) ASSERT_EQ(preview.At(c, i), SwapRB(PictureColour(1 + i, c))) << c << "," << i;

    // A file that ends before face 0: a black preview.
    auto file = SheetFile(0x42);
    file.resize(225882 + 108 * 3); // face 0's three bottom rows
    ASSERT_TRUE(Renderer::LoadTilePreview(dir.Write("short.bmp", file), preview));
    EXPECT_EQ(preview.At(3, 49), SwapRB(FaceColour(0, 49, 3)));
    EXPECT_EQ(preview.At(3, 47), SwapRB(FaceColour(0, 47, 3)));
    EXPECT_EQ(preview.At(3, 46), 0u);
    EXPECT_EQ(preview.At(0, 0), 0u);

    const Picture before = preview;
    EXPECT_FALSE(Renderer::LoadTilePreview((dir.path / "missing.bmp").string(), preview));
    EXPECT_EQ(preview, before);
}
