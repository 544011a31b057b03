// Files from outside and the atomic replace: only regular files are read,
// whole reads have a limit, a replace follows links, keeps within NAME_MAX
// and leaves nothing behind but what a dead process left, which the start
// removes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "files/app_lock.h"
#include "files/regular_file.h"
#include "support/temp_dir.h"
#include "settings/settings_file.h"

using namespace kobanu;
using kobanu::testing::Exists;
using kobanu::testing::ReadFile;
using kobanu::testing::TempDir;
using kobanu::testing::WriteFile;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A process id that runs no process: a child that has ended and been reaped.
long DeadPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return long(child);
}

} // namespace

TEST(RegularFileRead, OnlyRegularFilesWithinTheLimit) {
    TempDir dir;
    WriteFile(dir / "plain", "0123456789");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "plain", dir / "link");
    fs::create_symlink(dir / "loop", dir / "loop");
    struct Case {
        std::string path;
        FileRead whole; // with a limit of 10 bytes
        FileRead tight; // with a limit of 9
    };
    const Case cases[] = {
        {dir / "plain", FileRead::Ok, FileRead::TooLarge},
        {dir / "link", FileRead::Ok, FileRead::TooLarge}, // a link to a file is that file
        {dir / "fifo", FileRead::CannotOpen, FileRead::CannotOpen}, // and returns at once
        {dir / "folder", FileRead::CannotOpen, FileRead::CannotOpen},
        {"/dev/zero", FileRead::CannotOpen, FileRead::CannotOpen}, // endless
        {dir / "loop", FileRead::CannotOpen, FileRead::CannotOpen},
        {dir / "missing", FileRead::Missing, FileRead::Missing},
        {dir / "plain/below", FileRead::Missing, FileRead::Missing},
        {dir / std::string(300, 'n'), FileRead::CannotOpen, FileRead::CannotOpen},
    };
    for (const Case& c : cases) {
        std::string out = "untouched";
        EXPECT_EQ(ReadRegularFile(c.path, 10, out), c.whole) << c.path;
        if (c.whole == FileRead::Ok) EXPECT_EQ(out, "0123456789");
        else EXPECT_EQ(out, "untouched") << c.path;
        out = "untouched";
        EXPECT_EQ(ReadRegularFile(c.path, 9, out), c.tight) << c.path;
        EXPECT_EQ(out, "untouched") << c.path;
        EXPECT_EQ(ReadRegularFilePrefix(c.path, 4, out), c.whole == FileRead::Ok ? FileRead::Ok : c.whole) << c.path;
        if (c.whole == FileRead::Ok) EXPECT_EQ(out, "0123");
    }
    // A descriptor that is handed out reads blocking again.
    const int fd = OpenRegularFile(dir / "plain");
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    ::close(fd);

    EXPECT_EQ(FileReadMessage(FileRead::TooLarge, "/x/vt95.ini", IniFileLimit),
              "ファイル /x/vt95.ini は大きすぎます (上限 16 MB)");
    EXPECT_EQ(FileReadMessage(FileRead::CannotOpen, "/x/p", 1), "ファイル /x/p が開けません");
}

TEST(SettingsRead, AnyRunOfCrAndLfEndsOneLine) {
    TempDir dir;
    SettingsFile s(dir / "vt95.ini");
    // CR CR LF after Left; a lone CR after Top; blank lines of every kind.
    const std::string text = "[Desktop]\r\r\nLeft=500\r\r\nTop=7\rWidth=640\n\r\n\n[Game]\r\nGameNo=12";
    WriteFile(s.Path(), text);
    EXPECT_EQ(s.ReadInteger("Desktop", "Left", -1), 500);
    EXPECT_EQ(s.ReadInteger("Desktop", "Top", -1), 7);
    EXPECT_EQ(s.ReadInteger("Desktop", "Width", -1), 640);
    EXPECT_EQ(s.ReadInteger("Game", "GameNo", -1), 12);

    // A write of another key changes no value and no other byte; a new key
    // goes after its section's last line, before the blank lines.
    s.WriteInteger("Game", "GameNo", 13);
    EXPECT_EQ(ReadFile(s.Path()), "[Desktop]\r\r\nLeft=500\r\r\nTop=7\rWidth=640\n\r\n\n[Game]\r\nGameNo=13\r\n");
    s.WriteInteger("Desktop", "Height", 480);
    EXPECT_EQ(ReadFile(s.Path()),
              "[Desktop]\r\r\nLeft=500\r\r\nTop=7\rWidth=640\r\nHeight=480\n\r\n\n[Game]\r\nGameNo=13\r\n");
    EXPECT_EQ(s.ReadInteger("Desktop", "Left", -1), 500);
    EXPECT_EQ(s.ReadInteger("Desktop", "Height", -1), 480);
}

