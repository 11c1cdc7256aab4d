#pragma once

#include "PropertyPage.h"
#include "RecordPage.h"

#include <Activity.h>

class CActivityTimeEdit;
class CDialogContext;
class CDurationEdit;
class QLineEdit;
class QListWidget;

// The "Details" page of an exercise: start time, duration, the exercise type, and what the exercise
// burns for the profile's weight ("Calories:" and "Fat:", "N/A" when nothing).
class CDlgExercise : public CPropertyPage, public IRecordPage<CActivity>
{
    Q_OBJECT

public:
    CDlgExercise(CDialogContext& context, float profileWeight, QWidget* parent = nullptr);

    void Load(const CActivity& activity) override;
    // Time, type (its description and the calories per minute for the weight) and duration.
    void Save(CActivity& activity) const override;
    // A type chosen needs a duration of at least one minute.
    bool OnConfirm() override;

    // The RefID of the selected type; 0 when none is.
    uint32_t SelectedType() const;

    CActivityTimeEdit* GetTimeField() const { return m_time; }
    CDurationEdit* GetDurationField() const { return m_duration; }
    QLineEdit* GetCaloriesField() const { return m_calories; }
    QLineEdit* GetFatField() const { return m_fat; }
    QListWidget* GetTypeList() const { return m_types; }

private:
    void FillTypes();
    void ShowBurn();

    CDialogContext& m_context;
    float m_profileWeight;
    CActivityTimeEdit* m_time;
    CDurationEdit* m_duration;
    QLineEdit* m_calories;
    QLineEdit* m_fat;
    QListWidget* m_types;
};
