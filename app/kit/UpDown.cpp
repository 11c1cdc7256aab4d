/*
 * A spin box whose field accepts 0 to 99999 while arrow steps are clamped to the step range, and
 * each arrow is disabled at its end.
 */
#include "UpDown.h"

#include <algorithm>

CUpDown::CUpDown(int stepMin, int stepMax, QWidget* parent)
    : QSpinBox(parent), m_stepMin(stepMin), m_stepMax(stepMax)
{
    setRange(0, 99999);
    setAccelerated(true);
}

void CUpDown::stepBy(int steps)
{
    setValue(std::clamp(value() + steps, m_stepMin, m_stepMax));
    selectAll();
}

QAbstractSpinBox::StepEnabled CUpDown::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < m_stepMax)
        enabled |= StepUpEnabled;
    if (value() > m_stepMin)
        enabled |= StepDownEnabled;
    return enabled;
}
