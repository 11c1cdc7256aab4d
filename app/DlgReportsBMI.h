#pragma once

#include <SoftKeyDialog.h>

class CDialogContext;
class QLabel;
class QLineEdit;

// "Body Mass Index and Ideal Weight" for the open profile: its BMI and category, its ideal weight and
// healthy weight range, from the profile's height and its latest journal weight. Stores nothing.
class CDlgReportsBMI : public CSoftKeyDialog
{
    Q_OBJECT

public:
    explicit CDlgReportsBMI(CDialogContext& context, QWidget* parent = nullptr);

    // Loads the profile and fills the results; false (after telling the user when height or weight is
    // missing) when there is nothing to show, and the dialog is then not run.
    bool Prepare();

    // The category of a BMI; each boundary belongs to the category above it.
    static QString Category(float bmi);

    QLabel* GetBasedOn() const { return m_basedOn; }
    QLineEdit* GetBmi() const { return m_bmi; }
    QLineEdit* GetStatus() const { return m_status; }
    QLineEdit* GetIdealWeight() const { return m_idealWeight; }
    QLineEdit* GetHealthyRange() const { return m_healthyRange; }

private:
    CDialogContext& m_context;
    QLabel* m_basedOn;
    QLineEdit* m_bmi;
    QLineEdit* m_status;
    QLineEdit* m_idealWeight;
    QLineEdit* m_healthyRange;
};
