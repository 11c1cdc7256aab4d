/*
 * Converts between file times, OLE dates and calendar parts, all in UTC, and supplies the current
 * time, which tests can pin. Calendar arithmetic works on whole days since 1970-01-01 in the
 * proleptic Gregorian calendar. OLE dates are first turned into continuous days so that negative
 * dates subtract cleanly. The current time lives in one atomic. It holds either a pinned file
 * time, a marker that nothing is pinned, or a marker that the environment has not been read yet,
 * which the first FileTimeNow resolves.
 */
#include "Clock.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <thread>

namespace platform {
namespace {

constexpr int64_t kMsPerDay = 86'400'000;
constexpr int64_t kTicksPerMs = 10'000;
constexpr int64_t kTicksPerSecond = 10'000'000;
// Days from 1601-01-01 (file time zero) and from 1899-12-30 (OLE zero) to 1970-01-01.
constexpr int64_t kFileTimeEpochToUnix = 134'774;
constexpr int64_t kOleEpochToUnix = 25'569;
// 134,774 minus 25,569 is 109,205 days, the distance from file-time zero to OLE zero.
constexpr int64_t kFileTimeEpochToOle = kFileTimeEpochToUnix - kOleEpochToUnix;
// Far beyond the year 9999 yet small enough that milliseconds stay exact in a double.
constexpr double kMaxOleMagnitude = 1e7;

// The pinned time, or one of two markers: the environment has not been read yet, or nothing is pinned.
constexpr uint64_t kNotRead = std::numeric_limits<uint64_t>::max();
// Both markers lie above any time a parse can give, and PinFromEnvironment and PinNow keep stored
// times below them.
constexpr uint64_t kNotPinned = kNotRead - 1;
constinit std::atomic<uint64_t> pinnedNow{kNotRead};

int64_t FloorDiv(int64_t a, int64_t b)
{
    // Rounds toward negative infinity: FloorDiv(-1, 4) is -1, where -1 / 4 is 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t DaysFromCivil(int64_t year, int month, int day)
{
    // Years count from March, so February's leap day ends the year; January 2000 is month index 10
    // of 1999.
    year -= month <= 2;
    // 146,097 days make one 400-year Gregorian cycle; floor division keeps yearOfEra within 0..399
    // for negative years too.
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    // (153 * m + 2) / 5 gives the days before March-based month m: 0 for March, 31 for April, 337
    // for February.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The final offset makes 1970-01-01 come out as 0.
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, DateTimeParts& parts)
{
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    // Corrects for the era's leap days before dividing by 365, giving the year within the era.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    parts.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    parts.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February belong to the next calendar year.
    parts.year = static_cast<int>(yearOfEra + era * 400 + (parts.month <= 2));
}

// OLE dates before 1899-12-30 keep a negative day but count the time of day forward: -1.25 is
// 1899-12-29 06:00. Arithmetic wants a straight line, so convert to and from continuous days.
double LinearDaysFromOle(double oleDate)
{
    if (oleDate >= 0)
        return oleDate;
    const double day = std::trunc(oleDate);
    // For -1.25, trunc gives -1 and the result is -0.75, a quarter day after the start of day -1.
    return day + (day - oleDate);
}

double OleFromLinearDays(double linear)
{
    if (linear >= 0)
        return linear;
    const double day = std::floor(linear);
    // The reverse step: -0.75 floors to -1 and maps back to -1.25.
    return day - (linear - day);
}

bool InOleRange(double oleDate)
{
    // NaN and infinities fail here along with oversized magnitudes.
    return std::isfinite(oleDate) && std::fabs(oleDate) < kMaxOleMagnitude;
}

uint64_t SystemFileTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return FileTimeFromUnix(now);
}

uint64_t PinFromEnvironment()
{
    uint64_t fixed = 0;
    const char* text = std::getenv("NUTRILOG_FIXED_NOW");
    // An unset, malformed or too large value leaves the clock unpinned.
    if (!text || !ParseIsoUtc(text, fixed) || fixed >= kNotPinned)
        return kNotPinned;
    return fixed;
}

// Reads "N" decimal digits exactly.
bool ReadDigits(const char*& text, int digits, int& value)
{
    value = 0;
    // A non-digit, including the terminating null, stops the read, so short input fails without
    // reading past it.
    for (int i = 0; i < digits; ++i, ++text) {
        if (*text < '0' || *text > '9')
            return false;
        value = value * 10 + (*text - '0');
    }
    return true;
}

bool ReadField(const char*& text, char separator, int digits, int& value)
{
    if (*text != separator)
        return false;
    ++text;
    return ReadDigits(text, digits, value);
}

// Ticks of a fraction of a second ".ddd"; digits beyond the seventh are below a tick and dropped.
int64_t ReadFraction(const char*& text)
{
    if (*text != '.')
        return 0;
    ++text;
    int64_t ticks = 0;
    int64_t scale = kTicksPerSecond;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // After seven digits the scale reaches 0, so later digits add nothing: ".1234567" is
        // 1,234,567 ticks.
        scale /= 10;
        ticks += (*text - '0') * scale;
    }
    return ticks;
}

int DaysInMonth(int year, int month)
{
    const int64_t first = DaysFromCivil(year, month, 1);
    return static_cast<int>(month == 12 ? DaysFromCivil(year + 1, 1, 1) - first
                                        : DaysFromCivil(year, month + 1, 1) - first);
}

} // namespace

