#pragma once

#include "PropertySheet.h"

#include <Food.h>

class CDialogContext;
class CDlgFood;
class CDlgFoodCustom;
class CDlgFoodNutrients;

// The food sheet: "Details", then "Nutrients" for a food or "Food Items" for a custom meal. "Done" saves
// the food; a custom meal's own nutrients are never written, they are always its parts' sum.
class CFoodSheet : public CPropertySheet
{
    Q_OBJECT

public:
    CFoodSheet(CDialogContext& context, const CFood& food, QWidget* parent = nullptr);

    // Runs the sheet on the food; true when it was saved.
    static bool EditFood(CDialogContext& context, CFood& food, QWidget* parent);

    CDlgFood* GetDetailsPage() const { return m_details; }
    // Null for a custom meal.
    CDlgFoodNutrients* GetNutrientsPage() const { return m_nutrients; }
    // Null unless the food is a custom meal.
    CDlgFoodCustom* GetItemsPage() const { return m_items; }

protected:
    bool OnApply() override;

private:
    const CFood& m_food;
    // What "Done" took from the pages, for EditFood to store.
    CFood m_edited;
    CDlgFood* m_details;
    CDlgFoodNutrients* m_nutrients = nullptr;
    CDlgFoodCustom* m_items = nullptr;
};
