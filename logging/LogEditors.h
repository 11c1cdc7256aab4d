#pragma once

class CActivity;
class CJournalEntry;
class QWidget;

// The editors of log entries that the daily summary opens: meals, exercises, other activities and the
// daily journal. Each takes the record, edits it modally, and returns true when it saved it; the
// summary then reloads and reselects the record by identity.
class ILogEditors
{
public:
    virtual ~ILogEditors() = default;

    // Whether the editors exist in this build; their commands stay disabled otherwise.
    virtual bool HasActivityEditors() const = 0;
    virtual bool HasJournalEditor() const = 0;

    // By the activity's type: the meal editor, or the exercise and other-activity editor.
    virtual bool EditActivity(QWidget* parent, CActivity& activity) = 0;
    // A meal opens read-only and reports false; other kinds are edited.
    virtual bool ViewActivity(QWidget* parent, CActivity& activity) = 0;
    virtual bool EditJournalEntry(QWidget* parent, CJournalEntry& entry) = 0;
};
