// A stand-in for the sync provider: a shared library with its own hidden copy of the platform library.
#include "LibraryMessageBox.h"

extern "C" __attribute__((visibility("default"))) int PluginAsks(const char* text)
{
    return platform::LibraryMessageBox(text, "Plugin", platform::kMbYesNo);
}
