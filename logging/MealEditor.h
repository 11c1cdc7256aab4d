#pragma once

class CActivity;
class CDialogContext;
class QWidget;

// Logging, editing and viewing meals: a new meal starts from a food located in the food database (or is
// typed in), is saved once and then, as the settings ask, opened in the meal sheet.
class CMealEditor
{
public:
    explicit CMealEditor(CDialogContext& context) : m_context(context) {}

    // A new meal (RefID 0) goes through locating its food; an existing one opens in the sheet. True when
    // the meal was saved.
    bool LogOrEditMeal(QWidget* parent, CActivity& activity);
    // The sheet over the meal: true on "Done", with the edits written into the activity (not saved).
    bool RunMealSheet(QWidget* parent, CActivity& activity);
    // The Meal Summary; true when an edit made from it saved the meal, so that the caller reloads.
    bool ViewMeal(QWidget* parent, CActivity& activity);

private:
    bool NewMeal(QWidget* parent, CActivity& activity);
    bool SaveMeal(CActivity& activity);

    CDialogContext& m_context;
};
