/*
 * Lists the foods for step 2 of locating a food and keeps the RefID of the one picked. The
 * constructor fills the category box and the food model by mode: a search fills from its text
 * under a single placeholder row, a menu loads one category by its RefID, and a food group loads
 * its categories sorted, the current one driving FillFoods through OnCategoryChanged. FillFoods
 * loads through the data layer into CFoodListModel and sets m_closesAtOnce when a search or a menu
 * found nothing. A click or activation on a row confirms, and OnDone then reads the selected row's
 * RefID.
 */
#include "DlgPickFood.h"

#include "DialogContext.h"
#include "DropList.h"
#include "FoodListModel.h"
#include "MessageBox.h"
#include "WaitCursor.h"

#include <Category.h>
#include <Food.h>
#include <ObjectListT.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

CDlgPickFood::CDlgPickFood(CDialogContext& context, CDlgFindFood::Mode mode, uint32_t value,
                           const QString& searchText, QWidget* parent)
    : CSoftKeyDialog(context.GetBoldFont(), tr("Locate Food: Step 2 of 2"), parent), m_context(context),
      m_mode(mode), m_categories(new QComboBox(Content())), m_model(new CFoodListModel(this)),
      m_foods(new QListView(Content()))
{
    auto* layout = new QVBoxLayout(Content());
    const int margin = SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(m_categories);
    layout->addWidget(new QLabel(tr("Available food items (please select one):"), Content()));
    layout->addWidget(m_foods, 1);
    m_foods->setModel(m_model);
    m_foods->setSelectionMode(QAbstractItemView::SingleSelection);
    m_foods->setUniformItemSizes(true);
    m_foods->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    CWaitCursor wait;
    if (mode == CDlgFindFood::eSearch) {
        // The only row carries 0, and the box is never connected in this mode, so the search
        // results are not replaced.
        m_categories->addItem(tr("(Search Results)"), QVariant::fromValue(0u));
        FillFoods(searchText, 0);
    } else if (mode == CDlgFindFood::eMenu) {
        CCategory menu;
        menu.SetRefID(value);
        // When the menu does not load, the box stays empty and m_currentCategory stays 0, so the
        // foods are asked for with category 0.
        if (m_context.GetDataLayer().Load(&menu)) {
            m_categories->addItem(QString::fromWCharArray(menu.GetDescription()), QVariant::fromValue(value));
            m_currentCategory = value;
        }
        FillFoods(QString(), m_currentCategory);
    } else {
        CObjectListT<CCategory> categories;
        // Here value is the food group's number, passed to the load of categories.
        m_context.GetDataLayer().Load(&categories, static_cast<int>(value), 0, eAllRecords);
        std::vector<std::pair<QString, uint32_t>> rows;
        for (int i = 0; i < categories.GetCount(); ++i)
            rows.emplace_back(QString::fromWCharArray(categories.Get(i)->GetDescription()),
                              categories.Get(i)->GetRefID());
        CDropList::AddSorted(*m_categories, std::move(rows));
        // m_currentCategory is still 0 at this point, so unless a category carries RefID 0, the
        // first sorted row becomes current.
        const int current = m_categories->findData(QVariant::fromValue(m_currentCategory));
        m_categories->setCurrentIndex(current >= 0 ? current : 0);
        // Filled by hand because the current row was set before the signal was connected;
        // connecting only afterwards keeps this first fill from running twice.
        OnCategoryChanged(m_categories->currentIndex());
        connect(m_categories, &QComboBox::currentIndexChanged, this, &CDlgPickFood::OnCategoryChanged);
    }
    // A search or a menu offers only its foods: the list takes the keys, its first row ready for Enter.
    if (mode != CDlgFindFood::eGroup && m_model->rowCount() > 0) {
        m_foods->setCurrentIndex(m_model->index(0));
        m_foods->setFocus();
    }
    connect(m_foods, &QListView::clicked, this, &CDlgPickFood::OnFoodPicked);
    connect(m_foods, &QListView::activated, this, &CDlgPickFood::OnFoodPicked);
}

void CDlgPickFood::OnCategoryChanged(int index)
{
    // A negative index (an empty box) or a row whose value is 0 clears the list instead of loading
    // anything.
    m_currentCategory = index >= 0 ? m_categories->itemData(index).toUInt() : 0;
    if (m_currentCategory != 0) {
        FillFoods(QString(), m_currentCategory);
    } else {
        m_model->Clear();
    }
}

void CDlgPickFood::FillFoods(const QString& text, uint32_t categoryId)
{
    CObjectListT<CFood> foods;
    {
        CWaitCursor wait;
        const std::wstring filter = text.toStdWString();
        // An empty text passes null, so only the category filters; the wide string lives in filter
        // so that the pointer stays valid for the whole call.
        m_context.GetDataLayer().Load(&foods, text.isEmpty() ? nullptr : filter.c_str(), categoryId, 0,
                                      eAllRecords);
    }
    // One repaint for the whole list, however many rows.
    m_foods->setUpdatesEnabled(false);
    m_model->Fill(foods);
    m_foods->setUpdatesEnabled(true);
    if (m_model->rowCount() > 0)
        return;
    // The message is shown after an empty fill in every mode, including a food group's category
    // that holds nothing.
    CMessageBox::ShowInformation(this, tr("No matching food items were found. Please try again."));
    // A search or a menu has nothing else to offer; a food group has its other categories.
    if (m_mode != CDlgFindFood::eGroup)
        m_closesAtOnce = true;
}

void CDlgPickFood::OnFoodPicked()
{
    // Confirms only with a row selected, so that OnDone has one to read.
    if (m_foods->selectionModel()->hasSelection())
        Confirm();
}

QSize CDlgPickFood::OpeningSize() const
{
    // Room for a long food name and a screenful of rows where the screen allows; a handheld's screen
    // gives what it has.
    const QFontMetrics metrics(m_foods->font());
    return CSoftKeyDialog::OpeningSize().expandedTo(
        QSize(metrics.averageCharWidth() * 100, metrics.height() * 32));
}

bool CDlgPickFood::OnDone()
{
    const QModelIndexList selected = m_foods->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        CMessageBox::ShowWarning(this, tr("Please select an available food item from the list."));
        m_foods->setFocus();
        return false;
    }
    // Single selection allows at most one selected row, so the first is the pick.
    m_foodId = m_model->GetFoodId(selected.front().row());
    return true;
}
