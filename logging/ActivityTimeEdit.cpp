/*
 * Shows an activity's OLE date as hours and minutes, and rebuilds the date only when the user
 * changed the time.
 */
#include "ActivityTimeEdit.h"

#include "Format.h"
#include "OleDate.h"

CActivityTimeEdit::CActivityTimeEdit(QWidget* parent) : QTimeEdit(parent)
{
    setDisplayFormat(CFormat::TimeFormat());
}

void CActivityTimeEdit::SetOleDate(double oleDate)
{
    m_oleDate = oleDate;
    const QTime time = COleDate::ToTime(oleDate);
    m_shown = QTime(time.hour(), time.minute());
    setTime(m_shown);
}

double CActivityTimeEdit::OleDate() const
{
    const QTime picked(time().hour(), time().minute());
    // Seconds never reach the display, so comparing only hours and minutes returns an untouched
    // date exactly; 12:30:45 stays 12:30:45.
    if (picked == m_shown)
        return m_oleDate;
    return COleDate::FromDateTime(COleDate::ToDate(m_oleDate), picked);
}
