#pragma once

#include "DlgFindFood.h"
#include "SoftKeyDialog.h"

#include <cstdint>

class CDialogContext;
class QComboBox;
class CFoodListModel;
class QListView;

// Step 2 of locating a food: the foods that a search, a restaurant menu or a category of a food group
// holds, to pick one. A tap on a row or Enter in the list picks it.
class CDlgPickFood : public CSoftKeyDialog
{
    Q_OBJECT

public:
    // Fills the lists at once: the search text for a search, else the menu's RefID or the group number.
    CDlgPickFood(CDialogContext& context, CDlgFindFood::Mode mode, uint32_t value, const QString& searchText,
                 QWidget* parent = nullptr);

    // A search or a menu that found nothing ends the step as cancelled, after saying so.
    bool ClosesAtOnce() const { return m_closesAtOnce; }
    uint32_t GetFoodId() const { return m_foodId; }

    QComboBox* GetCategoryList() const { return m_categories; }
    QListView* GetFoodList() const { return m_foods; }
    const CFoodListModel& GetFoods() const { return *m_model; }

    // Refills the food list with the foods the data layer loads for the text or the category.
    void FillFoods(const QString& text, uint32_t categoryId);

protected:
    bool OnDone() override;
    QSize OpeningSize() const override;

private:
    void OnCategoryChanged(int index);
    void OnFoodPicked();

    CDialogContext& m_context;
    CDlgFindFood::Mode m_mode;
    QComboBox* m_categories;
    CFoodListModel* m_model;
    QListView* m_foods;
    uint32_t m_currentCategory = 0;
    bool m_closesAtOnce = false;
    uint32_t m_foodId = 0;
};
