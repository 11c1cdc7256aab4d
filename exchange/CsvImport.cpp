/*
 * Imports a split comma-separated file into activities or journal entries of one profile. Run
 * checks the header and lets a CCsvDateReader choose the date format from the first field of every
 * record. It then walks the flat field list one record width at a time inside one transaction,
 * saving each record with an identity from the bulk generator. With duplicates ignored, an
 * activity is first compared with stored ones by the line the export would write for it. The first
 * record that cannot be dated, timed or saved ends the loop, and the commit keeps the records
 * before it.
 */
#include "CsvImport.h"

#include "CsvDateReader.h"
#include "CsvWriter.h"
#include "OleDate.h"

#include <BulkRefIDGenerator.h>
#include <DataLayer.h>
#include <DataLayerException.h>
#include <DataLayerTransaction.h>
#include <JournalEntry.h>
#include <ObjectListT.h>

#include <QBuffer>

#include <charconv>
#include <cmath>

namespace {

// The column titles the export writes, without their quotes. Their count is also the number of
// fields in each record.
const QStringList& HeaderOf(CCsvImport::Layout layout)
{
    static const QStringList food{"Date",          "Time",       "Description", "Quantity",  "Calories",
                                  "Total Fat (g)", "Carbs. (g)", "Protein (g)", "Fiber (g)", "Points"};
    static const QStringList exercise{"Date",         "Time",          "Description",  "Duration (min)",
                                      "Calories",     "Avg. HR (bpm)", "Zone 1 (min)", "Zone 2 (min)",
                                      "Zone 3 (min)", "Points"};
    // The weight column names a unit; only its beginning is checked.
    static const QStringList journal{"Date",    "Weight", "Sleep (hours)", "Pulse (bpm)", "Insulin",
                                     "Glucose", "B.P"};
    // Any value other than the two activity layouts gets the journal header.
    switch (layout) {
    case CCsvImport::FoodIntake:
        return food;
    case CCsvImport::ExerciseLog:
        return exercise;
    case CCsvImport::Journal:
        break;
    }
    return journal;
}

// The fields of one record; a field past the end of the file is empty.
class CRecordFields
{
public:
    // Holds a reference to the field list, which must outlive this object. first is the index of
    // the record's date field.
    CRecordFields(const std::vector<CCsvReader::Field>& fields, size_t first)
        : m_fields(fields), m_first(first)
    {}
    QString Text(int index) const
    {
        const size_t at = m_first + static_cast<size_t>(index);
        return at < m_fields.size() ? m_fields[at].text : QString();
    }
    float Number(int index) const { return CCsvImport::Number(Text(index)); }

private:
    const std::vector<CCsvReader::Field>& m_fields;
    size_t m_first;
};

} // namespace

QByteArray CCsvImport::LineOf(const CActivity& activity) const
{
    QBuffer line;
    line.open(QIODevice::WriteOnly);
    CCsvWriter(line, m_locale).WriteActivity(activity);
    return line.data();
}

bool CCsvImport::IsStored(const CActivity& activity)
{
    // The export wrote the time to the minute and the numbers to two decimals: a stored record that it
    // would write as the same line is the one the file holds, whatever decimals it has beyond.
    const double minute = 1.0 / (24 * 60);
    // A minute is 1/1440 of a day. The 1e-6 keeps a time that rounding left just below a whole
    // minute in that minute: 509.9999999 minutes floors to 510, which is 08:30.
    const double start = std::floor(activity.GetDate() / minute + 1e-6) * minute;
    CObjectListT<CActivity> candidates;
    // Candidates have the same type and description and fall between one second before that minute
    // and one second after it. Lines are built only when there is at least one candidate.
    m_dataLayer.LoadActivitiesNamed(&candidates, m_profileId, activity.GetType(), activity.GetDescription(),
                                    start - minute / 60, start + minute + minute / 60);
    if (candidates.GetCount() == 0)
        return false;
    const QByteArray line = LineOf(activity);
    for (int i = 0; i < candidates.GetCount(); ++i)
        if (LineOf(*candidates.Get(i)) == line)
            return true;
    return false;
}

CCsvImport::CCsvImport(CDataLayer& dataLayer, uint32_t profileId, bool ignoreDuplicates, bool recalcPoints,
                       const QLocale& locale)
    : m_dataLayer(dataLayer), m_profileId(profileId), m_ignoreDuplicates(ignoreDuplicates),
      m_recalcPoints(recalcPoints), m_locale(locale)
{}

int CCsvImport::FieldsPerRecord(Layout layout)
{
    return static_cast<int>(HeaderOf(layout).size());
}

bool CCsvImport::HasHeader(Layout layout, const std::vector<CCsvReader::Field>& fields)
{
    const QStringList& header = HeaderOf(layout);
    if (fields.size() < static_cast<size_t>(header.size()))
        return false;
    for (int i = 0; i < header.size(); ++i) {
        QString text = fields[static_cast<size_t>(i)].text;
        // Only trailing blanks need cutting, because Split skips the spaces before a field.
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        const bool weight = layout == Journal && i == 1;
        // The journal's second title is written as "Weight (unit)", so "Weight (kg)" passes this
        // test.
        if (weight ? !text.startsWith(header[i]) : text != header[i])
            return false;
    }
    return true;
}

