#pragma once

#include "LogEditors.h"

class CDialogContext;

// The editors of log entries the program runs: meals, exercises and other activities by the
// activity's type, and the daily journal.
class CLogEditorSet final : public ILogEditors
{
public:
    explicit CLogEditorSet(CDialogContext& context) : m_context(context) {}

    bool HasActivityEditors() const override { return true; }
    bool HasJournalEditor() const override { return true; }
    bool EditActivity(QWidget* parent, CActivity& activity) override;
    // A meal opens its summary (true when an edit from there was saved); other kinds are edited.
    bool ViewActivity(QWidget* parent, CActivity& activity) override;
    bool EditJournalEntry(QWidget* parent, CJournalEntry& entry) override;

private:
    CDialogContext& m_context;
};
