#pragma once

#include "UniqueFd.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>

namespace platform {

// A top-level window as other processes see it: a title they can find and send messages to. The title is
// a Unix-domain socket in RuntimeDir(); a sender connects, writes (msg, wParam, lParam) and waits for the
// handler's result. The window's owner pumps messages with HandleOne, or watches Fd() in its event loop
// and calls HandleOne(0) when it becomes readable.
class MessageWindow
{
public:
    using Handler = std::function<intptr_t(uint32_t msg, uintptr_t wParam, intptr_t lParam)>;

    MessageWindow(const std::string& title, Handler handler);
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    // Unregisters the title.
    ~MessageWindow();

    // False when the title could not be registered, e.g. a live window holds it already.
    bool IsRegistered() const { return registered_; }
    // The listening socket; readable when a sender is waiting.
    int Fd() const { return listener_.Get(); }
    // Handles one message that arrives within timeoutMs (-1: waits as long as it takes) on the calling
    // thread, answers the sender and returns true; false when none came.
    bool HandleOne(int timeoutMs);

private:
    bool Register();
    bool Bind();
    bool ServeConnection(int connection);

    std::string title_;
    Handler handler_;
    std::filesystem::path path_;
    UniqueFd listener_;
    ino_t inode_ = 0;
    bool registered_ = false;
};

// True only when a live window has the title; a socket file left by a dead process is no window.
bool FindWindowByTitle(const std::string& title);

// Sends a message and returns the handler's result once the receiver has handled it; nullopt when there
// is no such window, the receiver dies first, or timeoutMs (unless -1) passes. A window of the calling
// thread gets the message directly, as it would on the handheld, because waiting for it would never end.
std::optional<intptr_t> SendMessageToWindow(const std::string& title, uint32_t msg, uintptr_t wParam,
                                            intptr_t lParam, int timeoutMs = -1);

} // namespace platform
