/*
 * At every call, picks an in-process hook, else a host export found by dlsym, else one line on
 * standard error.
 */
#include "LibraryMessageBox.h"

#include <atomic>
#include <dlfcn.h>
#include <unistd.h>

namespace platform {
namespace {

constinit std::atomic<MessageBoxHook> libraryHook{nullptr};

MessageBoxHook HostHook()
{
    // RTLD_DEFAULT searches the global scope, so the executable's export is found; the result is
    // null when it is absent.
    return reinterpret_cast<MessageBoxHook>(::dlsym(RTLD_DEFAULT, "NutrilogHostMessageBox"));
}

int WriteToStandardError(const std::string& text, const std::string& caption)
{
    const std::string line = caption + ": " + text + "\n";
    // One write, so the line stays whole among other processes' output.
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    return kIdOk;
}

} // namespace

void SetLibraryMessageBoxHook(MessageBoxHook hook)
{
    libraryHook.store(hook);
}

int LibraryMessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    MessageBoxHook hook = libraryHook.load();
    if (!hook)
        hook = HostHook();
    if (hook)
        return hook(text.c_str(), caption.c_str(), flags);
    return WriteToStandardError(text, caption);
}

} // namespace platform
