#pragma once

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include <optional>

// Reads the dates and times of one file. The date order is decided once for the whole file: the first
// of the user's short date (what our export writes), ISO 8601 and the US form of the older program
// under which every date of the file parses, so that an old US file imports in a day-first locale and
// our own file in any. A two-digit year is read into 1930 to 2029.
class CCsvDateReader
{
public:
    CCsvDateReader(const QStringList& dates, const QLocale& locale = QLocale());

    std::optional<QDate> Date(const QString& text) const;
    // In the user's time format first, then 24-hour and 12-hour forms, with or without seconds.
    std::optional<QTime> Time(const QString& text) const;

    // The date formats in the order they are tried.
    static QStringList DateFormats(const QLocale& locale);

private:
    static std::optional<QDate> DateIn(const QString& text, const QString& format);

    QString m_dateFormat;
    QStringList m_timeFormats;
    // A file holds few distinct dates and times over many records, and Qt's parser is slow: each
    // distinct text is parsed once.
    QHash<QString, std::optional<QDate>> m_dates;
    mutable QHash<QString, std::optional<QTime>> m_times;
};
