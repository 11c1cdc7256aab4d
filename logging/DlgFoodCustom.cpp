/*
 * Lists the parts of one custom meal, identified by its RefID, and adds, edits and deletes them in
 * the data layer straight away. Fill is the one refresh path: FillComponentList rebuilds the rows,
 * whose user data hold each part's RefID, and returns the calorie total shown above them. Add,
 * Edit and Delete refill the list after a successful change, passing the RefID of the part to
 * select, or 0 for none. GetSelectedId and LoadSelected turn the selected row back into a stored
 * CCustomMealItem.
 */
#include "DlgFoodCustom.h"

#include "DialogContext.h"
#include "DlgCustomMealItem.h"
#include "DlgFoodNutrients.h"
#include "Format.h"
#include "LocateFood.h"
#include "MessageBox.h"
#include "SoftKeyDialog.h"
#include "WaitCursor.h"

#include <CustomMealItem.h>
#include <Food.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CDlgFoodCustom::CDlgFoodCustom(CDialogContext& context, uint32_t customMealId, QWidget* parent)
    : CPropertyPage(tr("Food Items"), parent), m_context(context), m_customMealId(customMealId),
      m_add(new QPushButton(tr("Add..."), this)), m_edit(new QPushButton(tr("Edit"), this)),
      m_delete(new QPushButton(tr("Delete"), this)), m_total(new QLabel(this)), m_list(new QTreeWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    const int margin = CSoftKeyDialog::SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_add, m_edit, m_delete}) {
        // With auto-default off, a button that takes focus does not become the default button, so
        // Enter is not caught by it.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto* total = new QHBoxLayout;
    total->addWidget(new QLabel(tr("Total calories:"), this));
    total->addWidget(m_total, 1);
    layout->addLayout(total);
    layout->addWidget(m_list, 1);

    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setIconSize(QSize(16, 16));
    connect(m_add, &QPushButton::clicked, this, &CDlgFoodCustom::Add);
    connect(m_edit, &QPushButton::clicked, this, &CDlgFoodCustom::Edit);
    connect(m_delete, &QPushButton::clicked, this, &CDlgFoodCustom::Delete);
    // A double click or Enter on a part edits it, as "Edit" does.
    connect(m_list, &QTreeWidget::itemActivated, this, &CDlgFoodCustom::Edit);
    Fill(0);
}

uint32_t CDlgFoodCustom::GetSelectedId() const
{
    const QTreeWidgetItem* current = m_list->currentItem();
    // A current item can exist without being selected; only a selected one counts, otherwise the
    // result is 0.
    return current && current->isSelected() ? current->data(0, Qt::UserRole).toUInt() : 0;
}

void CDlgFoodCustom::Fill(uint32_t selectRefId)
{
    const float total = FillComponentList(m_context.GetDataLayer(), m_customMealId, *m_list, true);
    m_total->setText(CFormat::Number(total, true));
    QTreeWidgetItem* selected = nullptr;
    // The search stops at the first row with the RefID; RefID 0 skips it and leaves nothing
    // selected.
    for (int row = 0; row < m_list->topLevelItemCount() && selectRefId != 0 && !selected; ++row)
        if (m_list->topLevelItem(row)->data(0, Qt::UserRole).toUInt() == selectRefId)
            selected = m_list->topLevelItem(row);
    // No part is picked for the user: "Delete" acts without a question.
    m_list->setCurrentItem(selected);
    if (selected)
        m_list->scrollToItem(selected);
}

void CDlgFoodCustom::Add()
{
    const int refId = CLocateFood(m_context).LocateFood(this, true);
    // A result of 0 or less adds nothing.
    if (refId <= 0)
        return;
    CFood food;
    food.SetRefID(static_cast<uint32_t>(refId));
    if (!m_context.GetDataLayer().Load(&food))
        return;
    // Parts are always plain foods, so no meal can contain itself.
    if (food.IsCustomMeal()) {
        CMessageBox::ShowInformation(this, tr("Cannot add a custom meal to another custom meal."));
        return;
    }
    CCustomMealItem item;
    item.SetParentFoodID(m_customMealId);
    item.SetChildFoodID(food.GetRefID());
    // The part takes the food's first serving weight.
    item.SetServingWeight(food.GetWeight1());
    // One serving: what a food added to a recipe stands for until the user says otherwise.
    item.SetNumUnits(1);
    bool saved = false;
    {
        CWaitCursor wait;
        saved = m_context.GetDataLayer().Save(&item, 0) != 0;
    }
    // The list is refilled with the RefID the item holds after saving, so the new row is selected
    // when that RefID is listed.
    if (saved)
        Fill(item.GetRefID());
}

bool CDlgFoodCustom::LoadSelected(CCustomMealItem& item) const
{
    const uint32_t refId = GetSelectedId();
    if (refId == 0)
        return false;
    item.SetRefID(refId);
    return m_context.GetDataLayer().Load(&item) != 0;
}

void CDlgFoodCustom::Edit()
{
    CCustomMealItem item;
    // The list is refilled only when the selection loads and EditComponent returns true, and the
    // edited part stays selected.
    if (LoadSelected(item) && CDlgCustomMealItem::EditComponent(m_context, item, this))
        Fill(item.GetRefID());
}

void CDlgFoodCustom::Delete()
{
    CCustomMealItem item;
    bool deleted = false;
    {
        CWaitCursor wait;
        // Short-circuit: nothing is deleted when no part is selected or the part fails to load,
        // and the wait cursor covers both calls.
        deleted = LoadSelected(item) && m_context.GetDataLayer().Delete(&item);
    }
    // Refilling with 0 leaves nothing selected, so a second Delete does nothing until a row is
    // picked again.
    if (deleted)
        Fill(0);
}
