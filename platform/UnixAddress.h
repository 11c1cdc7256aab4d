#pragma once

#include "UniqueFd.h"

#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>

namespace platform {

// The address of a Unix-domain socket file. A socket address holds little more than 100 bytes; for a
// longer path the address goes through the folder, opened here, as /proc/self/fd/<n>/<name>.
class UnixAddress
{
public:
    explicit UnixAddress(const std::filesystem::path& path);

    bool IsValid() const { return valid_; }
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address_); }
    socklen_t Size() const { return sizeof address_; }

private:
    bool Assign(const std::string& path);

    sockaddr_un address_{};
    UniqueFd folder_;
    bool valid_ = false;
};

// A socket connected to the address, waiting at most timeoutMs (-1: no limit) while the listener's queue
// is full. Nobody listening there (a stale socket file) is no connection and not alive; a listener whose
// queue stays full is alive.
UniqueFd ConnectTo(const UnixAddress& address, int timeoutMs, bool& alive);

} // namespace platform
