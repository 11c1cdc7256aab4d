#include "OleDate.h"

#include <Clock.h>

#include <cmath>

namespace {

// Stored times carry six decimals of a day (under a tenth of a second), so 08:00 comes back as
// 07:59:59.97; shown to the second they must read 08:00 again.
platform::DateTimeParts PartsToTheSecond(double oleDate)
{
    constexpr double kSecondsPerDay = 24 * 60 * 60;
    return platform::OleDateToParts(std::round(oleDate * kSecondsPerDay) / kSecondsPerDay);
}

} // namespace

QDate COleDate::ToDate(double oleDate)
{
    const platform::DateTimeParts parts = PartsToTheSecond(oleDate);
    return QDate(parts.year, parts.month, parts.day);
}

QTime COleDate::ToTime(double oleDate)
{
    const platform::DateTimeParts parts = PartsToTheSecond(oleDate);
    return QTime(parts.hour, parts.minute, parts.second);
}

double COleDate::FromDate(const QDate& date)
{
    return FromDateTime(date, QTime(0, 0));
}

double COleDate::FromDateTime(const QDate& date, const QTime& time)
{
    platform::DateTimeParts parts;
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.second = time.second();
    return platform::OleDateFromParts(parts);
}

QDateTime COleDate::LocalNow()
{
    const platform::DateTimeParts now = platform::OleDateToParts(platform::OleDateNow());
    return QDateTime(QDate(now.year, now.month, now.day),
                     QTime(now.hour, now.minute, now.second, now.millisecond), Qt::UTC)
        .toLocalTime();
}
