/*
 * Checks the platform clock: conversions between OLE dates, calendar parts and file times, the
 * current time with its pin and environment override, ISO UTC parsing, and the millisecond tick
 * count. File times count 100 ns ticks from 1601-01-01, and the known-date table ties all three
 * forms together bit for bit. The fixture resets both overrides after each test, so a pinned or
 * fixed time cannot leak into the next test.
 */
#include "Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <limits>

using namespace platform;

namespace platform {
// Lets gtest print parts readably in failure messages.
void PrintTo(const DateTimeParts& p, std::ostream* os)
{
    *os << p.year << '-' << p.month << '-' << p.day << ' ' << p.hour << ':' << p.minute << ':' << p.second
        << '.' << p.millisecond;
}
} // namespace platform

namespace {

// 86400 s × 10⁷ ticks a second.
constexpr uint64_t kTicksPerDay = 864'000'000'000;
// File time of OLE day 0, 1899-12-30, which lies 109205 days after 1601-01-01.
constexpr uint64_t kOleZeroFileTime = 109'205 * kTicksPerDay;

uint64_t SystemFileTime()
{
    const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    // 116444736000000000 is the file time of 1970-01-01 (the 25569.0 row below), and nanoseconds /
    // 100 gives ticks.
    return 116'444'736'000'000'000ull +
           static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count() /
                                 100);
}

struct KnownDate
{
    double ole;
    DateTimeParts parts;
    uint64_t fileTime;
};

