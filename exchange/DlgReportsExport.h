#pragma once

#include "SoftKeyDialog.h"

class CDialogContext;
class QComboBox;
class QDateEdit;

// "Export Data": one log of the open profile for a range of days into a CSV file. "Done" asks where to
// save; the dialog stays open when nothing was found or the file cannot be written, so that the user
// can change the range or the type and try again.
class CDlgReportsExport : public CSoftKeyDialog
{
    Q_OBJECT

public:
    explicit CDlgReportsExport(CDialogContext& context, QWidget* parent = nullptr);

    QComboBox* GetReportType() const { return m_reportType; }
    QDateEdit* GetFromDate() const { return m_fromDate; }
    QDateEdit* GetToDate() const { return m_toDate; }
    // Data rows written by the last export.
    int GetRowsWritten() const { return m_rowsWritten; }

protected:
    bool OnDone() override;

private:
    CDialogContext& m_context;
    QComboBox* m_reportType;
    QDateEdit* m_fromDate;
    QDateEdit* m_toDate;
    int m_rowsWritten = 0;
};
