#pragma once

#include <SoftKeyDialog.h>

class CDialogContext;
class QDateEdit;

// "Delete Old Data": removes every logged activity and journal entry of the open profile from the
// first chosen day to the end of the last, after "Are you sure?". Foods, exercises, categories and
// profiles stay. The dialog closes (accepted) only when the deletion went through.
class CDlgDeleteOldData : public CSoftKeyDialog
{
    Q_OBJECT

public:
    explicit CDlgDeleteOldData(CDialogContext& context, QWidget* parent = nullptr);

    QDateEdit* GetFromDate() const { return m_fromDate; }
    QDateEdit* GetToDate() const { return m_toDate; }

protected:
    bool OnDone() override;

private:
    CDialogContext& m_context;
    QDateEdit* m_fromDate;
    QDateEdit* m_toDate;
};
