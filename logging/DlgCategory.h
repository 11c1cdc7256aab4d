#pragma once

#include "SoftKeyDialog.h"

class CCategory;
class CDialogContext;
class QCheckBox;
class QComboBox;
class QLineEdit;

// "Edit Category": the name of a category, its food group and whether it is a restaurant menu.
class CDlgCategory : public CSoftKeyDialog
{
    Q_OBJECT

public:
    CDlgCategory(CDialogContext& context, const CCategory& category, QWidget* parent = nullptr);

    // Runs the dialog on the category and saves it on "Done"; true when it was saved.
    static bool EditCategory(CDialogContext& context, CCategory& category, QWidget* parent);

    // Puts what the dialog shows into the category.
    void Apply(CCategory& category) const;

    QLineEdit* GetName() const { return m_name; }
    QComboBox* GetFoodGroup() const { return m_foodGroup; }
    QCheckBox* GetIsMenu() const { return m_isMenu; }

protected:
    bool OnDone() override;

private:
    QLineEdit* m_name;
    QComboBox* m_foodGroup;
    QCheckBox* m_isMenu;
};
