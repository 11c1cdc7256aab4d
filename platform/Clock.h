#pragma once

#include <cstdint>
#include <ctime>

// Time as the handheld kept it, always in UTC: 64-bit file times (100 ns units since 1601-01-01) and OLE
// automation dates (days since 1899-12-30 00:00, the fraction is the time of day).
namespace platform {

struct DateTimeParts
{
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const DateTimeParts&) const = default;
};

uint64_t FileTimeNow();
double OleDateNow();

// Dates before 1601 have no file time; they convert to 0.
double FileTimeToOleDate(uint64_t fileTime);
uint64_t OleDateToFileTime(double oleDate);

// Fields out of range carry over into the next larger one (month 13 is January of the next year,
// minute -1 is the last minute of the day before), so callers can add to a field and convert.
double OleDateFromParts(const DateTimeParts& parts);
// Rounded to the nearest millisecond, so that 0.5 reads 12:00:00.000.
DateTimeParts OleDateToParts(double oleDate);

// A time of the system's own (a file's modification time, say) as a file time.
uint64_t FileTimeFromUnix(const timespec& time);

// Milliseconds since boot; monotonic, wraps at 2^32 like the handheld's tick count.
uint32_t TickCount();
void SleepMs(uint32_t ms);

// Tests fix "now": while pinned, FileTimeNow and OleDateNow answer the pinned time. The environment
// variable NUTRILOG_FIXED_NOW (an ISO-8601 UTC time such as 2026-12-06T10:30:00Z) pins the clock of a
// whole process, so that a test can hand an exact date to a process it starts. UnpinNow returns to that
// variable's time when it is set, else to the system clock.
void PinNow(uint64_t fileTime);
void UnpinNow();

// Reads "YYYY-MM-DD", "YYYY-MM-DDTHH:MM:SS" with optional fraction of a second and optional "Z"; false
// for anything else. Times are UTC.
bool ParseIsoUtc(const char* text, uint64_t& fileTime);

} // namespace platform
