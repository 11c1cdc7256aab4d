#pragma once

#include "SoftKeyDialog.h"

#include <functional>

class CActivity;
class CDialogContext;
class QLabel;
class QTreeWidget;

// "Meal Summary": one logged meal, read-only, with its totals for the servings eaten, and for a custom
// meal its components. "Edit" opens the meal's editor and shows the values again.
class CDlgMealSummary : public CSoftKeyDialog
{
    Q_OBJECT

public:
    // edit: runs the meal's editor on the meal, true when it saved.
    CDlgMealSummary(CDialogContext& context, CActivity& meal, std::function<bool()> edit,
                    QWidget* parent = nullptr);

    // "Edit", as the soft key does it.
    void Edit();
    // Whether an edit from here saved the meal.
    bool IsSaved() const { return m_saved; }

    // Calories, carbs, fat, protein, fibre, points, serving.
    QLabel* GetValue(int index) const { return m_values[index]; }
    QLabel* GetCaption(int index) const { return m_captions[index]; }
    QTreeWidget* GetComponentList() const { return m_components; }

private:
    void ShowMeal();

    CDialogContext& m_context;
    CActivity& m_meal;
    std::function<bool()> m_edit;
    QLabel* m_captions[7];
    QLabel* m_values[7];
    QTreeWidget* m_components;
    bool m_saved = false;
};
