#include "MealSheet.h"

#include "DialogContext.h"
#include "DlgFoodNutrients.h"
#include "DlgMeal.h"
#include "MealTexts.h"

#include <Food.h>

CMealSheet::CMealSheet(CDialogContext& context, CActivity& meal, QWidget* parent)
    : CPropertySheet(context.GetBoldFont(), tr("Meal"), parent), m_meal(meal),
      m_nutrients(new CDlgFoodNutrients(this)),
      m_details(new CDlgMeal(context.GetDataLayer(), *m_nutrients, this))
{
    AddPage(m_details);
    AddPage(m_nutrients);
    m_details->Load(meal);

    // A custom meal's nutrients are its components' sum, and a factory food's come from its weight; the
    // nutrients of a food made in the program, or of a meal typed in, are its own to edit.
    CFood food;
    food.SetRefID(meal.GetReferenceID());
    const bool loaded = meal.GetReferenceID() != 0 && context.GetDataLayer().Load(&food) != 0;
    if (!loaded)
        food = CFood();
    const bool customMeal = (loaded && food.IsCustomMeal()) ||
                            QString::fromWCharArray(meal.GetNotes()) == CMealTexts::CustomMeal();
    m_nutrients->SetReadOnly(customMeal || !food.AreNutrientsAlreadyWeightAdjusted());
    m_nutrients->SetNutrientData(meal.GetNutrientData());
}

bool CMealSheet::OnApply()
{
    CActivity edited = m_meal;
    m_details->Save(edited);
    edited.SetNutrientData(m_nutrients->GetNutrientData());
    // The favourite flag belongs to the food and is kept whatever becomes of the meal.
    m_details->SaveFavorite();
    m_meal = edited;
    return true;
}
