/*
 * Runs the single-food commands of the food database through the locate-food wizard, the food
 * sheet and the data layer. Edit and delete first pick a food by RefID and load it. New foods
 * start as favourites and are reported by name only once the sheet saved them. A new custom meal
 * is stored empty before its sheet opens and deleted again when the sheet does not save.
 */
#include "FoodCommands.h"

#include "DialogContext.h"
#include "FoodSheet.h"
#include "LocateFood.h"
#include "MealTexts.h"
#include "MessageBox.h"
#include "WaitCursor.h"

#include <Food.h>
#include <ObjectListT.h>

#include <QCoreApplication>

void CFoodCommands::NewFoodItem(QWidget* parent)
{
    CFood food;
    food.SetIsFavorite(1);
    if (CFoodSheet::EditFood(m_context, food, parent))
        ReportAdded(parent, food);
}

void CFoodCommands::NewCustomMeal(QWidget* parent)
{
    CFood meal;
    meal.SetIsFavorite(1);
    meal.SetCategoryId(CFood::kCustomMealCategoryId);
    meal.SetUnit1(CMealTexts::CustomMeal().toStdWString().c_str());
    {
        CWaitCursor wait;
        // A custom meal that cannot be stored gets no sheet at all.
        if (!m_context.GetDataLayer().Save(&meal, 0))
            return;
    }
    if (CFoodSheet::EditFood(m_context, meal, parent)) {
        ReportAdded(parent, meal);
        return;
    }
    CWaitCursor wait;
    // Reached on "Cancel" or a failed save: removes the empty record stored above.
    m_context.GetDataLayer().Delete(&meal);
}

int CFoodCommands::RemoveAbandonedCustomMeals(CDataLayer& dataLayer)
{
    CObjectListT<CFood> meals;
    if (!dataLayer.Load(&meals, nullptr, CFood::kCustomMealCategoryId, 0, eAllRecords))
        return 0;
    int removed = 0;
    for (int i = 0; i < meals.GetCount(); ++i) {
        CFood* meal = meals.Get(i);
        // A description whose first character is the terminator marks a nameless meal; a delete
        // that fails is not counted.
        if (*meal->GetDescription() == L'\0' && dataLayer.Delete(meal))
            ++removed;
    }
    return removed;
}

void CFoodCommands::ReportAdded(QWidget* parent, const CFood& food)
{
    CMessageBox::ShowInformation(
        parent, QCoreApplication::translate("CFoodCommands", "\"%1\" has been added to the food database.")
                    .arg(QString::fromWCharArray(food.GetDescription())));
}

void CFoodCommands::EditFoodItem(QWidget* parent)
{
    CFood food;
    if (PickFood(parent, food))
        CFoodSheet::EditFood(m_context, food, parent);
}

void CFoodCommands::DeleteFoodItem(QWidget* parent)
{
    CFood food;
    if (!PickFood(parent, food))
        return;
    if (CMessageBox::Show(
            parent, CMessageBox::Question,
            QCoreApplication::translate("CFoodCommands", "Permanently delete this food from the database?"),
            CMessageBox::YesNo) != CMessageBox::AnswerYes)
        return;
    CWaitCursor wait;
    m_context.GetDataLayer().Delete(&food);
}

bool CFoodCommands::PickFood(QWidget* parent, CFood& food)
{
    // With the manual option hidden the result is a RefID or kCancelled, so anything not above
    // zero means nothing was picked.
    const int refId = CLocateFood(m_context).LocateFood(parent, true);
    if (refId <= 0)
        return false;
    food.SetRefID(static_cast<uint32_t>(refId));
    // True only when the picked food loads.
    return m_context.GetDataLayer().Load(&food) != 0;
}
