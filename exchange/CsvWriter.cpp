#include "CsvWriter.h"

#include "Format.h"
#include "OleDate.h"

#include <JournalEntry.h>

#include <QIODevice>
#include <QRegularExpression>

#include <charconv>

namespace {

// A number as C's "%4.2f" or "%4.3f" writes it, whatever the user's decimal separator: to_chars is
// bound to no locale, and every finite value already has at least four characters.
void AppendNumber(QByteArray& line, double value, int decimals)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    line += '"';
    for (qsizetype pad = 4 - (end - text); pad > 0; --pad)
        line += ' ';
    line.append(text, end - text);
    line += "\",";
}

void AppendText(QByteArray& line, const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('"', "\"\"");
    line += '"';
    line += bytes;
    line += "\",";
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

bool CCsvWriter::WriteLine(const QString& line)
{
    return WriteBytes(line.toUtf8());
}

bool CCsvWriter::WriteBytes(QByteArray line)
{
    // Every field but the last was closed with a comma.
    if (line.endsWith(','))
        line.chop(1);
    line += "\r\n";
    return m_device.write(line) == line.size();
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
    QByteArray line;
    line.reserve(160);
    AppendText(line, m_locale.toString(COleDate::ToDate(activity.GetDate()), m_dateFormat));
    AppendText(line, m_locale.toString(COleDate::ToTime(activity.GetDate()), m_timeFormat));
    AppendText(line, QString::fromWCharArray(activity.GetDescription()));
    for (const float value : {units, nd.GetCalories() * units, nd.GetFat() * factor, nd.GetCarbs() * factor,
                              nd.GetProtein() * factor, nd.GetFiber() * factor, nd.GetPoints()})
        AppendNumber(line, value, 2);
    return WriteBytes(std::move(line));
}

bool CCsvWriter::WriteJournalHeader(const QString& weightUnit)
{
    return WriteLine(QStringLiteral("\"Date\",\"Weight (%1)\",\"Sleep (hours)\",\"Pulse (bpm)\",\"Insulin\","
                                    "\"Glucose\",\"B.P\"")
                         .arg(weightUnit));
}

bool CCsvWriter::WriteJournal(const CJournalEntry& entry)
{
    QByteArray line;
    AppendText(line, m_locale.toString(COleDate::ToDate(entry.GetEntryDate()), m_dateFormat));
    AppendNumber(line, entry.GetWeight(), 2);
    AppendNumber(line, entry.GetSleep(), 2);
    AppendNumber(line, entry.GetPulse(), 2);
    AppendNumber(line, entry.GetInsulin(), 3);
    AppendNumber(line, entry.GetGlucose(), 3);
    AppendText(line, QString::fromWCharArray(entry.GetBp()));
    return WriteBytes(std::move(line));
}
