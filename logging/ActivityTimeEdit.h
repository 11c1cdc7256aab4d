#pragma once

#include <QTimeEdit>

// The "Time:" picker of an activity: hours and minutes in the locale's time format, changing only the
// time of day of the activity's date. A date whose time the user did not change comes back as it was
// (seconds included).
class CActivityTimeEdit : public QTimeEdit
{
    Q_OBJECT

public:
    explicit CActivityTimeEdit(QWidget* parent = nullptr);

    void SetOleDate(double oleDate);
    double OleDate() const;

private:
    double m_oleDate = 0;
    QTime m_shown;
};
