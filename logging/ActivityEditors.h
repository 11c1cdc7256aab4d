#pragma once

#include <Activity.h>

#include <QString>

class CDialogContext;
class QWidget;

// The sheets of the two non-meal kinds of activity: an exercise ("Details", "Optional", "Notes"),
// costed from the open profile's weight, and another activity ("Details", "Notes"). Each edits the
// caller's activity and saves it; true when it was saved.
class CActivityEditors
{
public:
    explicit CActivityEditors(CDialogContext& context) : m_context(context) {}

    // No sheet opens while the profile has no weight: exercises are costed from it.
    bool EditExercise(QWidget* parent, CActivity& activity);
    bool EditOtherActivity(QWidget* parent, CActivity& activity);

    static QString NoWeightMessage();

private:
    CDialogContext& m_context;
};
