/*
 * Runs step 1 and, for a search, a menu or a food group, step 2. A favourite returns its value at
 * once; manual entry returns kManualEntry unless the option is hidden.
 */
#include "LocateFood.h"

#include "DialogRunner.h"
#include "DlgFindFood.h"
#include "DlgPickFood.h"

int CLocateFood::LocateFood(QWidget* parent, bool hideManualEntry)
{
    CDlgFindFood find(m_context, hideManualEntry, parent);
    if (CDialogRunner::Run(find) != QDialog::Accepted)
        return kCancelled;
    switch (find.GetMode()) {
    case CDlgFindFood::eFavorite:
        return static_cast<int>(find.GetValue());
    case CDlgFindFood::eManual:
        return hideManualEntry ? kCancelled : kManualEntry;
    default:
        break;
    }
    CDlgPickFood pick(m_context, find.GetMode(), find.GetValue(), find.GetSearchText(), parent);
    // A step 2 that found nothing is never shown and counts as cancelled.
    if (pick.ClosesAtOnce() || CDialogRunner::Run(pick) != QDialog::Accepted)
        return kCancelled;
    return static_cast<int>(pick.GetFoodId());
}