float CCsvImport::Number(const QString& text)
{
    const QByteArray bytes = text.trimmed().toUtf8();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    // from_chars takes no plus sign and no leading blanks, hence the trim and this skip. It stops
    // at the first character that is not part of the number, so "12 kg" gives 12. When there is no
    // number at all, value stays 0.
    if (begin != end && *begin == '+')
        ++begin;
    float value = 0;
    std::from_chars(begin, end, value);
    return value;
}

CCsvImport::Result CCsvImport::Run(Layout layout, const QByteArray& bytes, const Progress& progress)
{
    Result result;
    const std::optional<QString> text = CCsvReader::Decode(bytes);
    if (!text) {
        result.status = NotText;
        return result;
    }
    const std::vector<CCsvReader::Field> fields = CCsvReader::Split(*text);
    if (!HasHeader(layout, fields)) {
        result.status = BadHeader;
        return result;
    }
    const size_t width = static_cast<size_t>(FieldsPerRecord(layout));
    QStringList dates;
    // The header fills the first width fields, so each record's date is the field at a multiple of
    // width.
    for (size_t at = width; at < fields.size(); at += width)
        dates << fields[at].text;
    const CCsvDateReader dateReader(dates, m_locale);

    try {
        CDataLayerTransaction transaction(m_dataLayer);
        CBulkRefIDGenerator identities(m_dataLayer);
        for (size_t at = width; at < fields.size(); at += width) {
            const CRecordFields record(fields, at);
            // An empty date reads as 1899-12-30 and an empty time as midnight, instead of refusing
            // the record.
            const std::optional<QDate> date = record.Text(0).isEmpty()
                                                  ? std::optional<QDate>(QDate(1899, 12, 30))
                                                  : dateReader.Date(record.Text(0));
            bool saved = false;
            // A date that does not parse leaves saved false, which ends the import as Refused at
            // that record's line.
            if (date && layout == Journal) {
                CJournalEntry entry;
                entry.SetProfileId(m_profileId);
                entry.SetEntryDate(COleDate::FromDate(*date));
                entry.SetWeight(record.Number(1));
                entry.SetSleep(record.Number(2));
                entry.SetPulse(record.Number(3));
                entry.SetInsulin(record.Number(4));
                entry.SetGlucose(record.Number(5));
                entry.SetBp(record.Text(6).toStdWString().c_str());
                entry.SetRefID(identities.Next());
                // For journal entries the ignore-duplicates choice goes to Save; activities are
                // checked by IsStored instead.
                saved = m_dataLayer.Save(&entry, m_ignoreDuplicates ? 1 : 0, 0) != 0;
            } else if (date) {
                const std::optional<QTime> time = record.Text(1).isEmpty() ? std::optional<QTime>(QTime(0, 0))
                                                                           : dateReader.Time(record.Text(1));
                if (time) {
                    CActivity activity;
                    activity.SetProfileID(m_profileId);
                    activity.SetType(layout == FoodIntake ? CActivity::eActivityMeal
                                                          : CActivity::eActivityExercise);
                    activity.SetDate(COleDate::FromDateTime(*date, *time));
                    activity.SetDescription(record.Text(2).toStdWString().c_str());
                    const float units = record.Number(3);
                    activity.SetNumUnits(units);
                    CNutrientData& nd = activity.GetNutrientData();
                    // The file holds totals; the record keeps calories per serving or per minute, and
                    // a meal's nutrients per serving too, as the export multiplied them. An exercise's
                    // heart rate and zone minutes were written as they are.
                    const auto perUnit = [units](float total) { return units != 0 ? total / units : total; };
                    const auto nutrient = [&](int field) {
                        const float value = record.Number(field);
                        return layout == FoodIntake ? perUnit(value) : value;
                    };
                    nd.SetCalories(perUnit(record.Number(4)));
                    nd.SetFat(nutrient(5));
                    nd.SetCarbs(nutrient(6));
                    nd.SetProtein(nutrient(7));
                    nd.SetFiber(nutrient(8));
                    nd.SetPoints(record.Number(9));
                    activity.SetReferenceID(CActivity::kReferenceUnknown);
                    // A skipped duplicate counts as saved and takes no identity.
                    if (m_ignoreDuplicates && IsStored(activity)) {
                        saved = true;
                    } else {
                        activity.SetRefID(identities.Next());
                        saved = m_dataLayer.Save(&activity, m_recalcPoints ? 1 : 0, 0, 0) != 0;
                    }
                }
            }
            if (!saved) {
                result.status = Refused;
                result.line = fields[at].line;
                // Leaving the loop still reaches the commit, so the records saved before the
                // refused one are kept.
                break;
            }
            ++result.records;
            // The count of fields done runs through this record and is capped at the total,
            // because the last record can be short.
            if (progress)
                progress(static_cast<qsizetype>(std::min(at + width, fields.size())),
                         static_cast<qsizetype>(fields.size()));
        }
        transaction.Commit();
    } catch (const CDataLayerException&) {
        result.status = Refused;
        // The commit was not reached, so no record is reported as imported.
        result.records = 0;
    }
    return result;
}
