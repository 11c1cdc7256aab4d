#pragma once

#include <string>

// Message boxes of a library. The sync provider runs inside a service without a display, so it must
// never open a window or block on one: its message boxes go to the host process, or to standard error.
namespace platform {

// Flags and answers keep the handheld's numbering, so callers' values pass through unchanged.
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbOkCancel = 0x1;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconWarning = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

using MessageBoxHook = int (*)(const char* textUtf8, const char* captionUtf8, unsigned flags);

// For a host that links the same copy of this library (tests, the command-line tools). Null removes it.
void SetLibraryMessageBoxHook(MessageBoxHook hook);

// The hook when set; else the host executable's exported C function NutrilogHostMessageBox (same
// signature), which a shared library carrying its own copy of this library still finds; else writes
// "caption: text" to standard error and answers kIdOk.
int LibraryMessageBox(const std::string& text, const std::string& caption, unsigned flags);

} // namespace platform