TEST(SettingsRead, ParsedOncePerChangeOnDisk) {
    TempDir dir;
    // Trusting the file's times at once: the test makes its changes visible.
    SettingsFile s(dir / "vt95.ini", 0);
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    WriteFile(s.Path(), text);
    for (int i = 0; i < 10000; i += 997) EXPECT_EQ(s.ReadInteger("s" + std::to_string(i), "K", -1), i);
    EXPECT_EQ(s.Parses(), 1);

    // A change on disk is seen: here one that keeps the size and the
    // modification time, so only the change time shows it.
    struct stat st {};
    ::stat(s.Path().c_str(), &st);
    std::string changed = text;
    changed.replace(changed.find("k=5\n"), 4, "k=6\n");
    timespec ctimeBefore = st.st_ctim;
    do {
        WriteFile(s.Path(), changed);
        const timespec keep[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, s.Path().c_str(), keep, 0);
        ::stat(s.Path().c_str(), &st);
    } while (st.st_ctim.tv_sec == ctimeBefore.tv_sec && st.st_ctim.tv_nsec == ctimeBefore.tv_nsec);
    EXPECT_EQ(s.ReadInteger("S5", "k", -1), 6);
    EXPECT_EQ(s.ReadInteger("S6", "k", -1), 6);
    EXPECT_EQ(s.Parses(), 2);

    // Our own write is read back from the file, once.
    s.WriteInteger("S7", "k", 70);
    EXPECT_EQ(s.ReadInteger("S7", "k", -1), 70);
    EXPECT_EQ(s.ReadInteger("S8", "k", -1), 8);
    EXPECT_EQ(s.Parses(), 3);
}

TEST(SettingsRead, AFileChangedMomentsAgoIsReadAgain) {
    TempDir dir;
    SettingsFile s(dir / "vt95.ini");
    // Same size, same inode, most likely the same tick of the clock.
    for (int v = 1; v <= 9; ++v) {
        WriteFile(s.Path(), "[Game]\nGameNo=" + std::to_string(v) + "\n");
        EXPECT_EQ(s.ReadInteger("Game", "GameNo", -1), v);
    }
}

TEST(SettingsRead, AFileThatCannotBeReadIsDefaultsAndIsNeverOverwritten) {
    TempDir dir;
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
        {"folder", [](const std::string& p) { fs::create_directory(p); }},
        {"too large", [](const std::string& p) {
             WriteFile(p, "[Game]\nGameNo=3\n");
             fs::resize_file(p, IniFileLimit + 1);
         }},
    };
    for (const Case& c : cases) {
        const std::string path = dir / (std::string(c.name) + ".ini");
        c.make(path);
        SettingsFile s(path);
        EXPECT_EQ(s.ReadInteger("Game", "GameNo", -1), -1) << c.name;
        EXPECT_NE(s.ReadProblem().find(path), std::string::npos) << c.name;
        try {
            s.WriteInteger("Game", "GameNo", 4);
            ADD_FAILURE() << c.name << " was written";
        } catch (const SettingsWriteError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("設定ファイル " + path + " に書き込めません", 0), 0u) << e.what();
        }
    }
    EXPECT_EQ(fs::file_size(dir / "too large.ini"), IniFileLimit + 1);
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.ini"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.ini"));
}

