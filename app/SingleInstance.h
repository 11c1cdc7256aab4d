#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace platform {
class MessageWindow;
class NamedMutex;
} // namespace platform

// One running copy of the program per settings home: two copies on one database would edit it side by
// side and show each other stale lists. The first copy claims a lock named after its home before any
// prompt and listens under the same name; a later copy finds the lock taken, asks the running one to come
// forward, and ends. The name follows the home, because the runtime folder where locks and windows live
// does not.
class CSingleInstance
{
public:
    // WM_ACTIVATE: come to the front.
    static constexpr uint32_t kMsgActivate = 0x0006;

    static std::string NameFor(const std::filesystem::path& home);

    // For the home of this process.
    CSingleInstance();
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // True when this process is now the running copy; false when another copy holds the home.
    bool Claim();
    // Asks the running copy to come forward; true when it answered.
    bool ActivateRunning() const;
    // What the running copy does when a later one asks it to come forward.
    void SetOnActivate(std::function<void()> onActivate) { m_onActivate = std::move(onActivate); }

private:
    std::string m_name;
    std::unique_ptr<platform::NamedMutex> m_lock;
    std::unique_ptr<platform::MessageWindow> m_window;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_onActivate;
};
