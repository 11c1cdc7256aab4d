#pragma once

#include "GraphSeries.h"

#include <SoftKeyDialog.h>

#include <JournalEntry.h>
#include <ObjectListT.h>

class CChartCtrl;
class CDialogContext;
class QCheckBox;
class QComboBox;
class QDateEdit;

// "Graphs": weight, sleep or pulse of the open profile's journal over a range of days, drawn as a
// line or as bars by the graph style setting. The entries of the chosen range are loaded again
// whenever the dates change, so a from date a year back shows the year. The chart hides when no
// entry qualifies.
class CDlgReportsGraphs : public CSoftKeyDialog
{
    Q_OBJECT

public:
    explicit CDlgReportsGraphs(CDialogContext& context, QWidget* parent = nullptr);

    // False when the journal could not be loaded; the dialog is then not shown.
    bool IsLoaded() const { return m_loaded; }

    QComboBox* GetGraphType() const { return m_graphType; }
    QDateEdit* GetFromDate() const { return m_fromDate; }
    QDateEdit* GetToDate() const { return m_toDate; }
    // Switches the to date on and off; off, the range has no end.
    QCheckBox* GetToDateOn() const { return m_toDateOn; }
    CChartCtrl* GetChart() const { return m_chart; }

private:
    // Loads the entries of the chosen days; false on a failed load.
    bool LoadEntries();
    void Generate();
    void OnDatesChanged();

    CDialogContext& m_context;
    QComboBox* m_graphType;
    QDateEdit* m_fromDate;
    QDateEdit* m_toDate;
    QCheckBox* m_toDateOn;
    CChartCtrl* m_chart;
    CObjectListT<CJournalEntry> m_entries;
    bool m_loaded = false;
};
