/*
 * Turns journal entries into chart points. Measure picks weight, sleep or pulse, and Qualifies
 * keeps the entries whose measure is non-zero and whose date lies in the half-open range. Build
 * counts the qualifying entries in a first pass so LabelStep can space the date labels, then makes
 * the points in a second pass. Title and YCaption give the translated texts for each type, and the
 * weight caption names the unit taken from settings.
 */
#include "GraphSeries.h"

#include <Format.h>

#include <IBizObjectList.h>
#include <JournalEntry.h>

#include <QCoreApplication>

namespace {

bool Qualifies(const CJournalEntry& entry, CGraphSeries::Type type, double from, std::optional<double> to)
{
    const double date = entry.GetEntryDate();
    // A measure of 0 is treated as not recorded, so such entries add no point at 0 and are left
    // out of the label count.
    return CGraphSeries::Measure(entry, type) != 0 && date >= from && (!to || date < *to);
}

QString Tr(const char* text)
{
    // Translated under the CGraphSeries context, since these free functions have no tr of their
    // own.
    return QCoreApplication::translate("CGraphSeries", text);
}

} // namespace

double CGraphSeries::Measure(const CJournalEntry& entry, Type type)
{
    switch (type) {
    case eSleep:
        return entry.GetSleep();
    case ePulse:
        return entry.GetPulse();
    case eWeight:
        break;
    }
    return entry.GetWeight();
}

int CGraphSeries::LabelStep(int count)
{
    if (count < 7)
        return 1;
    // Example: 7 points give max(2, 1) = 2, so labels fall on points 0, 2, 4 and 6. 30 points give
    // 5, so labels fall on points 0, 5, 10 and so on.
    return std::max(2, count / 6);
}

std::vector<SChartPoint> CGraphSeries::Build(const IBizObjectList<CJournalEntry>& entries, Type type,
                                             double from, std::optional<double> to, const QLocale& locale)
{
    int count = 0;
    for (int i = 0; i < entries.GetCount(); ++i)
        count += Qualifies(*entries.Get(i), type, from, to) ? 1 : 0;
    const int step = LabelStep(count);
    std::vector<SChartPoint> points;
    points.reserve(count);
    for (int i = 0; i < entries.GetCount(); ++i) {
        const CJournalEntry& entry = *entries.Get(i);
        if (!Qualifies(entry, type, from, to))
            continue;
        // points.size() is the index of the point about to be added, so the first qualifying point
        // is always labelled.
        const bool labelled = points.size() % step == 0;
        points.push_back(
            {labelled ? CFormat::DateText(entry.GetEntryDate(), locale) : QString(), Measure(entry, type)});
    }
    return points;
}

QString CGraphSeries::Title(Type type)
{
    switch (type) {
    case eSleep:
        return Tr("Sleep Tracker");
    case ePulse:
        return Tr("Pulse Rate");
    case eWeight:
        break;
    }
    return Tr("Weight Tracker");
}

QString CGraphSeries::YCaption(Type type, const IAppSettings& settings)
{
    switch (type) {
    case eSleep:
        return Tr("Sleep (hours)");
    case ePulse:
        return Tr("Pulse (bpm)");
    case eWeight:
        break;
    }
    return CFormat::Fill(Tr("Weight (%s)"), {CFormat::WeightUnit(settings)});
}
