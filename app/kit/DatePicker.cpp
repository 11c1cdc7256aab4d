/*
 * Builds a date edit with a calendar popup, setting its date only when the given date is valid.
 */
#include "DatePicker.h"

#include <QDateEdit>

QDateEdit* NewDatePicker(QWidget* parent, const QDate& date)
{
    auto* picker = new QDateEdit(parent);
    if (date.isValid())
        picker->setDate(date);
    picker->setCalendarPopup(true);
    return picker;
}
