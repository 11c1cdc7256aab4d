#pragma once

#include "RecordPage.h"

#include <Activity.h>

class CDialogContext;

// The sheet of an exercise or another activity: stores the activity the pages filled with the
// program's save rules (points by the AutoCalcWWPoints setting). A save that fails keeps the sheet
// open with the user's edits and the data layer's reason.
class CActivitySheet : public CRecordSheet<CActivity>
{
    Q_OBJECT

public:
    CActivitySheet(CDialogContext& context, const QString& caption, CActivity& activity, QWidget* parent);

    bool IsSaved() const { return m_saved; }

protected:
    bool Store(CActivity& activity) override;

private:
    CDialogContext& m_context;
    bool m_saved = false;
};
