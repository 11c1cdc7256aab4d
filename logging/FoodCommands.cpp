#include "FoodCommands.h"

#include "DialogContext.h"
#include "FoodSheet.h"
#include "LocateFood.h"
#include "MessageBox.h"
#include "WaitCursor.h"

#include <Food.h>

#include <QCoreApplication>

void CFoodCommands::NewFoodItem(QWidget* parent)
{
    CFood food;
    food.SetIsFavorite(1);
    if (!CFoodSheet::EditFood(m_context, food, parent))
        return;
    CMessageBox::ShowInformation(
        parent, QCoreApplication::translate("CFoodCommands", "\"%1\" has been added to the food database.")
                    .arg(QString::fromWCharArray(food.GetDescription())));
}

void CFoodCommands::EditFoodItem(QWidget* parent)
{
    CFood food;
    if (PickFood(parent, food))
        CFoodSheet::EditFood(m_context, food, parent);
}

void CFoodCommands::DeleteFoodItem(QWidget* parent)
{
    CFood food;
    if (!PickFood(parent, food))
        return;
    if (CMessageBox::Show(
            parent, CMessageBox::Question,
            QCoreApplication::translate("CFoodCommands", "Permanently delete this food from the database?"),
            CMessageBox::YesNo) != CMessageBox::AnswerYes)
        return;
    CWaitCursor wait;
    m_context.GetDataLayer().Delete(&food);
}

bool CFoodCommands::PickFood(QWidget* parent, CFood& food)
{
    const int refId = CLocateFood(m_context).LocateFood(parent, true);
    if (refId <= 0)
        return false;
    food.SetRefID(static_cast<uint32_t>(refId));
    return m_context.GetDataLayer().Load(&food) != 0;
}
