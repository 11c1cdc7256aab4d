#include "MessageWire.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace platform {
namespace {

// Moves all bytes with one call of io(bytesDoneSoFar) per readiness, as send() or recv() would.
template <typename Io> bool TransferAll(int fd, short event, size_t size, const Deadline& deadline, Io io)
{
    size_t done = 0;
    while (done < size) {
        if (!WaitReady(fd, event, deadline))
            return false;
        const ssize_t moved = io(done);
        if (moved < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (moved <= 0)
            return false;
        done += static_cast<size_t>(moved);
    }
    return true;
}

} // namespace

bool WaitReady(int fd, short event, const Deadline& deadline)
{
    for (;;) {
        pollfd entry{fd, event, 0};
        const int ready = ::poll(&entry, 1, deadline.RemainingMs());
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
}

bool SendAll(int fd, const void* data, size_t size, const Deadline& deadline)
{
    const auto* bytes = static_cast<const char*>(data);
    // MSG_NOSIGNAL: a peer that went away must not kill us with SIGPIPE.
    return TransferAll(fd, POLLOUT, size, deadline, [&](size_t done) {
        return ::send(fd, bytes + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    });
}

bool ReceiveAll(int fd, void* data, size_t size, const Deadline& deadline)
{
    auto* bytes = static_cast<char*>(data);
    return TransferAll(fd, POLLIN, size, deadline,
                       [&](size_t done) { return ::recv(fd, bytes + done, size - done, MSG_DONTWAIT); });
}

} // namespace platform