// Fractions that a double holds exactly, so every conversion must hit them to the bit.
const KnownDate kKnownDates[] = {
    {0.0, {1899, 12, 30, 0, 0, 0, 0}, kOleZeroFileTime},
    {2.0, {1900, 1, 1, 0, 0, 0, 0}, kOleZeroFileTime + 2 * kTicksPerDay},
    {25569.0, {1970, 1, 1, 0, 0, 0, 0}, 116'444'736'000'000'000},
    {36526.5, {2000, 1, 1, 12, 0, 0, 0}, 125'912'016'000'000'000},
    {46362.4375, {2026, 12, 6, 10, 30, 0, 0}, 134'410'266'000'000'000},
    // Before 1899-12-30 the day counts backwards but the time of day forwards.
    {-1.25, {1899, 12, 29, 6, 0, 0, 0}, kOleZeroFileTime - kTicksPerDay + kTicksPerDay / 4},
    {-109205.25, {1601, 1, 1, 6, 0, 0, 0}, kTicksPerDay / 4},
};

class ClockTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Unset before unpinning, because UnpinNow reads the environment again.
        unsetenv("NUTRILOG_FIXED_NOW");
        UnpinNow();
    }
};

TEST_F(ClockTest, ConvertsKnownDatesInEveryDirection)
{
    for (const auto& known : kKnownDates) {
        SCOPED_TRACE(known.ole);
        EXPECT_EQ(OleDateFromParts(known.parts), known.ole);
        EXPECT_EQ(OleDateToParts(known.ole), known.parts);
        EXPECT_EQ(FileTimeToOleDate(known.fileTime), known.ole);
        EXPECT_EQ(OleDateToFileTime(known.ole), known.fileTime);
    }
}

TEST_F(ClockTest, NegativeFractionBelowOneDayIsTheSameAsPositive)
{
    // A negative fraction under one day still means day 0, with the time of day taken from the
    // fraction's size.
    EXPECT_EQ(OleDateToParts(-0.5), OleDateToParts(0.5));
    EXPECT_EQ(OleDateToFileTime(-0.5), OleDateToFileTime(0.5));
}

TEST_F(ClockTest, PartsRoundTripToTheMillisecond)
{
    const DateTimeParts cases[] = {
        {2026, 12, 6, 10, 30, 15, 999}, {2024, 2, 29, 23, 59, 59, 999}, {1899, 12, 29, 0, 0, 0, 1},
        {1850, 7, 14, 18, 45, 3, 500},  {100, 1, 1, 0, 0, 0, 0},        {9999, 12, 31, 23, 59, 59, 999},
    };
    for (const auto& parts : cases) {
        SCOPED_TRACE(testing::PrintToString(parts));
        const double ole = OleDateFromParts(parts);
        EXPECT_EQ(OleDateToParts(ole), parts);
        // File times start at 1601, so earlier dates round-trip only through OLE.
        if (parts.year >= 1601) {
            EXPECT_EQ(OleDateToParts(FileTimeToOleDate(OleDateToFileTime(ole))), parts);
        }
    }
}

TEST_F(ClockTest, HalfADayReadsNoonExactly)
{
    // Below, 1e-10 of a day is about 9 microseconds, well under the millisecond the parts resolve.
    EXPECT_EQ(OleDateToParts(0.5), (DateTimeParts{1899, 12, 30, 12, 0, 0, 0}));
    // Just below a whole second rounds up to it instead of showing 59.999.
    EXPECT_EQ(OleDateToParts(46362.5 - 1e-10), (DateTimeParts{2026, 12, 6, 12, 0, 0, 0}));
}

TEST_F(ClockTest, FieldsOutOfRangeCarryOver)
{
    // Each field overflows into the next larger one: day 0 of March is the last day of February
    // (the 28th in 2026), minute −1 of New Year's midnight lands in the previous year, and 1500 ms
    // carries one second.
    const struct
    {
        DateTimeParts given;
        DateTimeParts means;
    } cases[] = {
        {{2026, 13, 1, 0, 0, 0, 0}, {2027, 1, 1, 0, 0, 0, 0}},
        {{2026, 0, 15, 0, 0, 0, 0}, {2025, 12, 15, 0, 0, 0, 0}},
        {{2026, 3, 0, 0, 0, 0, 0}, {2026, 2, 28, 0, 0, 0, 0}},
        {{2026, 1, 32, 0, 0, 0, 0}, {2026, 2, 1, 0, 0, 0, 0}},
        {{2026, 1, 1, 0, -1, 0, 0}, {2025, 12, 31, 23, 59, 0, 0}},
        {{2026, 1, 1, 25, 0, 0, 1500}, {2026, 1, 2, 1, 0, 1, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.given));
        EXPECT_EQ(OleDateToParts(OleDateFromParts(c.given)), c.means);
    }
}

TEST_F(ClockTest, DatesWithoutFileTimeConvertToZero)
{
    // One second before 1601-01-01, NaN and infinity have no file time, and all of them map to 0.
    EXPECT_EQ(OleDateToFileTime(OleDateFromParts({1600, 12, 31, 23, 59, 59, 0})), 0u);
    EXPECT_EQ(OleDateToFileTime(-657434.0), 0u);
    EXPECT_EQ(OleDateToFileTime(std::numeric_limits<double>::quiet_NaN()), 0u);
    EXPECT_EQ(OleDateToFileTime(std::numeric_limits<double>::infinity()), 0u);
}

TEST_F(ClockTest, NowFollowsTheSystemClockInUtc)
{
    const uint64_t before = SystemFileTime();
    const uint64_t now = FileTimeNow();
    const uint64_t after = SystemFileTime();
    // The system clock may step between the readings, hence the slack of a second.
    EXPECT_GE(now + 10'000'000, before);
    EXPECT_LE(now, after + 10'000'000);
    // 1 / 86400 of a day is one second.
    EXPECT_NEAR(OleDateNow(), FileTimeToOleDate(SystemFileTime()), 1.0 / 86400);
}

TEST_F(ClockTest, PinnedNowIsExactUntilUnpinned)
{
    const uint64_t pinned = 134'410'266'000'000'000; // 2026-12-06 10:30
    PinNow(pinned);
    EXPECT_EQ(FileTimeNow(), pinned);
    EXPECT_EQ(OleDateNow(), 46362.4375);
    UnpinNow();
    // 1e8 ticks is ten seconds of slack once the real clock is back.
    EXPECT_NEAR(static_cast<double>(FileTimeNow()), static_cast<double>(SystemFileTime()), 1e8);
}

TEST_F(ClockTest, EnvironmentFixesNowOfTheProcess)
{
    setenv("NUTRILOG_FIXED_NOW", "2026-12-06T10:30:00Z", 1);
    UnpinNow(); // reads the environment again, as a process just started does
    EXPECT_EQ(FileTimeNow(), 134'410'266'000'000'000u);
    EXPECT_EQ(OleDateNow(), 46362.4375);

    // A pin of a test wins, and unpinning returns to the process's fixed time.
    PinNow(42);
    EXPECT_EQ(FileTimeNow(), 42u);
    UnpinNow();
    EXPECT_EQ(FileTimeNow(), 134'410'266'000'000'000u);
}

TEST_F(ClockTest, MalformedFixedNowLeavesTheSystemClock)
{
    setenv("NUTRILOG_FIXED_NOW", "next tuesday", 1);
    UnpinNow();
    EXPECT_NEAR(static_cast<double>(FileTimeNow()), static_cast<double>(SystemFileTime()), 1e8);
}

TEST_F(ClockTest, ParsesIsoUtcTimes)
{
    // Accepted: a trailing Z is optional, a space may replace T, seconds may be left out or carry
    // a fraction (0.25 s = 2'500'000 ticks), and a date alone means midnight. Rejected: impossible
    // fields, a UTC offset, single-digit fields, dates before 1601, and any trailing text.
    const struct
    {
        const char* text;
        uint64_t fileTime;
    } valid[] = {
        {"2026-12-06T10:30:00Z", 134'410'266'000'000'000},
        {"2026-12-06T10:30:00", 134'410'266'000'000'000},
        {"2026-12-06 10:30", 134'410'266'000'000'000},
        {"2026-12-06T10:30:00.25Z", 134'410'266'002'500'000},
        {"2026-12-06", 134'410'266'000'000'000 - (10 * 60 + 30) * 60 * 10'000'000ull},
        {"2024-02-29T00:00:00Z", 133'536'384'000'000'000},
        {"1601-01-01T00:00:00Z", 0},
    };
    for (const auto& c : valid) {
        SCOPED_TRACE(c.text);
        // Preset to 1 so that the 1601 case proves a zero is written.
        uint64_t parsed = 1;
        EXPECT_TRUE(ParseIsoUtc(c.text, parsed));
        EXPECT_EQ(parsed, c.fileTime);
    }
    const char* invalid[] = {"",
                             "2026-13-01",
                             "2026-02-29",
                             "2026-12-06T24:00:00Z",
                             "2026-12-06T10:60",
                             "2026-12-06T10:30:00+01:00",
                             "2026-1-06",
                             "1600-12-31T23:59:59Z",
                             "2026-12-06T10:30:00Zjunk"};
    for (const char* text : invalid) {
        uint64_t parsed = 0;
        EXPECT_FALSE(ParseIsoUtc(text, parsed)) << text;
    }
}

TEST_F(ClockTest, TickCountAdvancesWithSleep)
{
    const auto start = std::chrono::steady_clock::now();
    const uint32_t before = TickCount();
    SleepMs(50);
    const uint32_t elapsed = TickCount() - before; // unsigned: right across the wrap too
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_GE(elapsed, 49u); // the two clocks may round the same instant apart
    // The ten-second upper bound only catches a count that is far off, not scheduling delay.
    EXPECT_LT(elapsed, 10'000u);
}

} // namespace