uint64_t FileTimeFromUnix(const timespec& time)
{
    const auto seconds = static_cast<uint64_t>(time.tv_sec) + kFileTimeEpochToUnix * 86'400;
    return seconds * kTicksPerSecond + static_cast<uint64_t>(time.tv_nsec) / 100;
}

uint64_t FileTimeNow()
{
    uint64_t pinned = pinnedNow.load(std::memory_order_acquire);
    if (pinned == kNotRead) {
        // Only a first call reads the environment. The compare-exchange stores the result only
        // while the marker is still there; on failure it leaves the stored value in pinned.
        const uint64_t fromEnv = PinFromEnvironment();
        // A concurrent PinNow wins over the environment.
        pinned = pinnedNow.compare_exchange_strong(pinned, fromEnv) ? fromEnv : pinned;
    }
    return pinned == kNotPinned ? SystemFileTime() : pinned;
}

double OleDateNow()
{
    return FileTimeToOleDate(FileTimeNow());
}

void PinNow(uint64_t fileTime)
{
    // A time at or above the markers is stored just below kNotPinned, so it is never read as a
    // marker.
    pinnedNow.store(fileTime < kNotPinned ? fileTime : kNotPinned - 1, std::memory_order_release);
}

void UnpinNow()
{
    // kNotRead makes the next FileTimeNow read the environment again.
    pinnedNow.store(kNotRead, std::memory_order_release);
}

double FileTimeToOleDate(uint64_t fileTime)
{
    const int64_t ticksSinceOle =
        static_cast<int64_t>(fileTime) - kFileTimeEpochToOle * kMsPerDay * kTicksPerMs;
    return OleFromLinearDays(static_cast<double>(ticksSinceOle) /
                             static_cast<double>(kMsPerDay * kTicksPerMs));
}

uint64_t OleDateToFileTime(double oleDate)
{
    if (!InOleRange(oleDate))
        return 0;
    // The value is rounded to whole milliseconds before scaling to ticks; a date before 1601 gives
    // a negative count and returns 0.
    const auto ms = std::llround(LinearDaysFromOle(oleDate) * kMsPerDay) + kFileTimeEpochToOle * kMsPerDay;
    return ms < 0 ? 0 : static_cast<uint64_t>(ms) * kTicksPerMs;
}

double OleDateFromParts(const DateTimeParts& parts)
{
    // Month overflow goes through a month count: year 2024, month 13 becomes 2025, month 1. Day
    // and time fields carry through the millisecond sum.
    const int64_t months = int64_t{parts.year} * 12 + (parts.month - 1);
    const int64_t year = FloorDiv(months, 12);
    const int month = static_cast<int>(months - year * 12) + 1;
    const int64_t days = DaysFromCivil(year, month, 1) + kOleEpochToUnix + (parts.day - 1);
    const int64_t ms = days * kMsPerDay + int64_t{parts.hour} * 3'600'000 + int64_t{parts.minute} * 60'000 +
                       int64_t{parts.second} * 1'000 + parts.millisecond;
    return OleFromLinearDays(static_cast<double>(ms) / static_cast<double>(kMsPerDay));
}

DateTimeParts OleDateToParts(double oleDate)
{
    DateTimeParts parts;
    if (!InOleRange(oleDate))
        return parts;
    const int64_t ms = std::llround(LinearDaysFromOle(oleDate) * kMsPerDay);
    // Floor division keeps the time of day non-negative: linear -0.75 gives day -1 and 21,600,000
    // ms, which is 06:00.
    const int64_t days = FloorDiv(ms, kMsPerDay);
    int64_t msOfDay = ms - days * kMsPerDay;
    // Converts the OLE day count to days since 1970-01-01.
    CivilFromDays(days - kOleEpochToUnix, parts);
    parts.hour = static_cast<int>(msOfDay / 3'600'000);
    parts.minute = static_cast<int>(msOfDay / 60'000 % 60);
    parts.second = static_cast<int>(msOfDay / 1'000 % 60);
    parts.millisecond = static_cast<int>(msOfDay % 1'000);
    return parts;
}

uint32_t TickCount()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // CLOCK_BOOTTIME includes time spent suspended; truncating to 32 bits wraps after about 49.7
    // days.
    const auto ms = static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1'000'000;
    return static_cast<uint32_t>(ms);
}

void SleepMs(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool ParseIsoUtc(const char* text, uint64_t& fileTime)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 4, year) || !ReadField(text, '-', 2, month) || !ReadField(text, '-', 2, day))
        return false;
    int64_t fraction = 0;
    // The time may follow a 'T' or a space, and its seconds are optional.
    if (*text == 'T' || *text == ' ') {
        const char separator = *text;
        if (!ReadField(text, separator, 2, hour) || !ReadField(text, ':', 2, minute))
            return false;
        if (*text == ':' && !ReadField(text, ':', 2, second))
            return false;
        fraction = ReadFraction(text);
    }
    if (*text == 'Z')
        ++text;
    // Leftover text fails the parse; requiring year 1601 or later keeps the file time
    // non-negative.
    if (*text || year < 1601 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return false;
    const int64_t days = DaysFromCivil(year, month, day) + kFileTimeEpochToUnix;
    const int64_t seconds = days * 86'400 + hour * 3'600 + minute * 60 + second;
    fileTime = static_cast<uint64_t>(seconds) * kTicksPerSecond + static_cast<uint64_t>(fraction);
    return true;
}

} // namespace platform
