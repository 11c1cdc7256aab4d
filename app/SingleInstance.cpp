#include "SingleInstance.h"

#include <Home.h>
#include <MessageWindow.h>
#include <NamedMutex.h>

#include <QSocketNotifier>

#include <cstdio>

namespace {

// How long a later copy waits for the running one to answer; a modal prompt still answers at once.
constexpr int kAnswerMs = 10000;

} // namespace

std::string CSingleInstance::NameFor(const std::filesystem::path& home)
{
    // FNV-1a of the home's full path: the same on every start, and short enough for a socket's name.
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(home, error);
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : (error ? home : canonical).string()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("Nutrilog.instance.") + text;
}

CSingleInstance::CSingleInstance() : m_name(NameFor(platform::HomeDir())) {}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::Claim()
{
    m_lock = std::make_unique<platform::NamedMutex>(m_name);
    if (!m_lock->TryLock()) {
        m_lock.reset();
        return false;
    }
    m_window = std::make_unique<platform::MessageWindow>(m_name, [this](uint32_t msg, uintptr_t, intptr_t) {
        if (msg == kMsgActivate && m_onActivate)
            m_onActivate();
        return intptr_t(0);
    });
    if (m_window->IsRegistered()) {
        m_notifier = std::make_unique<QSocketNotifier>(m_window->Fd(), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { m_window->HandleOne(0); });
    }
    return true;
}

bool CSingleInstance::ActivateRunning() const
{
    return platform::SendMessageToWindow(m_name, kMsgActivate, 0, 0, kAnswerMs).has_value();
}
