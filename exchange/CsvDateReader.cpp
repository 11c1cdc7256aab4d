/*
 * Picks one date format for a whole file and parses the file's dates and times. The constructor
 * tries each format from DateFormats against every distinct non-empty date text. It keeps the
 * first format under which all of them parse, together with those results. Date reuses the results
 * and falls back to DateIn with the kept format for any text it has not seen. Time tries its
 * formats in order and caches every outcome, failures included.
 */
#include "CsvDateReader.h"

#include "Format.h"

#include <QRegularExpression>

namespace {

// One- or two-digit days and months, any year length: "dd.MM.yy" reads "1.2.2026" as well.
QString Relaxed(QString format)
{
    // The lookarounds match only a pair standing alone, so "ddd" or "MMMM" day and month names are
    // left as they are.
    static const QRegularExpression day(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression month(QStringLiteral("(?<!M)MM(?!M)"));
    static const QRegularExpression year(QStringLiteral("y+"));
    format.replace(day, QStringLiteral("d"));
    format.replace(month, QStringLiteral("M"));
    format.replace(year, QStringLiteral("yyyy"));
    return format;
}

} // namespace

QStringList CCsvDateReader::DateFormats(const QLocale& locale)
{
    QStringList formats{Relaxed(locale.dateFormat(QLocale::ShortFormat)), QStringLiteral("yyyy-M-d"),
                        QStringLiteral("M/d/yyyy")};
    formats.removeDuplicates();
    return formats;
}

CCsvDateReader::CCsvDateReader(const QStringList& dates, const QLocale& locale)
{
    QStringList distinct = dates;
    distinct.removeDuplicates();
    const QStringList formats = DateFormats(locale);
    // When no format fits every date, the first format is kept and m_dates stays empty, so each
    // date is then parsed on its own.
    m_dateFormat = formats.front();
    for (const QString& format : formats) {
        QHash<QString, std::optional<QDate>> parsed;
        const bool all = std::all_of(distinct.begin(), distinct.end(), [&](const QString& text) {
            // Empty dates do not decide the format; Run gives them a fixed date before asking.
            if (text.isEmpty())
                return true;
            return parsed.insert(text, DateIn(text, format)).value().has_value();
        });
        if (all) {
            m_dateFormat = format;
            m_dates = std::move(parsed);
            break;
        }
    }
    m_timeFormats << CFormat::TimeFormat(locale) << locale.timeFormat(QLocale::ShortFormat)
                  << QStringLiteral("H:mm") << QStringLiteral("H:mm:ss") << QStringLiteral("h:mm AP")
                  << QStringLiteral("h:mm:ss AP") << QStringLiteral("h:mmAP") << QStringLiteral("H.mm");
    m_timeFormats.removeDuplicates();
}

std::optional<QDate> CCsvDateReader::DateIn(const QString& text, const QString& format)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, format);
    // A year below 100 read here is moved into 1930 to 2029: 26 gives 2026 and 45 gives 1945.
    if (date.isValid() && date.year() < 100)
        return date.addYears(date.year() < 30 ? 2000 : 1900);
    if (date.isValid())
        return date;
    // Two digits of the year, which Qt reads into the 1900s.
    QString twoDigit = format;
    twoDigit.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    date = QDate::fromString(trimmed, twoDigit);
    if (!date.isValid())
        return std::nullopt;
    // Qt puts yy in 1900 to 1999, so 1900 to 1929 move up a century: "15" reads as 1915 and
    // becomes 2015.
    return date.year() < 1930 ? date.addYears(100) : date;
}

std::optional<QDate> CCsvDateReader::Date(const QString& text) const
{
    const auto known = m_dates.constFind(text);
    return known != m_dates.constEnd() ? known.value() : DateIn(text, m_dateFormat);
}

std::optional<QTime> CCsvDateReader::Time(const QString& text) const
{
    const auto known = m_times.constFind(text);
    if (known != m_times.constEnd())
        return known.value();
    std::optional<QTime> found;
    const QString trimmed = text.trimmed();
    for (const QString& format : m_timeFormats) {
        const QTime time = QTime::fromString(trimmed, format);
        if (time.isValid()) {
            found = time;
            break;
        }
    }
    // Failures are stored too, so a bad time text is tried against the format list only once.
    m_times.insert(text, found);
    return found;
}
