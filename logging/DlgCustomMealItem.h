#pragma once

#include "SoftKeyDialog.h"

#include <CustomMealItem.h>

#include <vector>

class CDecimalField;
class CDialogContext;
class CFood;
class QComboBox;

// "Edit Custom Meal": how many servings of which size one part of a custom meal holds. The caption is
// the part's food.
class CDlgCustomMealItem : public CSoftKeyDialog
{
    Q_OBJECT

public:
    CDlgCustomMealItem(CDialogContext& context, const CFood& child, const CCustomMealItem& item,
                       QWidget* parent = nullptr);

    // Runs the dialog on the part and saves it on "Done"; true when it was saved. A part whose food is
    // gone is not edited.
    static bool EditComponent(CDialogContext& context, CCustomMealItem& item, QWidget* parent);

    // Puts the quantity and the serving's weight into the part.
    void Apply(CCustomMealItem& item) const;

    CDecimalField* GetQuantity() const { return m_quantity; }
    QComboBox* GetServings() const { return m_servings; }

protected:
    bool OnDone() override;

private:
    void FillServings(const CFood& child, float servingWeight);

    CDecimalField* m_quantity;
    QComboBox* m_servings;
    // The weight each row of the Servings list stands for.
    std::vector<float> m_weights;
    // The quantity as stored, kept while the field shows the text it was given: the field rounds.
    float m_numUnits;
    QString m_shown;
};
