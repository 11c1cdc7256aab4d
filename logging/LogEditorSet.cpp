#include "LogEditorSet.h"

#include "ActivityEditors.h"
#include "JournalEditor.h"

#include <Activity.h>

bool CLogEditorSet::EditActivity(QWidget* parent, CActivity& activity)
{
    switch (activity.GetType()) {
    case CActivity::eActivityMeal:
        return false; // the meal editor comes with its own library part
    case CActivity::eActivityExercise:
        return CActivityEditors(m_context).EditExercise(parent, activity);
    case CActivity::eActivityOther:
        return CActivityEditors(m_context).EditOtherActivity(parent, activity);
    }
    return false;
}

bool CLogEditorSet::ViewActivity(QWidget* parent, CActivity& activity)
{
    if (activity.GetType() == CActivity::eActivityMeal)
        return false; // the meal summary comes with the meal editor
    return EditActivity(parent, activity);
}

bool CLogEditorSet::EditJournalEntry(QWidget* parent, CJournalEntry& entry)
{
    return CJournalEditor(m_context).EditJournalEntry(parent, entry);
}
