#pragma once

#include "PropertyPage.h"
#include "RecordPage.h"

#include <Profile.h>

class CDialogContext;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

// The "Diet Goals" page: start and target weight with their dates, the daily activity level, and the
// advice on how many calories a day reach the target. Weights are numbers in the unit the settings show.
class CDlgProfileDietGoals : public CPropertyPage, public IRecordPage<CProfile>
{
    Q_OBJECT

public:
    static constexpr const char* kNoGoal =
        "To set a diet goal for losing or gaining weight, enter the weights and dates above.";
    static constexpr const char* kAdvice =
        "To %s %d %s in %d days, you will need to eat %s %s calories per day than your body uses.";

    explicit CDlgProfileDietGoals(CDialogContext& context, QWidget* parent = nullptr);

    void Load(const CProfile& profile) override;
    void Save(CProfile& profile) const override;
    bool OnKillActive() override;

    // Recomputes the advice from the fields; false (after "Please enter an integer.") when a weight is
    // missing.
    bool RecalcAdvice();
    QString GetAdvice() const;

    QLineEdit* GetStartWeightField() const { return m_startWeight; }
    QLineEdit* GetTargetWeightField() const { return m_targetWeight; }
    QDateEdit* GetStartDatePicker() const { return m_startDate; }
    QDateEdit* GetTargetDatePicker() const { return m_targetDate; }
    QComboBox* GetActivityLevelList() const { return m_activityLevel; }
    QLabel* GetWeightUnit(int index) const;

private:
    QLayout* BuildWeightRow(const QString& caption, QLineEdit* weight, QLabel* unit, QDateEdit* date);
    void OnWeightEdited();
    bool ReadWeights(int& start, int& target);
    // The advice for a goal of losing or gaining weight (start and target differ).
    QString AdviceText(int start, int target) const;

    CDialogContext& m_context;
    bool m_loading = false;
    QLineEdit* m_startWeight;
    QLineEdit* m_targetWeight;
    QLabel* m_units[2];
    QDateEdit* m_startDate;
    QDateEdit* m_targetDate;
    QComboBox* m_activityLevel;
    QLabel* m_advice;
};
