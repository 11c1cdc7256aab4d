#include "MessageWindow.h"

#include "LockFile.h"
#include "MessageWire.h"
#include "RuntimeFile.h"
#include "UnixAddress.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A sender writes its request right after connecting; the bound only keeps a silent peer from stalling
// the receiver for good.
constexpr int kRequestWaitMs = 5000;
constexpr int kBacklog = 16;

std::filesystem::path SocketPath(const std::string& title)
{
    return RuntimeFile("window", title, ".sock");
}

// The windows of this process, so that a thread sending to its own window calls the handler directly.
struct LocalWindow
{
    const MessageWindow::Handler* handler;
    std::thread::id owner;
    // A forked child inherits this table and even the thread id, but not the window.
    pid_t process;
};

struct LocalWindows
{
    std::mutex mutex;
    std::map<std::string, LocalWindow> byTitle;
};

LocalWindows& Locals()
{
    // A window registers here while it is being made, so the table is made first and destroyed after
    // every window, static ones included; and a library that carries this code frees it when unloaded.
    static LocalWindows windows;
    return windows;
}

const MessageWindow::Handler* HandlerOfThisThread(const std::string& title)
{
    auto& locals = Locals();
    std::lock_guard lock(locals.mutex);
    const auto found = locals.byTitle.find(title);
    if (found == locals.byTitle.end() || found->second.owner != std::this_thread::get_id() ||
        found->second.process != ::getpid())
        return nullptr;
    return found->second.handler;
}

} // namespace

MessageWindow::MessageWindow(const std::string& title, Handler handler)
    : title_(title), handler_(std::move(handler)), path_(SocketPath(title))
{
    registered_ = Register();
    if (registered_) {
        auto& locals = Locals();
        std::lock_guard lock(locals.mutex);
        locals.byTitle[title_] = {&handler_, std::this_thread::get_id(), ::getpid()};
    }
}

MessageWindow::~MessageWindow()
{
    if (!registered_)
        return;
    {
        auto& locals = Locals();
        std::lock_guard lock(locals.mutex);
        locals.byTitle.erase(title_);
    }
    // Remove the socket file only while it is still ours.
    struct stat info = {};
    if (::stat(path_.c_str(), &info) == 0 && info.st_ino == inode_)
        ::unlink(path_.c_str());
}

bool MessageWindow::Register()
{
    // Two processes that find the same stale socket must not both take the title.
    LockFile guard(RuntimeFile("window", title_, ".lock"));
    listener_.Reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!guard.Lock() || !listener_ || !Bind() || ::listen(listener_.Get(), kBacklog) != 0)
        return false;
    struct stat info = {};
    if (::stat(path_.c_str(), &info) != 0)
        return false;
    inode_ = info.st_ino;
    return true;
}

bool MessageWindow::Bind()
{
    const UnixAddress address(path_);
    if (::bind(listener_.Get(), address.Get(), address.Size()) == 0)
        return true;
    bool alive = false;
    if (errno != EADDRINUSE || (ConnectTo(address, 0, alive), alive))
        return false;
    // Left behind by a process that died.
    ::unlink(path_.c_str());
    return ::bind(listener_.Get(), address.Get(), address.Size()) == 0;
}

bool MessageWindow::HandleOne(int timeoutMs)
{
    const Deadline deadline(timeoutMs);
    while (registered_ && WaitReady(listener_.Get(), POLLIN, deadline)) {
        UniqueFd connection(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        // A connection without a message is someone looking for the window; keep waiting.
        if (connection && ServeConnection(connection.Get()))
            return true;
        if (deadline.Passed())
            return false;
    }
    return false;
}

bool MessageWindow::ServeConnection(int connection)
{
    WireRequest request;
    if (!ReceiveAll(connection, &request, sizeof request, Deadline(kRequestWaitMs)) ||
        request.tag != kWireTag)
        return false;
    WireReply reply;
    reply.result = handler_ ? handler_(request.msg, request.wParam, request.lParam) : 0;
    // The message was handled even when the sender has stopped waiting for the answer.
    SendAll(connection, &reply, sizeof reply, Deadline(kRequestWaitMs));
    return true;
}

bool FindWindowByTitle(const std::string& title)
{
    bool alive = false;
    ConnectTo(UnixAddress(SocketPath(title)), 0, alive);
    return alive;
}

std::optional<intptr_t> SendMessageToWindow(const std::string& title, uint32_t msg, uintptr_t wParam,
                                            intptr_t lParam, int timeoutMs)
{
    if (const auto* handler = HandlerOfThisThread(title))
        return *handler ? (*handler)(msg, wParam, lParam) : 0;
    const Deadline deadline(timeoutMs);
    bool alive = false;
    const UniqueFd connection = ConnectTo(UnixAddress(SocketPath(title)), timeoutMs, alive);
    const WireRequest request{kWireTag, msg, wParam, lParam};
    WireReply reply;
    if (!connection || !SendAll(connection.Get(), &request, sizeof request, deadline) ||
        !ReceiveAll(connection.Get(), &reply, sizeof reply, deadline) || reply.tag != kWireTag)
        return std::nullopt;
    return reply.result;
}

} // namespace platform
