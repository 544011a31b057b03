// The hand-over between two starts: a second start's request reaches the
// listening game, which acts once and closes the line; nobody listening, a
// socket a crashed game left, or another user's access are refused.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>

#include <QTest>
#include <gtest/gtest.h>

#include "qt/instance_channel.h"

namespace kobanu::qttest {
namespace {

class SocketFolder {
public:
    SocketFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kobanu-socket-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
    }
    ~SocketFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

// Asks on another thread while this one runs the event loop the listener
// is served by.
bool AskWhileServing(const std::string& path, int timeoutMs = 1000) {
    auto answer = std::async(std::launch::async, [&] { return AskToComeForward(path, timeoutMs); });
    const bool answered = QTest::qWaitFor(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000);
    return answered && answer.get();
}

// A socket file nobody listens on, as a killed game leaves it.
void LeaveStaleSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::close(fd);
}

TEST(InstanceChannel, ASecondStartRaisesTheListeningGameOnceAndOnlyItsUserMayConnect) {
    SocketFolder folder;
    const std::string path = folder.dir + "/kobanu-test";
    InstanceListener listener;
    int raised = 0;
    ASSERT_TRUE(listener.Listen(path, [&] { ++raised; }));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & (S_IRWXG | S_IRWXO), 0u);

    EXPECT_TRUE(AskWhileServing(path));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(AskWhileServing(path));
    EXPECT_EQ(raised, 2);
}

TEST(InstanceChannel, OtherWordsAreNoRequest) {
    SocketFolder folder;
    const std::string path = folder.dir + "/kobanu-test";
    InstanceListener listener;
    int raised = 0;
    ASSERT_TRUE(listener.Listen(path, [&] { ++raised; }));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, path.c_str());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::send(fd, "hello\n", 6, MSG_NOSIGNAL), 6);
    ::close(fd);
    QTest::qWait(200);
    EXPECT_EQ(raised, 0);
    // The listener still serves a real request after that.
    EXPECT_TRUE(AskWhileServing(path));
    EXPECT_EQ(raised, 1);
}

TEST(InstanceChannel, NobodyListeningIsNoHandOverAndACrashedGamesSocketIsReplaced) {
    SocketFolder folder;
    const std::string path = folder.dir + "/kobanu-test";
    EXPECT_FALSE(AskToComeForward(path, 200)); // no file at all
    LeaveStaleSocket(path);
    EXPECT_FALSE(AskToComeForward(path, 1000));

    bool raised = false;
    {
        InstanceListener listener;
        ASSERT_TRUE(listener.Listen(path, [&] { raised = true; }));
        EXPECT_TRUE(AskWhileServing(path));
        EXPECT_TRUE(raised);
    }
    // A game that ends takes its socket with it.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(AskToComeForward(path, 200));
}

} // namespace
} // namespace kobanu::qttest
