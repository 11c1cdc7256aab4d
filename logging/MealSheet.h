#pragma once

#include "PropertySheet.h"

#include <Activity.h>

class CDialogContext;
class CDlgFoodNutrients;
class CDlgMeal;

// The meal sheet: pages "Details" and "Nutrients" over a copy of the meal. "Done" writes the edits into
// the meal and saves a changed favourite flag of its food; the meal's own save is the caller's.
class CMealSheet : public CPropertySheet
{
    Q_OBJECT

public:
    CMealSheet(CDialogContext& context, CActivity& meal, QWidget* parent = nullptr);

    CDlgMeal* GetDetailsPage() const { return m_details; }
    CDlgFoodNutrients* GetNutrientsPage() const { return m_nutrients; }

protected:
    bool OnApply() override;

private:
    CActivity& m_meal;
    CDlgFoodNutrients* m_nutrients;
    CDlgMeal* m_details;
};
