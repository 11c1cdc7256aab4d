#pragma once

// What every window test runs in: an English (US) locale, a clock pinned to kNow, and message boxes
// answered without opening.
class CKitTestEnvironment
{
public:
    static constexpr const char* kNow = "2026-12-06T10:30:00Z";

    // Once per test executable.
    static void Init();
};
