#pragma once

#include "PropertyPage.h"
#include "RecordPage.h"

#include <Activity.h>

class CUpDown;
class QLineEdit;

// The "Optional" page of an exercise: average heart rate, points and the minutes in three training
// zones, all whole numbers kept in the activity's nutrient fields (Fat, Points, Carbs, Protein, Fiber).
class CDlgExerciseOptional : public CPropertyPage, public IRecordPage<CActivity>
{
    Q_OBJECT

public:
    static constexpr int kZoneCount = 3;
    static constexpr int kZoneStepMax = 60;

    explicit CDlgExerciseOptional(QWidget* parent = nullptr);

    void Load(const CActivity& activity) override;
    void Save(CActivity& activity) const override;
    // Each field must hold a whole number.
    bool OnKillActive() override;

    QLineEdit* GetHeartRateField() const { return m_heartRate; }
    QLineEdit* GetPointsField() const { return m_points; }
    CUpDown* GetZoneField(int index) const { return m_zones[index]; }

private:
    QLineEdit* m_heartRate;
    QLineEdit* m_points;
    CUpDown* m_zones[kZoneCount];
    // What the fields held at the last successful check.
    int m_values[2 + kZoneCount] = {};
};
