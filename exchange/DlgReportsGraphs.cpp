/*
 * Builds the graphs dialog: a graph type, a from date, a to date guarded by a checkbox, and a
 * chart, defaulting to the last seven days. LoadEntries reads the open profile's journal for the
 * chosen range into m_entries. Generate turns those entries into chart points through CGraphSeries
 * and hides the chart when none qualify. Date edits and the checkbox reload before they
 * regenerate, while a change of graph type only regenerates from the entries already loaded. The
 * constructor's first load alone sets IsLoaded.
 */
#include "DlgReportsGraphs.h"

#include <ChartCtrl.h>
#include <DatePicker.h>
#include <DialogContext.h>
#include <OleDate.h>
#include <WaitCursor.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The last day a range without an end reaches.
const QDate kEndOfTime(9999, 12, 31);

} // namespace

CDlgReportsGraphs::CDlgReportsGraphs(CDialogContext& context, QWidget* parent)
    : CSoftKeyDialog(context.GetBoldFont(), tr("Graphs"), parent), m_context(context),
      m_graphType(new QComboBox(this)),
      // The last seven days, today included.
      m_fromDate(NewDatePicker(this, COleDate::LocalNow().date().addDays(-6))),
      m_toDate(NewDatePicker(this, COleDate::LocalNow().date())), m_toDateOn(new QCheckBox(tr("To:"), this)),
      m_chart(new CChartCtrl(this))
{
    m_graphType->addItems({tr("Weight"), tr("Sleep"), tr("Pulse Rate")});
    m_toDateOn->setChecked(true);

    auto* layout = new QVBoxLayout(Content());
    const int margin = SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(tr("Graph:"), this), 0, 0);
    fields->addWidget(m_graphType, 0, 1);
    fields->addWidget(new QLabel(tr("From:"), this), 1, 0);
    fields->addWidget(m_fromDate, 1, 1);
    fields->addWidget(m_toDateOn, 2, 0);
    fields->addWidget(m_toDate, 2, 1);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    // Room for a week of date labels side by side.
    m_chart->setMinimumSize(420, 360);
    // The chart's place is kept while nothing qualifies, so the dialog opens at its full size and does not
    // grow past the screen's edge, or jump, when a change of dates brings the chart back.
    QSizePolicy keepPlace = m_chart->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_chart->setSizePolicy(keepPlace);
    layout->addWidget(m_chart, 1);

    {
        CWaitCursor wait;
        // Only this first load's result is stored; the reloads in OnDatesChanged do not change
        // m_loaded.
        m_loaded = LoadEntries();
    }
    // The signals are connected after the first load and draw, so setting the initial values above
    // triggers no reload.
    Generate();
    connect(m_graphType, &QComboBox::currentIndexChanged, this, &CDlgReportsGraphs::Generate);
    connect(m_fromDate, &QDateEdit::dateChanged, this, &CDlgReportsGraphs::OnDatesChanged);
    connect(m_toDate, &QDateEdit::dateChanged, this, &CDlgReportsGraphs::OnDatesChanged);
    connect(m_toDateOn, &QCheckBox::toggled, this, [this](bool on) {
        m_toDate->setEnabled(on);
        OnDatesChanged();
    });
}

bool CDlgReportsGraphs::LoadEntries()
{
    m_entries.Clear();
    const double from = COleDate::FromDate(m_fromDate->date());
    // With the checkbox off the load reaches kEndOfTime, so every entry from the from date onward
    // is read.
    const double to = COleDate::FromDate(m_toDateOn->isChecked() ? m_toDate->date() : kEndOfTime);
    // The load's result is compared with 0, so any non-zero value counts as a successful load.
    return m_context.GetDataLayer().Load(&m_entries, m_context.GetOpenProfileId(), from, to, eAllRecords) !=
           0;
}

void CDlgReportsGraphs::OnDatesChanged()
{
    {
        CWaitCursor wait;
        LoadEntries();
    }
    Generate();
}

void CDlgReportsGraphs::Generate()
{
    const double from = COleDate::FromDate(m_fromDate->date());
    std::optional<double> to;
    if (m_toDateOn->isChecked())
        to = COleDate::FromDate(m_toDate->date().addDays(1));
    // The max turns the -1 a combo reports with no selection into 0, the weight graph.
    const auto type = static_cast<CGraphSeries::Type>(std::max(0, m_graphType->currentIndex()));
    // Graph style 1 draws bars; any other value draws lines.
    m_chart->SetStyle(m_context.GetSettings().GetGraphStyle() == 1 ? CChartCtrl::eBars : CChartCtrl::eLines);
    m_chart->SetXCaption(tr("Date"));
    m_chart->SetTitle(CGraphSeries::Title(type));
    m_chart->SetYCaption(CGraphSeries::YCaption(type, m_context.GetSettings()));
    m_chart->SetPoints(CGraphSeries::Build(m_entries, type, from, to));
    // Hiding an empty chart keeps its place, because the size policy set in the constructor
    // retains its size when hidden.
    m_chart->setVisible(!m_chart->GetPoints().empty());
    m_chart->update();
}
