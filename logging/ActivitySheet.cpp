/*
 * Stores the activity that the sheet's pages filled: an exercise first needs its exercise record
 * to load, then the data layer saves under a wait cursor, and a failed save is shown together with
 * the data layer's reason when it gives one.
 */
#include "ActivitySheet.h"

#include "DialogContext.h"
#include "MessageBox.h"
#include "WaitCursor.h"

#include <Exercise.h>

CActivitySheet::CActivitySheet(CDialogContext& context, const QString& caption, CActivity& activity,
                               QWidget* parent)
    : CRecordSheet<CActivity>(context.GetBoldFont(), caption, activity, parent), m_context(context)
{}

bool CActivitySheet::Store(CActivity& activity)
{
    CDataLayer& dataLayer = m_context.GetDataLayer();
    if (activity.GetType() == CActivity::eActivityExercise) {
        // An exercise is costed from its type: without one there is nothing to save.
        CExercise exercise;
        exercise.SetRefID(activity.GetReferenceID());
        // Returns true while m_saved stays false, so IsSaved reports that nothing was written.
        if (exercise.GetRefID() == 0 || !dataLayer.Load(&exercise))
            return true;
    }
    {
        CWaitCursor wait;
        // Any non-zero result from Save counts as saved.
        m_saved = dataLayer.Save(&activity, m_context.GetSettings().GetAutoCalcWWPoints(), 0, 0) != 0;
    }
    if (!m_saved) {
        const std::string reason = dataLayer.GetLastErrorMessage();
        CMessageBox::ShowError(
            this, reason.empty()
                      ? tr("The activity could not be saved.")
                      : tr("The activity could not be saved: %1").arg(QString::fromStdString(reason)));
    }
    return m_saved;
}
