#pragma once

#include "PropertyPage.h"

#include <cstdint>

class CCustomMealItem;
class CDialogContext;
class QLabel;
class QPushButton;
class QTreeWidget;

// The "Food Items" page of a custom meal: its parts with their servings and calories, and the meal's
// total. "Add...", "Edit" and "Delete" change the stored parts at once; the sheet's "Cancel" does not
// undo them.
class CDlgFoodCustom : public CPropertyPage
{
    Q_OBJECT

public:
    CDlgFoodCustom(CDialogContext& context, uint32_t customMealId, QWidget* parent = nullptr);

    // A food picked with the locate-food wizard becomes a new part of one serving.
    void Add();
    // The selected part in "Edit Custom Meal".
    void Edit();
    // The selected part, without a question.
    void Delete();

    QPushButton* GetAddButton() const { return m_add; }
    QPushButton* GetEditButton() const { return m_edit; }
    QPushButton* GetDeleteButton() const { return m_delete; }
    QLabel* GetTotal() const { return m_total; }
    QTreeWidget* GetList() const { return m_list; }
    // The RefID of the selected part; 0 when none is selected.
    uint32_t GetSelectedId() const;

private:
    // Reloads the parts and the total, and selects the part with the RefID when it is listed.
    void Fill(uint32_t selectRefId);
    // The selected part as stored; false when none is selected or it does not load.
    bool LoadSelected(CCustomMealItem& item) const;

    CDialogContext& m_context;
    uint32_t m_customMealId;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QLabel* m_total;
    QTreeWidget* m_list;
};
