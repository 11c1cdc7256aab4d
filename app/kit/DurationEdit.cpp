#include "DurationEdit.h"

#include <algorithm>
#include <cmath>

CDurationEdit::CDurationEdit(QWidget* parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
    setTimeRange(QTime(0, 0), QTime(23, 59));
    // A duration does not wrap from 23:59 round to 00:00.
    setWrapping(false);
}

void CDurationEdit::SetMinutes(int minutes)
{
    const int held = std::clamp(minutes, 0, kMaxMinutes);
    setTime(QTime(held / 60, held % 60));
}

int CDurationEdit::Minutes() const
{
    return time().hour() * 60 + time().minute();
}

double CDurationEdit::ToOleDate(int minutes)
{
    return std::clamp(minutes, 0, kMaxMinutes) / (24.0 * 60);
}

int CDurationEdit::FromOleDate(double oleDate)
{
    // Only the time of day counts; rounded to the minute, so that 0.0104166… reads as 15.
    const double fraction = oleDate - std::floor(oleDate);
    return std::clamp(static_cast<int>(std::lround(fraction * 24 * 60)), 0, kMaxMinutes);
}
