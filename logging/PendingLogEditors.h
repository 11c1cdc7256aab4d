#pragma once

#include "LogEditors.h"

// Stands in until the logging editors are written: it opens nothing and saves nothing, and says so
// through Has..., so that the commands that would open them stay disabled.
class CPendingLogEditors final : public ILogEditors
{
public:
    bool HasActivityEditors() const override { return false; }
    bool HasJournalEditor() const override { return false; }
    bool EditActivity(QWidget*, CActivity&) override { return false; }
    bool ViewActivity(QWidget*, CActivity&) override { return false; }
    bool EditJournalEntry(QWidget*, CJournalEntry&) override { return false; }
};
