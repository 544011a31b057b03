#include "qt/instance_channel.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace kobanu {

namespace {

constexpr const char RaiseRequest[] = "raise\n";

bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int StreamSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

// Waits until fd is ready for events, at most until the deadline.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, int(std::max<long long>(0, left.count())));
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace

std::string InstanceSocketPath(const std::string& name) {
    std::string dir;
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) dir = tmp;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.empty()) dir = "/tmp";
    return dir + "/" + name;
}

bool AskToComeForward(const std::string& path, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto step = std::chrono::milliseconds(timeoutMs);
    sockaddr_un address;
    if (!FillAddress(path, address)) return false;
    Fd socket(StreamSocket());
    if (socket.get() < 0) return false;
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // A listener whose queue is full takes us when it next accepts.
        if (errno != EINPROGRESS && errno != EAGAIN) return false;
        if (!WaitFor(socket.get(), POLLOUT, Clock::now() + step)) return false;
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return false;
    }
    const char* data = RaiseRequest;
    std::size_t left = sizeof RaiseRequest - 1;
    const auto writeDeadline = Clock::now() + step;
    while (left > 0) {
        const ssize_t n = ::send(socket.get(), data, left, MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            left -= std::size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!WaitFor(socket.get(), POLLOUT, writeDeadline)) return false;
        } else {
            return false;
        }
    }
    // The running game closes the line once it has acted; the request is
    // taken even if that takes longer.
    const auto closeDeadline = Clock::now() + step;
    char byte;
    while (WaitFor(socket.get(), POLLIN, closeDeadline)) {
        const ssize_t n = ::recv(socket.get(), &byte, 1, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
    }
    return true;
}

struct InstanceListener::Peer {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::string received;
};

InstanceListener::InstanceListener() = default;

InstanceListener::~InstanceListener() {
    for (const auto& peer : peers_) {
        peer->notifier.reset();
        ::close(peer->fd);
    }
    notifier_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
}

bool InstanceListener::Listen(const std::string& path, std::function<void()> onRaise) {
    sockaddr_un address;
    if (fd_ >= 0 || !FillAddress(path, address)) return false;
    // The socket is made in a folder only we can enter, made ours alone, and
    // then moved into place, so that no other user can connect meanwhile.
    std::string privateDir = path.substr(0, path.rfind('/') + 1) + ".kobanu-XXXXXX";
    if (!::mkdtemp(privateDir.data())) return false;
    const std::string madePath = privateDir + "/socket";
    sockaddr_un made;
    Fd socket(StreamSocket());
    bool listening = socket.get() >= 0 && FillAddress(madePath, made) &&
                     ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&made), sizeof made) == 0 &&
                     ::chmod(madePath.c_str(), S_IRUSR | S_IWUSR) == 0 && ::listen(socket.get(), 16) == 0;
    // A socket left by a game that crashed is replaced.
    if (listening) listening = ::rename(madePath.c_str(), path.c_str()) == 0;
    ::unlink(madePath.c_str());
    ::rmdir(privateDir.c_str());
    if (!listening) return false;
    path_ = path;
    fd_ = socket.release();
    onRaise_ = std::move(onRaise);
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Accept(); });
    return true;
}

void InstanceListener::Accept() {
    for (;;) {
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        auto peer = std::make_unique<Peer>();
        peer->fd = fd;
        peer->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        Peer* p = peer.get();
        QObject::connect(p->notifier.get(), &QSocketNotifier::activated, [this, p] { Read(p); });
        peers_.push_back(std::move(peer));
    }
}

void InstanceListener::Read(Peer* peer) {
    char buffer[256];
    for (;;) {
        const ssize_t n = ::recv(peer->fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            // Only the first words of a line matter; a longer one is no request.
            if (peer->received.size() < sizeof RaiseRequest) peer->received.append(buffer, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) break;
        // The other side closed the line, or it failed.
        Drop(peer);
        return;
    }
    if (peer->received.compare(0, 5, "raise") != 0) return;
    if (onRaise_) onRaise_();
    // Acted on, the line is closed: the second start waits for that.
    Drop(peer);
}

void InstanceListener::Drop(Peer* peer) {
    const auto it = std::find_if(peers_.begin(), peers_.end(), [peer](const auto& p) { return p.get() == peer; });
    if (it == peers_.end()) return;
    // The notifier goes before its socket; it may be the one whose signal
    // called us, so it is deleted once control is back in the event loop.
    peer->notifier->setEnabled(false);
    peer->notifier.release()->deleteLater();
    ::close(peer->fd);
    peers_.erase(it);
}

} // namespace kobanu
