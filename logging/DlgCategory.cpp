/*
 * Shows one category's name, food group and restaurant-menu flag for editing, and accepts only
 * when a name is filled in. EditCategory runs the dialog, copies the category, puts the fields
 * into the copy with Apply and saves it. The caller's category changes only after the save
 * succeeds.
 */
#include "DlgCategory.h"

#include "DialogContext.h"
#include "DialogRunner.h"
#include "MessageBox.h"
#include "TextLimits.h"
#include "WaitCursor.h"

#include <Category.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgCategory::CDlgCategory(CDialogContext& context, const CCategory& category, QWidget* parent)
    : CSoftKeyDialog(context.GetBoldFont(), tr("Edit Category"), parent), m_name(new QLineEdit(Content())),
      m_foodGroup(new QComboBox(Content())), m_isMenu(new QCheckBox(tr("Is a restaurant menu"), Content()))
{
    CTextLimits::Limit(*m_name);
    // The row index is the stored food group, so the rows keep this order.
    m_foodGroup->addItems({tr("(optional)"), tr("1. Fats, Oils, Sweets"), tr("2. Milk, Yogurt, Cheese"),
                           tr("3. Meat, Poultry, Fish, Eggs, Nuts"), tr("4. Vegetables"), tr("5. Fruit"),
                           tr("6. Bread, Cereal, Rice, Pasta"), tr("7. Beverages & Drinks")});

    auto* layout = new QVBoxLayout(Content());
    const int margin = SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(new QLabel(tr("Name:"), Content()));
    layout->addWidget(m_name);
    layout->addWidget(new QLabel(tr("(e.g: McDonald's, seafood)"), Content()));
    layout->addWidget(new QLabel(tr("USDA food group (optional):"), Content()));
    layout->addWidget(m_foodGroup);
    layout->addWidget(m_isMenu);
    layout->addStretch(1);

    m_name->setText(QString::fromWCharArray(category.GetDescription()));
    const int group = category.GetFoodGroup();
    // A stored group outside the list's rows, such as 9 or -1, shows as "(optional)" at row 0.
    m_foodGroup->setCurrentIndex(group >= 0 && group < m_foodGroup->count() ? group : 0);
    m_isMenu->setChecked(category.GetIsMenu() != 0);
}

bool CDlgCategory::OnDone()
{
    // Only an empty name is refused; a name made of spaces passes.
    if (!m_name->text().isEmpty())
        return true;
    CMessageBox::ShowWarning(this, tr("A name is required."));
    m_name->setFocus();
    return false;
}

void CDlgCategory::Apply(CCategory& category) const
{
    category.SetDescription(m_name->text().toStdWString().c_str());
    category.SetIsMenu(m_isMenu->isChecked() ? 1 : 0);
    // The row index is written as the group, so "(optional)" stores 0 and "5. Fruit" stores 5.
    category.SetFoodGroup(m_foodGroup->currentIndex());
}

bool CDlgCategory::EditCategory(CDialogContext& context, CCategory& category, QWidget* parent)
{
    CDlgCategory dialog(context, category, parent);
    // Cancel returns false before anything is saved.
    if (CDialogRunner::Run(dialog) != QDialog::Accepted)
        return false;
    // Working on a copy keeps the caller's category unchanged when the save fails.
    CCategory edited(category);
    dialog.Apply(edited);
    CWaitCursor wait;
    if (!context.GetDataLayer().Save(&edited, 0))
        return false;
    category = edited;
    return true;
}
