/*
 * Stands in for the log editors in form tests. Every call is counted and the item it received is
 * copied into a field. The test's callback, when set, decides whether an edit counts as saved;
 * without one the call returns false.
 */
#pragma once

#include <LogEditors.h>

#include <Activity.h>
#include <JournalEntry.h>

#include <functional>

// Log editors that record what they were given and, when told to, save it as the real editors would.
class CFakeLogEditors final : public ILogEditors
{
public:
    bool HasActivityEditors() const override { return true; }
    bool HasJournalEditor() const override { return true; }

    bool EditActivity(QWidget*, CActivity& activity) override
    {
        ++edits;
        // Copied before the callback runs, so edited keeps what the caller passed in.
        edited = activity;
        return onEdit ? onEdit(activity) : false;
    }
    bool ViewActivity(QWidget*, CActivity& activity) override
    {
        ++views;
        edited = activity;
        return false;
    }
    bool EditJournalEntry(QWidget*, CJournalEntry& entry) override
    {
        ++journalEdits;
        journal = entry;
        return onJournal ? onJournal(entry) : false;
    }

    std::function<bool(CActivity&)> onEdit;
    std::function<bool(CJournalEntry&)> onJournal;
    int edits = 0;
    int views = 0;
    int journalEdits = 0;
    CActivity edited;
    CJournalEntry journal;
};
