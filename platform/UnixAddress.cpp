/*
 * Fills a sockaddr_un from a socket file path and connects stream sockets to it. The connection
 * outcome also tells whether some process is listening there.
 */
#include "UnixAddress.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/time.h>

namespace platform {

UnixAddress::UnixAddress(const std::filesystem::path& path)
{
    address_.sun_family = AF_UNIX;
    // Assign refuses a path that does not fit sun_path together with its terminator. In that case
    // the folder is opened with O_PATH and reached through its descriptor, which folder_ keeps
    // open as long as the address lives. If even that path is too long, valid_ stays false.
    if (Assign(path.string()))
        return;
    folder_.Reset(::open(path.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder_)
        Assign("/proc/self/fd/" + std::to_string(folder_.Get()) + "/" + path.filename().string());
}

bool UnixAddress::Assign(const std::string& path)
{
    if (path.size() >= sizeof address_.sun_path)
        return false;
    std::memcpy(address_.sun_path, path.c_str(), path.size() + 1);
    valid_ = true;
    return true;
}

UniqueFd ConnectTo(const UnixAddress& address, int timeoutMs, bool& alive)
{
    alive = false;
    // With timeoutMs 0 the socket is non-blocking, so a full queue fails at once with EAGAIN. A
    // limit of 2500 ms becomes 2 s and 500000 µs.
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (timeoutMs == 0 ? SOCK_NONBLOCK : 0), 0));
    if (!socket || !address.IsValid())
        return {};
    if (timeoutMs > 0) {
        // A blocking connect waits for room in the listener's queue this long.
        const timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        ::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    }
    int result;
    do {
        result = ::connect(socket.Get(), address.Get(), address.Size());
    } while (result != 0 && errno == EINTR);
    // EAGAIN means a listener exists but its queue is full. errno is read only after a failed
    // connect.
    alive = result == 0 || errno == EAGAIN;
    return result == 0 ? std::move(socket) : UniqueFd();
}

} // namespace platform
