/*
 * Builds the display texts for numbers, units, durations, dates and times from a locale and the
 * settings. The helpers scan format pictures: quoted runs are copied whole and letter runs are
 * counted. This lets the class translate the handheld's date-time pictures into Qt formats and
 * remove the time-zone and seconds fields from a locale's time format.
 */
#include "Format.h"

#include "OleDate.h"

#include <IAppSettings.h>

#include <cmath>

namespace {

// The locale's number of decimals. Qt's locales carry no such setting; two is what the usual
// locales use for numbers.
constexpr int kLocaleDecimals = 2;

// Copies a quoted run ('...', with '' for a quote) from position i; returns the position after it.
qsizetype CopyQuoted(const QString& text, qsizetype i, QString& out)
{
    // Copies the opening quote, then everything up to and including the next quote, or up to the
    // end when none follows. A doubled quote ends one run and starts the next, so "'it''s'" comes
    // out unchanged.
    out += text[i++];
    while (i < text.size()) {
        out += text[i];
        if (text[i++] == u'\'')
            break;
    }
    return i;
}

qsizetype RunLength(const QString& text, qsizetype i)
{
    qsizetype end = i;
    // The count is at least 1, because the character at i always matches itself.
    while (end < text.size() && text[end] == text[i])
        ++end;
    return end - i;
}

QString QtField(QChar letter, qsizetype count)
{
    switch (letter.unicode()) {
    case 'y':
        // "y" and "yy" give "yy"; "yyy" or longer gives "yyyy".
        return count >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
    case 't':
        return QStringLiteral("AP");
    case 'd':
    case 'M':
    case 'h':
    case 'H':
    case 'm':
    case 's':
        return QString(count, letter);
    default:
        // Qt would take other letters for fields of its own.
        return QLatin1Char('\'') + QString(count, letter) + QLatin1Char('\'');
    }
}

// Removes a time-zone field ("t" outside quotes) and the blanks before it.
QString WithoutTimeZone(const QString& format)
{
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] == u'\'') {
            i = CopyQuoted(format, i, out);
        } else if (format[i] == u't') {
            // Blanks already copied before the field are dropped: "h:mm:ss t" becomes "h:mm:ss".
            while (!out.isEmpty() && out.back().isSpace())
                out.chop(1);
            i += RunLength(format, i);
        } else {
            out += format[i++];
        }
    }
    return out;
}

} // namespace

QString CFormat::WeightUnit(const IAppSettings& settings)
{
    return settings.GetUseMetricUnits() ? QStringLiteral("kgs") : QStringLiteral("lbs");
}

QString CFormat::LengthUnit(const IAppSettings& settings)
{
    return settings.GetUseMetricUnits() ? QStringLiteral("cm") : QStringLiteral("ft");
}

QString CFormat::Number(double value, bool decimals, bool raw, const QLocale& locale)
{
    // The value passes through float and printf first, so it is rounded to two decimals or
    // truncated toward zero (12.9 gives "12"). With raw set, zero always prints as "0".
    const float single = static_cast<float>(value);
    const QString plain = decimals && single != 0 ? QString::asprintf("%.2f", single)
                                                  : QString::asprintf("%ld", static_cast<long>(single));
    if (raw)
        return plain;
    // The plain text is read back in the C locale and rewritten with the user's separators:
    // "1234.50" becomes "1,234.50" in an English locale.
    QString text = locale.toString(QLocale::c().toDouble(plain), 'f', kLocaleDecimals);
    if (!decimals) {
        // The last decimal point is searched for, because an earlier one can only be part of the
        // grouping.
        const qsizetype separator = text.lastIndexOf(locale.decimalPoint());
        if (separator >= 0)
            text.truncate(separator);
    }
    return text;
}

QString CFormat::NumberAsEntered(double value, const QLocale& locale)
{
    const float single = static_cast<float>(value);
    // 2.5 is shown with decimals and 3.0 without, judged after the value passes through float.
    return Number(single, single != std::trunc(single), false, locale);
}

QString CFormat::DateText(double oleDate, const QLocale& locale)
{
    return locale.toString(COleDate::ToDate(oleDate), QLocale::ShortFormat);
}

QString CFormat::TimeText(double oleDate, const QLocale& locale)
{
    return locale.toString(COleDate::ToTime(oleDate), TimeFormat(locale));
}

QString CFormat::TimeFormat(const QLocale& locale)
{
    // Time zone first, then seconds: a long format of "HH:mm:ss t" becomes "HH:mm:ss" and then
    // "HH:mm".
    return TimeFormatWithoutSeconds(WithoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

QString CFormat::TimeFormatWithoutSeconds(const QString& format)
{
    QString out;
    bool separatorDropped = false;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] == u'\'') {
            i = CopyQuoted(format, i, out);
            continue;
        }
        if (format[i] == u's') {
            // Only the first "s" also removes the character before it; "HH:mm:ss" gives "HH:mm:"
            // at that point, then "HH:mm", and the second "s" is simply dropped.
            if (!separatorDropped && !out.isEmpty())
                out.chop(1);
            separatorDropped = true;
        } else {
            out += format[i];
        }
        ++i;
    }
    return out;
}

QString CFormat::Duration(int minutes)
{
    // 0 gives "0min", 60 gives "1h" and 125 gives "2h 5min".
    if (minutes < 60)
        return QString::asprintf("%dmin", minutes);
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    return rest == 0 ? QString::asprintf("%dh", hours) : QString::asprintf("%dh %dmin", hours, rest);
}

QString CFormat::Fill(const QString& pattern, const QStringList& values)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const QChar type = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        // A percent sign followed by any other character, or standing last, is copied as it is.
        if (c != u'%' || !QStringView(u"sdiu%").contains(type)) {
            out += c;
            continue;
        }
        if (type == u'%')
            out += u'%';
        else if (next < values.size())
            out += values[next++];
        ++i;
    }
    return out;
}

QString CFormat::QtPicture(const QString& picture)
{
    QString out;
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture[i];
        if (c == u'\'') {
            i = CopyQuoted(picture, i, out);
        } else if (c.isLetter()) {
            const qsizetype count = RunLength(picture, i);
            out += QtField(c, count);
            i += count;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}
