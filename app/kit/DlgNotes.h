#pragma once

#include "PropertyPage.h"

class QPlainTextEdit;

// The "Notes" page of the profile sheet and of the activity editors: free text.
class CDlgNotes : public CPropertyPage
{
    Q_OBJECT

public:
    explicit CDlgNotes(QWidget* parent = nullptr);

    void SetNotes(const QString& notes);
    QString GetNotes() const;

    QPlainTextEdit* GetNotesField() const { return m_notes; }

private:
    QPlainTextEdit* m_notes;
};
