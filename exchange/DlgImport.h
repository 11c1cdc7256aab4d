#pragma once

#include "SoftKeyDialog.h"

class CDialogContext;
class QCheckBox;
class QRadioButton;

// "Import from Vitaplan 2.5": meals, exercises or journal entries from a CSV file into the open profile.
// The left key, "Select File ", asks for the file and imports it; the dialog closes only after a
// complete import.
class CDlgImport : public CSoftKeyDialog
{
    Q_OBJECT

public:
    explicit CDlgImport(CDialogContext& context, QWidget* parent = nullptr);

    QRadioButton* GetLayout(int index) const { return m_layouts[index]; }
    QCheckBox* GetIgnoreDuplicates() const { return m_ignoreDuplicates; }

protected:
    bool OnDone() override;

private:
    int SelectedLayout() const;
    bool Import(int layout, const QByteArray& bytes);

    CDialogContext& m_context;
    QRadioButton* m_layouts[3];
    QCheckBox* m_ignoreDuplicates;
};
