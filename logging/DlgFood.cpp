/*
 * Shows a food's name, favourite flag, default serving and category on one page and writes them
 * back into a food. The constructor fills the widgets from the food and, for a plain food only,
 * loads every category into the combo box. The combo box's item data hold category RefIDs, after a
 * leading "(Optional)" row that holds 0. OnKillActive keeps the page open while the name is empty.
 * Save copies the widgets into a food, giving a custom meal the fixed custom-meal category and
 * leaving its serving unit as it was.
 */
#include "DlgFood.h"

#include "DropList.h"
#include "MessageBox.h"
#include "SoftKeyDialog.h"
#include "TextLimits.h"
#include "WaitCursor.h"

#include <Category.h>
#include <DataLayer.h>
#include <Food.h>
#include <ObjectListT.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgFood::CDlgFood(CDataLayer& dataLayer, const CFood& food, QWidget* parent)
    : CPropertyPage(tr("Details"), parent), m_customMeal(food.IsCustomMeal()), m_name(new QLineEdit(this)),
      m_favorite(new QCheckBox(tr("Add this food to my favorites"), this)),
      m_servingLabel(new QLabel(tr("Default serving (e.g. 1 cup):"), this)), m_serving(new QLineEdit(this)),
      m_categoryLabel(new QLabel(tr("Grouped under:"), this)), m_categories(new QComboBox(this))
{
    CTextLimits::Limit(*m_name);
    CTextLimits::Limit(*m_serving);
    auto* layout = new QVBoxLayout(this);
    const int margin = CSoftKeyDialog::SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(new QLabel(tr("Name:"), this));
    layout->addWidget(m_name);
    layout->addWidget(m_favorite);
    layout->addWidget(m_servingLabel);
    layout->addWidget(m_serving);
    layout->addWidget(m_categoryLabel);
    layout->addWidget(m_categories);
    layout->addStretch(1);

    m_name->setText(QString::fromWCharArray(food.GetDescription()));
    m_favorite->setChecked(food.GetIsFavorite() != 0);
    m_serving->setText(QString::fromWCharArray(food.GetUnit1()));
    // A custom meal's serving and category are not edited here, so their widgets are hidden and no
    // categories are loaded for it.
    if (m_customMeal) {
        for (QWidget* hidden :
             std::initializer_list<QWidget*>{m_servingLabel, m_serving, m_categoryLabel, m_categories})
            hidden->hide();
    } else {
        FillCategories(dataLayer, food.GetCategoryId());
    }
}

void CDlgFood::FillCategories(CDataLayer& dataLayer, uint32_t selected)
{
    CObjectListT<CCategory> categories;
    {
        // The braces limit the wait cursor to the load, so it is gone before the combo box is
        // filled.
        CWaitCursor wait;
        dataLayer.Load(&categories, 0, 0, eAllRecords);
    }
    m_categories->addItem(tr("  (Optional)  "), QVariant::fromValue(0u));
    std::vector<std::pair<QString, uint32_t>> rows;
    for (int i = 0; i < categories.GetCount(); ++i)
        rows.emplace_back(QString::fromWCharArray(categories.Get(i)->GetDescription()),
                          categories.Get(i)->GetRefID());
    CDropList::AddSorted(*m_categories, std::move(rows));
    // A category deleted since leaves the food with no row to show: it is then offered none.
    const int row = m_categories->findData(QVariant::fromValue(selected));
    // Selected RefID 0 matches the "(Optional)" row itself, and findData's -1 for a RefID that is
    // not listed also lands on row 0.
    m_categories->setCurrentIndex(row > 0 ? row : 0);
}

bool CDlgFood::OnKillActive()
{
    // Only a wholly empty name is refused; a name made of spaces passes here.
    if (!m_name->text().isEmpty())
        return true;
    CMessageBox::ShowWarning(this, tr("A name is required."));
    m_name->setFocus();
    return false;
}

void CDlgFood::Save(CFood& food) const
{
    food.SetDescription(m_name->text().toStdWString().c_str());
    food.SetIsFavorite(m_favorite->isChecked() ? 1 : 0);
    if (m_customMeal) {
        food.SetCategoryId(CFood::kCustomMealCategoryId);
        return;
    }
    food.SetUnit1(m_serving->text().toStdWString().c_str());
    // The "(Optional)" row gives category 0.
    food.SetCategoryId(m_categories->currentData().toUInt());
}
