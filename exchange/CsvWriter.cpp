#include "CsvWriter.h"

#include "Format.h"
#include "OleDate.h"

#include <JournalEntry.h>

#include <QIODevice>
#include <QRegularExpression>

namespace {

// "%4.2f" and "%4.3f" of the C library, whatever the user's decimal separator.
QString Fixed(double value, int decimals)
{
    return QString::asprintf(decimals == 3 ? "%4.3f" : "%4.2f", value);
}

QString QuotedNumber(double value, int decimals = 2)
{
    return u'"' + Fixed(value, decimals) + u'"';
}

} // namespace

CCsvWriter::CCsvWriter(QIODevice& device, const QLocale& locale)
    : m_device(device), m_locale(locale), m_dateFormat(DateFormat(locale)),
      m_timeFormat(CFormat::TimeFormat(locale))
{}

QString CCsvWriter::DateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return format;
}

QString CCsvWriter::Quoted(const QString& text)
{
    QString out = text;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

bool CCsvWriter::WriteLine(const QString& line)
{
    const QByteArray bytes = (line + QStringLiteral("\r\n")).toUtf8();
    return m_device.write(bytes) == bytes.size();
}

bool CCsvWriter::WriteActivityHeader(CActivity::ActivityType type)
{
    const bool food = type == CActivity::eActivityMeal;
    QString line = QStringLiteral("\"Date\",\"Time\",\"Description\",");
    line += food ? QStringLiteral("\"Quantity\",") : QStringLiteral("\"Duration (min)\",");
    line += QStringLiteral("\"Calories\",");
    line += food ? QStringLiteral("\"Total Fat (g)\",\"Carbs. (g)\",\"Protein (g)\",\"Fiber (g)\",")
                 : QStringLiteral("\"Avg. HR (bpm)\",\"Zone 1 (min)\",\"Zone 2 (min)\",\"Zone 3 (min)\",");
    line += QStringLiteral("\"Points\"");
    return WriteLine(line);
}

bool CCsvWriter::WriteActivity(const CActivity& activity)
{
    const CNutrientData& nd = activity.GetNutrientData();
    const float units = activity.GetNumUnits();
    // A meal's nutrients are per serving and exported as totals; an exercise keeps its heart rate and
    // zone minutes as stored, and only its per-minute calories are multiplied. Products in single
    // precision, as the records hold them.
    const bool food = activity.GetType() == CActivity::eActivityMeal;
    const float factor = food ? units : 1.0f;
    QStringList fields;
    fields << Quoted(m_locale.toString(COleDate::ToDate(activity.GetDate()), m_dateFormat))
           << Quoted(m_locale.toString(COleDate::ToTime(activity.GetDate()), m_timeFormat))
           << Quoted(QString::fromWCharArray(activity.GetDescription())) << QuotedNumber(units)
           << QuotedNumber(nd.GetCalories() * units) << QuotedNumber(nd.GetFat() * factor)
           << QuotedNumber(nd.GetCarbs() * factor) << QuotedNumber(nd.GetProtein() * factor)
           << QuotedNumber(nd.GetFiber() * factor) << QuotedNumber(nd.GetPoints());
    return WriteLine(fields.join(u','));
}

bool CCsvWriter::WriteJournalHeader(const QString& weightUnit)
{
    return WriteLine(QStringLiteral("\"Date\",\"Weight (%1)\",\"Sleep (hours)\",\"Pulse (bpm)\",\"Insulin\","
                                    "\"Glucose\",\"B.P\"")
                         .arg(weightUnit));
}

bool CCsvWriter::WriteJournal(const CJournalEntry& entry)
{
    QStringList fields;
    fields << Quoted(m_locale.toString(COleDate::ToDate(entry.GetEntryDate()), m_dateFormat))
           << QuotedNumber(entry.GetWeight()) << QuotedNumber(entry.GetSleep())
           << QuotedNumber(entry.GetPulse()) << QuotedNumber(entry.GetInsulin(), 3)
           << QuotedNumber(entry.GetGlucose(), 3) << Quoted(QString::fromWCharArray(entry.GetBp()));
    return WriteLine(fields.join(u','));
}
