#pragma once

#include <QSpinBox>

// An up-down control over a number field: the arrows step within their own range, while the field
// takes any number typed, so that the dialog's range check can tell the user what is allowed instead
// of the field silently refusing the keys.
class CUpDown : public QSpinBox
{
    Q_OBJECT

public:
    CUpDown(int stepMin, int stepMax, QWidget* parent = nullptr);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_stepMin;
    int m_stepMax;
};
