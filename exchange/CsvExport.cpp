/*
 * Writes one report of a profile as comma-separated lines through CCsvWriter. Run picks the
 * activity writer or the journal writer by report. Each writer loads the records of the range,
 * keeps those in from <= d < to and counts the lines it writes. A failed header or row write
 * returns -1 at once.
 */
#include "CsvExport.h"

#include "CsvWriter.h"

#include <DataLayer.h>
#include <JournalEntry.h>
#include <ObjectListT.h>

namespace {

int WriteActivities(CDataLayer& dataLayer, uint32_t profileId, CActivity::ActivityType type, double from,
                    double to, CCsvWriter& writer)
{
    // Nothing is loaded when even the header cannot be written.
    if (!writer.WriteActivityHeader(type))
        return -1;
    CObjectListT<CActivity> list;
    dataLayer.Load(&list, profileId, from, to, eAllRecords);
    int rows = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        // The load is given no activity type, so records of the other type are dropped by the test
        // below.
        const CActivity* activity = list.Get(i);
        // The range load works in whole days; this test is what bounds the file.
        if (activity->GetType() != type || activity->GetDate() < from || activity->GetDate() >= to)
            continue;
        if (!writer.WriteActivity(*activity))
            return -1;
        ++rows;
    }
    return rows;
}

int WriteJournal(CDataLayer& dataLayer, uint32_t profileId, double from, double to, const QString& weightUnit,
                 CCsvWriter& writer)
{
    if (!writer.WriteJournalHeader(weightUnit))
        return -1;
    CObjectListT<CJournalEntry> list;
    dataLayer.Load(&list, profileId, from, to, eAllRecords);
    int rows = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CJournalEntry* entry = list.Get(i);
        // The range is half-open, as for activities: an entry dated exactly at to belongs to the
        // next range.
        if (entry->GetEntryDate() < from || entry->GetEntryDate() >= to)
            continue;
        if (!writer.WriteJournal(*entry))
            return -1;
        ++rows;
    }
    return rows;
}

} // namespace

int CCsvExport::Run(CDataLayer& dataLayer, uint32_t profileId, Report report, double from, double to,
                    QIODevice& device, const QString& weightUnit, const QLocale& locale)
{
    CCsvWriter writer(device, locale);
    switch (report) {
    case FoodIntake:
        return WriteActivities(dataLayer, profileId, CActivity::eActivityMeal, from, to, writer);
    case ExerciseLog:
        return WriteActivities(dataLayer, profileId, CActivity::eActivityExercise, from, to, writer);
    case Journal:
        return WriteJournal(dataLayer, profileId, from, to, weightUnit, writer);
    }
    // Reached only for a value outside the enumeration; in that case nothing is written and 0 is
    // returned.
    return 0;
}
