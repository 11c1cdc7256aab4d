#pragma once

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
    // A food picked with the locate-food wizard, in the food sheet.
    void EditFoodItem(QWidget* parent);
    // A food picked with the locate-food wizard, deleted after a question, with the custom-meal parts
    // that named it.
    void DeleteFoodItem(QWidget* parent);

private:
    // The food the user picks; false when none was picked or it does not load.
    bool PickFood(QWidget* parent, CFood& food);

    CDialogContext& m_context;
};
