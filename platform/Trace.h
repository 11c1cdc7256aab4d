#pragma once

// The data layer's debug trace. Lines go nowhere unless NUTRILOG_TRACE=1, then to standard error, so a
// user can watch what the program does without a debugger.
namespace platform {

bool TraceEnabled();
void Trace(const char* utf8);
void TraceF(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace platform
