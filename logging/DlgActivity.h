#pragma once

#include "PropertyPage.h"
#include "RecordPage.h"

#include <Activity.h>

class CActivityTimeEdit;
class CDurationEdit;
class QLineEdit;

// The "Details" page of another activity: start time, a free description, the duration and the
// calories the whole activity used (a whole number, not per minute).
class CDlgActivity : public CPropertyPage, public IRecordPage<CActivity>
{
    Q_OBJECT

public:
    explicit CDlgActivity(QWidget* parent = nullptr);

    void Load(const CActivity& activity) override;
    void Save(CActivity& activity) const override;
    // "Calories used:" must hold a whole number; nothing else is checked.
    bool OnKillActive() override;

    CActivityTimeEdit* GetTimeField() const { return m_time; }
    QLineEdit* GetDescriptionField() const { return m_description; }
    CDurationEdit* GetDurationField() const { return m_duration; }
    QLineEdit* GetCaloriesField() const { return m_calories; }

private:
    CActivityTimeEdit* m_time;
    QLineEdit* m_description;
    CDurationEdit* m_duration;
    QLineEdit* m_calories;
    int m_caloriesRead = 0;
};
