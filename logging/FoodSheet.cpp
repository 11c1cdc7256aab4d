#include "FoodSheet.h"

#include "DialogContext.h"
#include "DialogRunner.h"
#include "DlgFood.h"
#include "DlgFoodCustom.h"
#include "DlgFoodNutrients.h"
#include "WaitCursor.h"

#include <Food.h>

CFoodSheet::CFoodSheet(CDialogContext& context, const CFood& food, QWidget* parent)
    : CPropertySheet(context.GetBoldFont(), tr("Food Item"), parent), m_food(food),
      m_details(new CDlgFood(context.GetDataLayer(), food, this))
{
    AddPage(m_details);
    if (food.IsCustomMeal()) {
        m_items = new CDlgFoodCustom(context, food.GetRefID(), this);
        AddPage(m_items);
        return;
    }
    m_nutrients = new CDlgFoodNutrients(this);
    AddPage(m_nutrients);
    // A factory food's nutrients are per 100 g and scaled by the serving's weight: only the points are
    // the user's to change.
    m_nutrients->SetReadOnly(!food.AreNutrientsAlreadyWeightAdjusted());
    m_nutrients->SetNutrientData(food.GetNutrientData());
}

bool CFoodSheet::OnApply()
{
    CFood edited = m_food;
    if (m_nutrients)
        edited.GetNutrientData() = m_nutrients->GetNutrientData();
    m_details->Save(edited);
    m_edited = edited;
    return true;
}

bool CFoodSheet::EditFood(CDialogContext& context, CFood& food, QWidget* parent)
{
    CFoodSheet sheet(context, food, parent);
    if (CDialogRunner::Run(sheet) != QDialog::Accepted)
        return false;
    // The food changes only when it was stored: a new one that failed stays new.
    CFood edited = sheet.m_edited;
    CWaitCursor wait;
    if (!context.GetDataLayer().Save(&edited, 0))
        return false;
    food = edited;
    return true;
}
