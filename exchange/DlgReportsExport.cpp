/*
 * Builds the export dialog with a report type and a from/to pair, defaulting to the first of this
 * month through tomorrow. On Done it writes the chosen log of the open profile to a CSV file
 * through CCsvExport::Run. The row count Run returns decides the outcome. Zero discards the file
 * and reports that no data was found. A negative count or a failed commit discards it and warns. A
 * positive count commits the file, records the count for GetRowsWritten and returns true so the
 * dialog closes.
 */
#include "DlgReportsExport.h"

#include "CsvExport.h"
#include "DialogContext.h"
#include "FileDialog.h"
#include "Format.h"
#include "MessageBox.h"
#include "OleDate.h"
#include "WaitCursor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QSaveFile>

namespace {

QDateEdit* DatePicker(const QDate& date, QWidget* parent)
{
    auto* picker = new QDateEdit(date, parent);
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

CDlgReportsExport::CDlgReportsExport(CDialogContext& context, QWidget* parent)
    : CSoftKeyDialog(context.GetBoldFont(), tr("Export Data"), parent), m_context(context),
      m_reportType(new QComboBox(this)), m_fromDate(nullptr), m_toDate(nullptr)
{
    const QDate today = COleDate::LocalNow().date();
    m_fromDate = DatePicker(QDate(today.year(), today.month(), 1), this);
    // OnDone adds one more day to this date, so the default span ends at the midnight after
    // tomorrow.
    m_toDate = DatePicker(today.addDays(1), this);
    m_reportType->addItems({tr("Daily Food Intake"), tr("Daily Exercise Log"), tr("Daily Journal")});
    auto* layout = new QFormLayout(Content());
    const int margin = SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addRow(tr("Report type:"), m_reportType);
    layout->addRow(tr("From:"), m_fromDate);
    layout->addRow(tr("To:"), m_toDate);
}

bool CDlgReportsExport::OnDone()
{
    const int report = m_reportType->currentIndex();
    // The index is cast to CCsvExport::Report below, so anything outside the enum's first and last
    // report, including -1 for no selection, stops here.
    if (report < CCsvExport::FoodIntake || report > CCsvExport::Journal)
        return false;
    const QString path = CFileDialog::GetSaveFileName(this, windowTitle(), m_reportType->currentText(),
                                                      tr("CSV Files (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return false;
    // The whole of the to day is included: from <= date < the day after.
    const double from = COleDate::FromDate(m_fromDate->date());
    const double to = COleDate::FromDate(m_toDate->date().addDays(1));
    // Reset before writing, so a failed or empty export does not leave the previous count visible
    // through GetRowsWritten.
    m_rowsWritten = 0;
    // Written beside the chosen name and renamed over it at the end, so that a failed or empty export
    // leaves a file that was there before untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        CMessageBox::ShowWarning(this, CFormat::Fill(tr("Cannot access %s."), {path}));
        return false;
    }
    int rows = 0;
    {
        CWaitCursor wait;
        rows = CCsvExport::Run(m_context.GetDataLayer(), m_context.GetOpenProfileId(),
                               static_cast<CCsvExport::Report>(report), from, to, file,
                               CFormat::WeightUnit(m_context.GetSettings()));
    }
    if (rows == 0) {
        // cancelWriting drops the partial output before commit is ever reached, so no empty file
        // replaces the target.
        file.cancelWriting();
        CMessageBox::ShowInformation(this, tr("No data was found for the selected date range."));
        return false;
    }
    if (rows < 0 || !file.commit()) {
        file.cancelWriting();
        CMessageBox::ShowWarning(this, CFormat::Fill(tr("Cannot access %s."), {path}));
        return false;
    }
    m_rowsWritten = rows;
    CMessageBox::ShowInformation(this, CFormat::Fill(tr("Successfully saved %s."), {path}));
    return true;
}