TEST(AtomicReplace, FollowsSymbolicLinksAndKeepsThem) {
    TempDir dir;
    fs::create_directory(dir / "real");
    WriteFile(dir / "real/vt95.ini", "[Mode]\nRndOn=0\n");
    fs::create_symlink("real/vt95.ini", dir / "hop");          // relative
    fs::create_symlink(dir / "hop", dir / "vt95.ini");          // absolute, to a link
    SettingsFile s(dir / "vt95.ini");
    s.WriteBool("Mode", "RndOn", true);
    EXPECT_TRUE(fs::is_symlink(dir / "vt95.ini"));
    EXPECT_TRUE(fs::is_symlink(dir / "hop"));
    EXPECT_EQ(ReadFile(dir / "real/vt95.ini"), "[Mode]\nRndOn=1\n");
    EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"vt95.ini"});

    // A link to a file that is not there yet: the file is made there.
    fs::create_symlink("real/level.bin", dir / "level.bin");
    ASSERT_TRUE(ReplaceFileAtomically(dir / "level.bin", "abc", 3));
    EXPECT_TRUE(fs::is_symlink(dir / "level.bin"));
    EXPECT_EQ(ReadFile(dir / "real/level.bin"), "abc");

    // A loop is an error, and changes nothing.
    fs::create_symlink("b", dir / "a");
    fs::create_symlink("a", dir / "b");
    int error = 0;
    EXPECT_FALSE(ReplaceFileAtomically(dir / "a", "x", 1, &error));
    EXPECT_EQ(error, ELOOP);
    EXPECT_TRUE(fs::is_symlink(dir / "a"));
}

TEST(AtomicReplace, NamesUpToNameMaxCanBeSaved) {
    TempDir dir;
    for (std::size_t length : {1u, 200u, 221u, 222u, 251u, 254u, 255u}) {
        const std::string name(length, 'r');
        ASSERT_TRUE(ReplaceFileAtomically(dir / name, "old", 3)) << length;
        ASSERT_TRUE(ReplaceFileAtomically(dir / name, "new", 3)) << length;
        EXPECT_EQ(ReadFile(dir / name), "new");
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{name});
        fs::remove(dir / name);

        long pid = 0;
        const std::string tmp = TemporaryFileName(name, 4194304, 4294967295u);
        EXPECT_LE(tmp.size(), std::size_t(NAME_MAX));
        EXPECT_TRUE(IsTemporaryFileName(tmp, pid));
        EXPECT_EQ(pid, 4194304);
    }
    int error = 0;
    EXPECT_FALSE(ReplaceFileAtomically(dir / std::string(256, 'r'), "x", 1, &error));
    EXPECT_EQ(error, ENAMETOOLONG);
}

TEST(AtomicReplace, StaleTemporaryFilesOfOurNamingAreRemoved) {
    TempDir dir;
    const long dead = DeadPid();
    const long alive = long(::getpid());
    const std::string deadTmp = TemporaryFileName("vt95.ini", dead, 3);
    const std::string liveTmp = TemporaryFileName("level.bin", alive, 0);
    const std::string oldDead = "vt95.ini.tmp" + std::to_string(dead) + "-0";
    const std::vector<std::string> kept = {
        liveTmp,                                                // a save in progress
        "vt95.ini",                                             // the files themselves
        "notes.kobanu-tmp-" + std::to_string(dead) + "-1",      // no leading dot
        "." + std::string("x.kobanu-tmp-") + "12a-1",           // not a number
        "game.rcd.tmp" + std::to_string(dead) + "-0",           // not a name we ever used
        "vt95.ini.tmp0-0",                                      // no process 0
    };
    for (const auto& n : kept) WriteFile(dir / n, "keep");
    WriteFile(dir / deadTmp, "half");
    WriteFile(dir / oldDead, "half");
    fs::create_directory(dir / TemporaryFileName("x", dead, 9)); // not a file: stays
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir.Path()), 2);
    EXPECT_FALSE(Exists(dir / deadTmp));
    EXPECT_FALSE(Exists(dir / oldDead));
    for (const auto& n : kept) EXPECT_EQ(ReadFile(dir / n), "keep") << n;
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir / "missing"), 0);
}

TEST(AtomicReplace, AWriteThatFailsHalfWayKeepsTheOldFile) {
    // A file size limit makes the write stop part way, as a full disk does.
    TempDir dir;
    WriteFile(dir / "vt95.ini", "[Game]\nGameNo=3\n");
    SettingsFile s(dir / "vt95.ini");
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 20;
    ::setrlimit(RLIMIT_FSIZE, &small);
    bool threw = false;
    try {
        s.WriteString("Mode", "RecDir", std::string(100, 'd'));
    } catch (const SettingsWriteError&) {
        threw = true;
    }
    int error = 0;
    const bool replaced = ReplaceFileAtomically(dir / "level.bin", std::string(100, 'x').data(), 100, &error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(ReadFile(dir / "vt95.ini"), "[Game]\nGameNo=3\n");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"vt95.ini"});
}

