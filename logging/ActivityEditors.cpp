/*
 * Opens the record sheets for exercises and other activities. EditExercise first loads the open
 * profile under a wait cursor and stops with a message when its weight is not positive. Otherwise
 * it passes that weight to the exercise page. EditOtherActivity needs no profile. Both add their
 * pages in display order and return true only when the sheet was accepted and its store succeeded.
 */
#include "ActivityEditors.h"

#include "ActivitySheet.h"
#include "DialogContext.h"
#include "DialogRunner.h"
#include "DlgActivity.h"
#include "DlgExercise.h"
#include "DlgExerciseOptional.h"
#include "DlgNotes.h"
#include "MessageBox.h"
#include "WaitCursor.h"

#include <Profile.h>

QString CActivityEditors::NoWeightMessage()
{
    return QObject::tr(
        "Before logging exercises, you need to enter your weight. Set your weight by creating a "
        "Daily Journal Entry.");
}

bool CActivityEditors::EditExercise(QWidget* parent, CActivity& activity)
{
    CProfile profile;
    profile.SetRefID(m_context.GetOpenProfileId());
    {
        CWaitCursor wait;
        // A zero id or a failed load returns false without any message, unlike the missing weight
        // below.
        if (profile.GetRefID() == 0 || !m_context.GetDataLayer().Load(&profile))
            return false;
    }
    if (profile.GetProfileWeight() <= 0) {
        CMessageBox::ShowInformation(parent, NoWeightMessage());
        return false;
    }
    CActivitySheet sheet(m_context, QObject::tr("Exercise"), activity, parent);
    sheet.AddRecordPage(new CDlgExercise(m_context, profile.GetProfileWeight(), &sheet));
    sheet.AddRecordPage(new CDlgExerciseOptional(&sheet));
    sheet.AddRecordPage(new CRecordNotes<CActivity>(&sheet));
    // Acceptance alone is not enough; IsSaved tells whether Store actually wrote the activity.
    return CDialogRunner::Run(sheet) == QDialog::Accepted && sheet.IsSaved();
}

bool CActivityEditors::EditOtherActivity(QWidget* parent, CActivity& activity)
{
    CActivitySheet sheet(m_context, QObject::tr("Other Activity"), activity, parent);
    sheet.AddRecordPage(new CDlgActivity(&sheet));
    sheet.AddRecordPage(new CRecordNotes<CActivity>(&sheet));
    return CDialogRunner::Run(sheet) == QDialog::Accepted && sheet.IsSaved();
}
