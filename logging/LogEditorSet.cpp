/*
 * Sends each log entry to the editor for its kind, building that editor on the shared context for
 * each call.
 */
#include "LogEditorSet.h"

#include "ActivityEditors.h"
#include "JournalEditor.h"
#include "MealEditor.h"

#include <Activity.h>

bool CLogEditorSet::EditActivity(QWidget* parent, CActivity& activity)
{
    switch (activity.GetType()) {
    case CActivity::eActivityMeal:
        return CMealEditor(m_context).LogOrEditMeal(parent, activity);
    case CActivity::eActivityExercise:
        return CActivityEditors(m_context).EditExercise(parent, activity);
    case CActivity::eActivityOther:
        return CActivityEditors(m_context).EditOtherActivity(parent, activity);
    }
    // A type not handled above is not edited and gives false.
    return false;
}

bool CLogEditorSet::ViewActivity(QWidget* parent, CActivity& activity)
{
    // Only a meal has a summary view; every other type goes straight to its editor.
    if (activity.GetType() == CActivity::eActivityMeal)
        return CMealEditor(m_context).ViewMeal(parent, activity);
    return EditActivity(parent, activity);
}

bool CLogEditorSet::EditJournalEntry(QWidget* parent, CJournalEntry& entry)
{
    return CJournalEditor(m_context).EditJournalEntry(parent, entry);
}
