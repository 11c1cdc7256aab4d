#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class IAppSettings;

// The texts every screen shows for numbers, units, dates, times and durations, in the user's locale
// and the unit system the settings choose at the moment of the call. Nothing here holds state.
class CFormat
{
public:
    // "kgs" or "lbs".
    static QString WeightUnit(const IAppSettings& settings);
    // "cm" or "ft".
    static QString LengthUnit(const IAppSettings& settings);

    // A number as the screens show it. With decimals, a value other than 0 keeps two decimals;
    // otherwise the value's whole part is shown. Raw text is plain ("1234.50"); otherwise the locale's
    // grouping and decimal separator apply, and without decimals the decimal part is cut off ("1,234").
    static QString Number(double value, bool decimals, bool raw = false, const QLocale& locale = QLocale());
    // Decimals only when the value has a fractional part: weights and quantities.
    static QString NumberAsEntered(double value, const QLocale& locale = QLocale());

    // The locale's short date.
    static QString DateText(double oleDate, const QLocale& locale = QLocale());
    // The locale's time without seconds.
    static QString TimeText(double oleDate, const QLocale& locale = QLocale());
    // The locale's time format (a Qt format) without its seconds.
    static QString TimeFormat(const QLocale& locale = QLocale());
    // Drops every "s" and, at the first one, the separator copied just before it: "h:mm:ss AP" becomes
    // "h:mm AP". Quoted text is kept as it is.
    static QString TimeFormatWithoutSeconds(const QString& format);

    // "45min", "1h", "1h 35min".
    static QString Duration(int minutes);

    // Fills a message's printf-style placeholders (%s, %d, %i, %u; %% is a percent sign) with the
    // texts in order, the way the program's messages are written.
    static QString Fill(const QString& pattern, const QStringList& values);

    // A date-time picture of the handheld's pickers as a Qt format: "yyy" (and "yyyy") is the full
    // year, "t"/"tt" the AM/PM marker; letters that mean nothing there are kept as text.
    static QString QtPicture(const QString& picture);
};
