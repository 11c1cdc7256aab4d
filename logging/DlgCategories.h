#pragma once

#include "SoftKeyDialog.h"

#include <cstdint>

class CDialogContext;
class QListWidget;
class QMenu;

// "Manage Categories": every category, sorted, with "New...", "Edit" and "Delete" in the "Menu" soft key
// and in the rows' context menu. Each change is saved at once, so "Done" and "Cancel" both just close.
class CDlgCategories : public CSoftKeyDialog
{
    Q_OBJECT

public:
    explicit CDlgCategories(CDialogContext& context, QWidget* parent = nullptr);

    static void ManageCategories(CDialogContext& context, QWidget* parent);

    QListWidget* GetList() const { return m_list; }
    QMenu* GetMenu() const { return m_menu; }
    // The RefID of the selected category; 0 when none is selected.
    uint32_t GetSelectedId() const;

    // Reloads every category and selects the one with the RefID (the first row when none has it).
    void Fill(uint32_t selectRefId);
    void New();
    void Edit();
    void Delete();
    // The rows' context menu: "View" (greyed), "Edit", "Delete".
    void FillRowMenu(QMenu& menu);

private:
    // Deleting a category strands its foods outside every group and menu: ask first when it has any.
    bool ConfirmDelete(uint32_t refId, const QString& name);

    CDialogContext& m_context;
    QListWidget* m_list;
    QMenu* m_menu;
};
