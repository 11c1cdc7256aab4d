#include "ListColours.h"

#include <QPalette>

const QColor CListColours::kEvenRow(206, 239, 165);
const QColor CListColours::kOddRow(Qt::white);

bool CListColours::IsDark(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}

QColor CListColours::RowBackground(const QPalette& palette, int row)
{
    if (IsDark(palette))
        return palette.color(row % 2 == 0 ? QPalette::AlternateBase : QPalette::Base);
    return row % 2 == 0 ? kEvenRow : kOddRow;
}

QColor CListColours::RowText(const QPalette& palette)
{
    // The fixed rows are light, so their text is the light palette's own dark text.
    return palette.color(QPalette::Text);
}
