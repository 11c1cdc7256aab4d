#pragma once

class CDataLayer;
class CDialogContext;
class CFood;
class QWidget;

// The "Food Database" commands of the main window that work on single foods.
class CFoodCommands
{
public:
    explicit CFoodCommands(CDialogContext& context) : m_context(context) {}

    // A new favourite food in the food sheet; says so when it was saved.
    void NewFoodItem(QWidget* parent);
    // A new custom meal in the food sheet. It is stored before the sheet opens, so that its parts have a
    // parent; "Cancel" or a failed save deletes it with them.
    void NewCustomMeal(QWidget* parent);
    // A food picked with the locate-food wizard, in the food sheet.
    void EditFoodItem(QWidget* parent);
    // A food picked with the locate-food wizard, deleted after a question, with the custom-meal parts
    // that named it.
    void DeleteFoodItem(QWidget* parent);

    // Deletes the custom meals that have no name, with their parts, and returns how many went: a program
    // stopped while a new custom meal's sheet was open leaves one behind, and no saved meal is nameless.
    static int RemoveAbandonedCustomMeals(CDataLayer& dataLayer);

private:
    void ReportAdded(QWidget* parent, const CFood& food);
    // The food the user picks; false when none was picked or it does not load.
    bool PickFood(QWidget* parent, CFood& food);

    CDialogContext& m_context;
};
