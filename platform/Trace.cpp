/*
 * Writes debug lines to standard error when tracing is on, either as given or formatted
 * printf-style. The environment variable is read again on each call, and only the exact value "1"
 * enables tracing.
 */
#include "Trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

// One write per line, so that lines of two threads or processes never interleave.
void WriteLine(std::string line)
{
    // A missing final newline is added, so each call yields one whole line.
    if (line.empty() || line.back() != '\n')
        line += '\n';
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written <= 0)
            return;
        data += written;
        left -= static_cast<size_t>(written);
    }
}

} // namespace

bool TraceEnabled()
{
    const char* value = std::getenv("NUTRILOG_TRACE");
    return value && std::strcmp(value, "1") == 0;
}

void Trace(const char* utf8)
{
    if (TraceEnabled())
        WriteLine(utf8 ? utf8 : "");
}

void TraceF(const char* format, ...)
{
    if (!TraceEnabled() || !format)
        return;
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    // This first vsnprintf only measures the length and consumes its va_list, which is why a copy
    // is used. A negative length means a format error and writes nothing.
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length >= 0) {
        // The extra char holds the terminator that vsnprintf writes; the resize removes it again.
        std::string line(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(length));
        WriteLine(std::move(line));
    }
    va_end(args);
}

} // namespace platform
