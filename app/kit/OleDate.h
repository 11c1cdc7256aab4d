#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Records keep dates as OLE automation dates (days since 30 December 1899, the fraction being the time
// of day) without a time zone: a logged time is the wall-clock time the user saw. These convert them to
// and from Qt's types, and give "now" on the user's wall clock from the program's (pinnable) clock.
class COleDate
{
public:
    // Both rounded to the second.
    static QDate ToDate(double oleDate);
    static QTime ToTime(double oleDate);

    static double FromDate(const QDate& date);
    static double FromDateTime(const QDate& date, const QTime& time);

    // The current moment in local time, from the platform clock so that tests can pin it.
    static QDateTime LocalNow();
};
