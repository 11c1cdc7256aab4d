#pragma once

#include "PropertyPage.h"
#include "RecordPage.h"

class QPlainTextEdit;

// The "Notes" page of the profile sheet and of the activity editors: free text, up to
// CTextLimits::kNotes characters. Enter starts a new line; Tab moves on.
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

// The Notes page of a record kind that has notes (GetNotes / SetNotes).
template <class T> class CRecordNotes final : public CDlgNotes, public IRecordPage<T>
{
public:
    using CDlgNotes::CDlgNotes;

    void Load(const T& record) override { SetNotes(QString::fromWCharArray(record.GetNotes())); }
    void Save(T& record) const override { record.SetNotes(GetNotes().toStdWString().c_str()); }
};
