#pragma once

#include <QDate>

class QDateEdit;
class QWidget;

// A date field in the locale's short date with a calendar to pick from, as the dialogs' date pickers
// are; on the given day, or Qt's default when none is given.
QDateEdit* NewDatePicker(QWidget* parent, const QDate& date = QDate());
