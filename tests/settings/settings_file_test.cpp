/*
 * Tests for an INI-style settings file with ReadInteger, ReadBool and ReadString lookups and
 * matching writes. Each read opens the file again and falls back to the given default when the
 * value is missing or unusable. Section and key names match without regard to case, and only the
 * first matching section and line count. Each write edits one key, keeps every other line, and
 * puts a new file in place of the old one. A failed write throws SettingsWriteError and leaves the
 * old file as it was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "support/temp_dir.h"
#include "settings/settings_file.h"

using namespace kobanu;
using kobanu::testing::ReadFile;
using kobanu::testing::TempDir;
using kobanu::testing::WriteFile;

TEST(ParseIniInteger, Cases) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Hex is read as 32 bits and then taken as signed, so "0xFFFFFFFF" gives -1 and "0x100000000"
    // fails. Decimal must fit the int32 range. "007" gives 7, so a leading zero does not mean
    // octal.
    const Case cases[] = {
        {"1000", 1000},          {"-5", -5},
        {"+7", 7},               {"0x3E8", 1000},
        {"0X3e8", 1000},         {"0xFFFFFFFF", -1},
        {"0x80000000", INT32_MIN}, {"-0x10", -16},
        {"0x100000000", {}},     {"2147483647", INT32_MAX},
        {"2147483648", {}},      {"-2147483648", INT32_MIN},
        {"-2147483649", {}},     {"99999999999999999999", {}},
        {"", {}},                {"yes", {}},
        {"12a", {}},             {"0x", {}},
        {"-", {}},               {"0xG1", {}},
        {"1 2", {}},             {"007", 7},
    };
    for (const auto& c : cases) {
        // The sentinel shows that a failed parse leaves the output untouched.
        std::int32_t out = 12345;
        bool ok = ParseIniInteger(c.text, out);
        EXPECT_EQ(ok, c.value.has_value()) << c.text;
        if (c.value) EXPECT_EQ(out, *c.value) << c.text;
        else EXPECT_EQ(out, 12345) << c.text;
    }
}

TEST(SettingsRead, MissingFileSectionOrKeyGivesDefaults) {
    TempDir dir;
    SettingsFile s(dir / "vt95.ini");
    EXPECT_EQ(s.ReadInteger("Desktop", "Width", 622), 622);
    EXPECT_TRUE(s.ReadBool("Mode", "RndOn", true));
    EXPECT_EQ(s.ReadString("Mode", "PaiImage", "Pai.bmp"), "Pai.bmp");

    WriteFile(s.Path(), "[Desktop]\nLeft=0\n");
    EXPECT_EQ(s.ReadInteger("Desktop", "Left", -1), 0);
    EXPECT_EQ(s.ReadInteger("Desktop", "Top", -1), -1);
    EXPECT_EQ(s.ReadInteger("Game", "GameNo", -1), -1);
}

TEST(SettingsRead, ValuesFollowThePlatformRules) {
    TempDir dir;
    SettingsFile s(dir / "vt95.ini");
    // The key above the first header, the repeated ByLevel key and the second "[mode]" header each
    // test a lookup rule.
    WriteFile(s.Path(),
              "stray=1\r\n"
              "[Mode]\r\n"
              "RndOn=yes\r\n"
              "HelpReset=2\r\n"
              "Interval=0x3E8\r\n"
              "  PaiImage =  my tiles.bmp \t\r\n"
              "EndImage=\r\n"
              "ByLevel=0\r\n"
              "ByLevel=1\r\n"
              "[mode]\r\n"
              "RecDir=/second/section/is/not/read\r\n"
              "[GAME]\r\n"
              "gameno=500\r\n");
    // "yes" is not a number, so both defaults come back unchanged; checking both proves the
    // default is returned rather than a parsed value.
    EXPECT_FALSE(s.ReadBool("Mode", "RndOn", false)); // not a number: the default
    EXPECT_TRUE(s.ReadBool("Mode", "RndOn", true));
    EXPECT_TRUE(s.ReadBool("Mode", "HelpReset", false)); // any nonzero value
    EXPECT_EQ(s.ReadInteger("Mode", "Interval", 1), 1000);
    // Spaces and tabs around the key and the value are trimmed; the space inside the value stays.
    EXPECT_EQ(s.ReadString("Mode", "PaiImage", "x"), "my tiles.bmp");
    EXPECT_EQ(s.ReadString("Mode", "EndImage", "End.bmp"), ""); // present but empty
    // An empty value is a valid string but not a valid integer.
    EXPECT_EQ(s.ReadInteger("Mode", "EndImage", 7), 7);
    EXPECT_FALSE(s.ReadBool("Mode", "ByLevel", true)); // the first of two lines
    EXPECT_EQ(s.ReadString("Mode", "RecDir", "C:\\"), "C:\\");
    EXPECT_EQ(s.ReadInteger("game", "GAMENO", -1), 500);
    // A key above the first header is unreachable, even with an empty section name.
    EXPECT_EQ(s.ReadInteger("", "stray", -1), -1);
}

TEST(SettingsRead, LongStringsAreCut) {
    TempDir dir;
    SettingsFile s(dir / "vt95.ini");
    WriteFile(s.Path(), "[Mode]\nRecDir=" + std::string(3000, 'a') + "\n");
    // A value of 3000 characters comes back cut to 2047.
    EXPECT_EQ(s.ReadString("Mode", "RecDir", ""), std::string(2047, 'a'));
}

TEST(SettingsWrite, ChangesOneKeyAndKeepsTheRest) {
    TempDir dir;
    SettingsFile s(dir / "vt95.ini");
    WriteFile(s.Path(),
              "; kept\n"
              "[Desktop]\n"
              "Left=5\n"
              "Top=6\n"
              "\n"
              "[Mode]\n"
              "RndOn=0\n");
    s.WriteInteger("desktop", "LEFT", -12);
    s.WriteInteger("Desktop", "Width", 700);
    s.WriteBool("Mode", "RndOn", true);
    s.WriteString("Game", "GameNo", "42");
    // The key keeps its spelling "Left" from the file. Width goes after the last key of its
    // section, before the blank line. The missing Game section is added at the end.
    EXPECT_EQ(ReadFile(s.Path()),
              "; kept\n"
              "[Desktop]\n"
              "Left=-12\n"
              "Top=6\n"
              "Width=700\n"
              "\n"
              "[Mode]\n"
              "RndOn=1\n"
              "[Game]\n"
              "GameNo=42\n");
    EXPECT_EQ(s.ReadInteger("Desktop", "Left", 0), -12);
}

TEST(SettingsWrite, KeepsLineEndingsAndCutsLineBreaksFromValues) {
    TempDir dir;
    SettingsFile s(dir / "vt95.ini");
    WriteFile(s.Path(), "[Mode]\r\nRndOn=0");
    s.WriteString("Mode", "EndImage", "a.bmp\n[Game]\nGameNo=9");
    // The new line uses the file's CRLF ending, and the unterminated last line gets one first. The
    // value is cut at its first line break, so no "[Game]" header gets in.
    EXPECT_EQ(ReadFile(s.Path()), "[Mode]\r\nRndOn=0\r\nEndImage=a.bmp\r\n");
    EXPECT_EQ(s.ReadInteger("Game", "GameNo", -1), -1);
}

TEST(SettingsWrite, EveryReadSeesTheFileAsItIsNow) {
    TempDir dir;
    SettingsFile s(dir / "vt95.ini");
    s.WriteInteger("Game", "GameNo", 1);
    WriteFile(s.Path(), "[Game]\nGameNo=2\n");
    // The file is read again, so the outside edit made after the write is seen.
    EXPECT_EQ(s.ReadInteger("Game", "GameNo", -1), 2);
}

TEST(SettingsWrite, CreatesTheFolderAndLeavesNoTemporaryFile) {
    TempDir dir;
    SettingsFile s(dir / "a/b/vt95.ini");
    s.WriteString("Mode", "RecDir", "/home/x/");
    EXPECT_EQ(ReadFile(s.Path()), "[Mode]\nRecDir=/home/x/\n");
    int files = 0;
    // Only the settings file should remain, so no temporary file is left behind.
    for (auto& e : std::filesystem::directory_iterator(dir / "a/b")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(SettingsWrite, ReplacesTheFileAndKeepsItsPermissions) {
    TempDir dir;
    SettingsFile s(dir / "vt95.ini");
    WriteFile(s.Path(), "[Mode]\n");
    ::chmod(s.Path().c_str(), 0640);
    ino_t before = kobanu::testing::InodeOf(s.Path());
    s.WriteBool("Mode", "ByLevel", true);
    struct stat st {};
    ::stat(s.Path().c_str(), &st);
    // A new inode means a new file was written and renamed over the old one, yet mode 0640 carries
    // over.
    EXPECT_NE(st.st_ino, before); // a new file renamed over the old one
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(SettingsWrite, FailuresNameTheFileAndChangeNothing) {
    TempDir dir;
    SettingsFile readOnly(dir / "vt95.ini");
    WriteFile(readOnly.Path(), "[Mode]\nRndOn=0\n");
    ::chmod(readOnly.Path().c_str(), 0444);
    try {
        readOnly.WriteBool("Mode", "RndOn", true);
        FAIL() << "a read-only file was overwritten";
    } catch (const SettingsWriteError& e) {
        // The message holds the full path of the file.
        EXPECT_EQ(std::string(e.what()), "設定ファイル " + readOnly.Path() + " に書き込めません");
    }
    EXPECT_EQ(ReadFile(readOnly.Path()), "[Mode]\nRndOn=0\n");

    WriteFile(dir / "plain", "not a folder");
    SettingsFile noFolder(dir / "plain/vt95.ini");
    // The parent "folder" is a plain file, so it cannot be created.
    EXPECT_THROW(noFolder.WriteInteger("Game", "GameNo", 3), SettingsWriteError);

    std::filesystem::create_directory(dir / "folder.ini");
    SettingsFile notAFile(dir / "folder.ini");
    EXPECT_THROW(notAFile.WriteInteger("Game", "GameNo", 3), SettingsWriteError);
    // Reading a path that is a directory gives the default.
    EXPECT_EQ(notAFile.ReadInteger("Game", "GameNo", -1), -1);
}
