#pragma once

#include <SoftKeyDialog.h>

class CDialogContext;
class QLabel;
class QLineEdit;

// "Target Heart Rate" for the open profile: the maximum rate of its age and the beginner and advanced
// training zones for the resting rate the user enters (72 to begin with), recomputed as it changes.
class CDlgReportsHeartRate : public CSoftKeyDialog
{
    Q_OBJECT

public:
    explicit CDlgReportsHeartRate(CDialogContext& context, QWidget* parent = nullptr);

    // Loads the profile and fills the results; false when it cannot be loaded.
    bool Prepare();

    QLabel* GetBasedOn() const { return m_basedOn; }
    QLineEdit* GetMaxRate() const { return m_maxRate; }
    QLineEdit* GetRestingRate() const { return m_restingRate; }
    QLineEdit* GetBeginner() const { return m_beginner; }
    QLineEdit* GetAdvanced() const { return m_advanced; }

private:
    void Recalc();

    CDialogContext& m_context;
    int m_age = 0;
    QLabel* m_basedOn;
    QLineEdit* m_maxRate;
    QLineEdit* m_restingRate;
    QLineEdit* m_beginner;
    QLineEdit* m_advanced;
};
