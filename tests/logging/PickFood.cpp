/*
 * Scripts the two dialogs of finding a food: the first is confirmed as a text search, and the
 * second with the row whose display text exactly equals the food's name.
 */
#include "PickFood.h"

#include "ScriptedUser.h"

#include <DlgFindFood.h>
#include <DlgPickFood.h>
#include <FoodListModel.h>

#include <QLineEdit>
#include <QListView>
#include <QRadioButton>

void PickBySearch(CScriptedUser& user, const QString& text, const QString& food)
{
    user.Confirm<CDlgFindFood>([text](CDlgFindFood& dialog) {
            dialog.GetSearchOption()->setChecked(true);
            dialog.GetSearchField()->setText(text);
        })
        .Confirm<CDlgPickFood>([food](CDlgPickFood& dialog) {
            // Only the first exact match is taken; when no row matches, the list's selection is
            // left untouched.
            const QModelIndexList found = dialog.GetFoods().match(dialog.GetFoods().index(0), Qt::DisplayRole,
                                                                  food, 1, Qt::MatchExactly);
            if (!found.isEmpty())
                dialog.GetFoodList()->setCurrentIndex(found.front());
        });
}
