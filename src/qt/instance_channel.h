#pragma once
// The hand-over between two starts on one application directory: the game
// that holds the folder listens on a Unix-domain socket, and a second start
// asks it to come to the front ("raise") instead of opening a window of its
// own. Plain POSIX sockets: a network library for one line between two
// processes of one user would be loaded at every start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

namespace kobanu {

// Where the game serving name listens: the folder for temporary files
// ($TMPDIR, else /tmp), as Qt's local sockets had it.
std::string InstanceSocketPath(const std::string& name);

// Asks the game listening at path to come to the front; true when it took
// the request. Each step (connect, write, the game closing the line once it
// has acted) waits at most timeoutMs.
bool AskToComeForward(const std::string& path, int timeoutMs = 1000);

// The listening side, served by the Qt event loop of the thread that made it.
class InstanceListener {
public:
    InstanceListener();
    ~InstanceListener();
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // Listens at path, replacing a socket a crashed game left there (the
    // caller holds the folder's lock, so no live game listens there); only
    // this user may connect. onRaise runs for every "raise" received.
    // False when the socket cannot be made.
    bool Listen(const std::string& path, std::function<void()> onRaise);

private:
    struct Peer;
    void Accept();
    void Read(Peer* peer);
    void Drop(Peer* peer);

    std::string path_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onRaise_;
    std::vector<std::unique_ptr<Peer>> peers_;
};

} // namespace kobanu
