#pragma once

#include <ChartCtrl.h>

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

class CJournalEntry;
class IAppSettings;
template <class T> class IBizObjectList;

// The points of a journal graph, apart from any drawing: which entries qualify, their values and the
// date labels of every s-th point, so that a handful of labels stay readable under many points.
class CGraphSeries
{
public:
    enum Type
    {
        eWeight = 0,
        eSleep = 1,
        ePulse = 2,
    };

    // The measure of an entry that the graph type plots.
    static double Measure(const CJournalEntry& entry, Type type);
    // Every point labelled below 7 points; otherwise every (n / 6)-th, at least every second.
    static int LabelStep(int count);
    // Entries whose measure is not 0 and whose date is from from on and, with an end, before it. Each
    // value is plotted as measured (7.5 hours stay 7.5).
    static std::vector<SChartPoint> Build(const IBizObjectList<CJournalEntry>& entries, Type type,
                                          double from, std::optional<double> to,
                                          const QLocale& locale = QLocale());

    static QString Title(Type type);
    static QString YCaption(Type type, const IAppSettings& settings);
};