TEST(AppDirLockTest, OneHolderAtATimeAndNoneAfterItsEnd) {
    TempDir dir;
    std::string error;
    AppDirLock first, second;
    EXPECT_EQ(first.TryLock(dir.Path(), error), AppDirLock::Result::Locked);
    EXPECT_EQ(second.TryLock(dir.Path(), error), AppDirLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_EQ(second.TryLock(dir.Path(), error), AppDirLock::Result::Locked);
    second.Release();

    // A process killed while it holds the lock leaves none behind.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        AppDirLock held;
        std::string e;
        const char c = held.TryLock(dir.Path(), e) == AppDirLock::Result::Locked ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(first.TryLock(dir.Path(), error), AppDirLock::Result::HeldElsewhere);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(first.TryLock(dir.Path(), error), AppDirLock::Result::Locked);
    ::close(ready[0]);
    ::close(ready[1]);

    EXPECT_EQ(second.TryLock(dir / "missing", error), AppDirLock::Result::Failed);
    EXPECT_EQ(error, "フォルダ " + dir / "missing" + " をロックできません (No such file or directory)");
}

// The lock is the folder's, however it is named, and a game holds its
// settings folder and its application directory together: a second game
// that shares either of them is refused, told which, and holds nothing.
TEST(AppDirLockTest, OneFolderUnderAnyNameAndEveryFolderOfAGame) {
    TempDir top;
    fs::create_directories(top / "config");
    fs::create_directories(top / "data1");
    fs::create_directories(top / "data2");
    fs::create_symlink(top.Path(), top / "link");
    std::string error;
    AppDirLock first;
    ASSERT_EQ(first.TryLockAll({top / "config", top / "data1"}, error), AppDirLock::Result::Locked);

    const std::string names[] = {top / "link/data1", top / "/data1", top / "data2/../data1", top / "data1/"};
    for (const std::string& name : names) {
        AppDirLock other;
        EXPECT_EQ(other.TryLock(name, error), AppDirLock::Result::HeldElsewhere) << name;
        EXPECT_FALSE(other.Held()) << name;
    }
    // A shared settings folder: refused on it, and the data folder it got
    // first is let go again, so that the holder of that one is not kept out.
    AppDirLock second;
    std::size_t held = 99;
    EXPECT_EQ(second.TryLockAll({top / "data2", top / "link/config"}, error, &held), AppDirLock::Result::HeldElsewhere);
    EXPECT_EQ(held, 1u);
    EXPECT_FALSE(second.Held());
    AppDirLock third;
    EXPECT_EQ(third.TryLock(top / "data2", error), AppDirLock::Result::Locked);
    third.Release();

    // One folder named twice by one game is one lock of its own, not a
    // folder held by someone else.
    first.Release();
    EXPECT_EQ(second.TryLockAll({top / "data1", top / "link/data1"}, error), AppDirLock::Result::Locked);
    EXPECT_TRUE(second.Held());
    AppDirLock fourth;
    EXPECT_EQ(fourth.TryLock(top / "data1", error), AppDirLock::Result::HeldElsewhere);
}

// A folder that cannot be written is locked all the same, and nothing is
// made in it. Root writes whatever the permissions say: there the folder is
// mounted read-only over itself, in a mount namespace of this process alone.
TEST(AppDirLockTest, AFolderThatCannotBeWrittenIsLockedAllTheSame) {
    TempDir dir;
    const std::string folder = dir / "ro";
    fs::create_directories(folder);
    bool mounted = false;
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
            GTEST_SKIP() << "running as root without the right to mount: no folder can be made read-only here";
        mounted = true;
        if (::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            ::umount2(folder.c_str(), MNT_DETACH);
            GTEST_SKIP() << "running as root and the bind mount cannot be made read-only";
        }
    } else {
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    }
    // The folder really refuses a new file.
    const int probe = ::open((folder + "/probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    EXPECT_LT(probe, 0);
    if (probe >= 0) ::close(probe);

    std::string error;
    AppDirLock first, second;
    EXPECT_EQ(first.TryLock(folder, error), AppDirLock::Result::Locked) << error;
    EXPECT_EQ(second.TryLock(folder, error), AppDirLock::Result::HeldElsewhere);
    EXPECT_EQ(Names(folder), std::vector<std::string>{});
    first.Release();
    if (mounted) ::umount2(folder.c_str(), MNT_DETACH);
    ::chmod(folder.c_str(), 0755);
}
