/*
 * Edits the quantity and serving size of one part of a custom meal, with the part's food name as
 * the caption. EditComponent loads that food, and the dialog fills the Servings list from its
 * servings, one weight per row. On "Done" the quantity is checked, and Apply copies it and the
 * chosen row's weight into a copy of the part, which is then saved. The caller's part is replaced
 * only when the save succeeds.
 */
#include "DlgCustomMealItem.h"

#include "DecimalField.h"
#include "DialogContext.h"
#include "DialogRunner.h"
#include "FoodServings.h"
#include "HeaderBand.h"
#include "MealTexts.h"
#include "WaitCursor.h"

#include <Food.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

CDlgCustomMealItem::CDlgCustomMealItem(CDialogContext& context, const CFood& child,
                                       const CCustomMealItem& item, QWidget* parent)
    : CSoftKeyDialog(context.GetBoldFont(), tr("Edit Custom Meal"), parent),
      m_quantity(new CDecimalField(Content())), m_servings(new QComboBox(Content())),
      m_numUnits(item.GetNumUnits())
{
    const QString name = QString::fromWCharArray(child.GetDescription());
    Header()->SetCaption(name);
    setWindowTitle(name);

    auto* grid = new QGridLayout(Content());
    const int margin = SideMargin(this);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->addWidget(new QLabel(tr("Quantity:"), Content()), 0, 0);
    grid->addWidget(m_quantity, 0, 1);
    grid->addWidget(new QLabel(tr("Servings:"), Content()), 1, 0);
    grid->addWidget(m_servings, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    FillServings(child, item.GetServingWeight());
    m_quantity->SetValue(m_numUnits, 3);
    // The text the field shows for the stored quantity; OnDone compares against it to tell whether
    // the user typed anything.
    m_shown = m_quantity->text();
}

void CDlgCustomMealItem::FillServings(const CFood& child, float servingWeight)
{
    for (const CFoodServing& serving : FoodServings(child)) {
        m_servings->addItem(serving.unit);
        m_weights.push_back(serving.weight);
    }
    // A food with no servings gets one fixed row carrying its first weight, and the list is
    // disabled since there is nothing to choose.
    if (m_weights.empty()) {
        m_servings->addItem(CMealTexts::DefaultServing());
        m_weights.push_back(child.GetWeight1());
        m_servings->setEnabled(false);
    }
    // The first row unless a later one is the serving the part has.
    int selected = 0;
    // Matching starts at row 1 and needs exact float equality; a weight of 0 or less keeps row 0.
    // For example, weights {28, 100, 240} with a serving weight of 240 select row 2.
    for (int row = 1; row < static_cast<int>(m_weights.size()) && servingWeight > 0; ++row) {
        if (m_weights[row] == servingWeight) {
            selected = row;
            break;
        }
    }
    m_servings->setCurrentIndex(selected);
}

bool CDlgCustomMealItem::OnDone()
{
    double value = 0;
    // An unreadable quantity keeps the dialog open.
    if (!m_quantity->Read(value))
        return false;
    // Untouched text keeps the stored value at full precision instead of the field's rounded one.
    if (m_quantity->text() != m_shown)
        m_numUnits = static_cast<float>(value);
    return true;
}

void CDlgCustomMealItem::Apply(CCustomMealItem& item) const
{
    item.SetNumUnits(m_numUnits);
    const int row = m_servings->currentIndex();
    // With no valid row, the serving weight stays as it was.
    if (row >= 0 && row < static_cast<int>(m_weights.size()))
        item.SetServingWeight(m_weights[row]);
}

bool CDlgCustomMealItem::EditComponent(CDialogContext& context, CCustomMealItem& item, QWidget* parent)
{
    CFood child;
    child.SetRefID(item.GetChildFoodID());
    // A part whose food cannot be loaded opens no dialog and returns false.
    if (!context.GetDataLayer().Load(&child))
        return false;
    CDlgCustomMealItem dialog(context, child, item, parent);
    if (CDialogRunner::Run(dialog) != QDialog::Accepted)
        return false;
    CCustomMealItem edited(item);
    dialog.Apply(edited);
    CWaitCursor wait;
    if (!context.GetDataLayer().Save(&edited, 0))
        return false;
    item = edited;
    return true;
}
