/*
 * Logs, edits and views meals stored as activities through the context's data layer. A new meal is
 * filled from a located food or typed in. CMealSheet only writes edits into the activity, so every
 * accepted sheet is followed by SaveMeal. ViewMeal routes the summary's edit command back into
 * LogOrEditMeal.
 */
#include "MealEditor.h"

#include "DialogContext.h"
#include "DialogRunner.h"
#include "DlgMealSummary.h"
#include "LocateFood.h"
#include "MealSheet.h"
#include "MealTexts.h"
#include "WaitCursor.h"

#include <Activity.h>
#include <Food.h>

bool CMealEditor::LogOrEditMeal(QWidget* parent, CActivity& activity)
{
    // RefID 0 marks an activity that has never been saved.
    if (activity.GetRefID() == 0)
        return NewMeal(parent, activity);
    return RunMealSheet(parent, activity) && SaveMeal(activity);
}

bool CMealEditor::NewMeal(QWidget* parent, CActivity& activity)
{
    // The result is a food RefID or one of the markers kCancelled and kManualEntry.
    const int located = CLocateFood(m_context).LocateFood(parent, false);
    if (located == CLocateFood::kCancelled)
        return false;
    // A typed-in meal reaches the log only once its sheet is accepted and saved.
    if (located == CLocateFood::kManualEntry) {
        activity.SetNumUnits(1);
        activity.SetReferenceID(0);
        activity.SetNotes(L"");
        return RunMealSheet(parent, activity) && SaveMeal(activity);
    }

    CFood food;
    food.SetRefID(static_cast<uint32_t>(located));
    {
        CWaitCursor wait;
        if (!m_context.GetDataLayer().Load(&food))
            return false;
    }
    activity.SetDescription(food.GetDescription());
    activity.SetNumUnits(1);
    activity.SetReferenceID(food.GetRefID());
    CNutrientData nutrients;
    if (food.IsCustomMeal()) {
        m_context.GetDataLayer().GetCustomMealCumulativeNutrientData(food.GetRefID(), &nutrients);
        // This serving text doubles as the marker that makes the sheet's nutrients read-only.
        activity.SetNotes(CMealTexts::CustomMeal().toStdWString().c_str());
    } else {
        // Nutrients for one serving at the weight of the food's first unit.
        food.CalcNutrientData(food.GetWeight1(), nutrients);
        activity.SetNotes(food.GetUnit1());
    }
    activity.SetNutrientData(nutrients);
    // The meal is saved before any sheet opens, so the log keeps it even when no sheet follows.
    if (!SaveMeal(activity))
        return false;
    if (!m_context.GetSettings().GetMealInstantEdit() || food.IsCustomMeal())
        return true;

    if (RunMealSheet(parent, activity))
        return SaveMeal(activity);
    // An abandoned new meal does not stay in the log.
    CWaitCursor wait;
    m_context.GetDataLayer().Delete(&activity);
    return false;
}

bool CMealEditor::SaveMeal(CActivity& activity)
{
    CWaitCursor wait;
    // The data layer reports success as nonzero.
    return m_context.GetDataLayer().Save(&activity, m_context.GetSettings().GetAutoCalcWWPoints(), 0, 0) != 0;
}

bool CMealEditor::RunMealSheet(QWidget* parent, CActivity& activity)
{
    CMealSheet sheet(m_context, activity, parent);
    return CDialogRunner::Run(sheet) == QDialog::Accepted;
}

bool CMealEditor::ViewMeal(QWidget* parent, CActivity& activity)
{
    // The summary's edit command reuses LogOrEditMeal on the same activity and records whether
    // that saved it.
    CDlgMealSummary summary(
        m_context, activity, [this, parent, &activity] { return LogOrEditMeal(parent, activity); }, parent);
    CDialogRunner::Run(summary);
    return summary.IsSaved();
}
