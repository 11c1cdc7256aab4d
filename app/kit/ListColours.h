#pragma once

#include <QColor>

class QPalette;

// The colours of owner-drawn list rows. Under a light palette the lists keep their fixed row colours
// (light green and white, as the handheld drew them); under a dark one those would leave light text on
// light rows, so the palette's own base and alternate base take their place.
class CListColours
{
public:
    static const QColor kEvenRow;
    static const QColor kOddRow;

    // A palette whose window is darker than its text.
    static bool IsDark(const QPalette& palette);
    // The background of an unselected row.
    static QColor RowBackground(const QPalette& palette, int row);
    // The text on an unselected row.
    static QColor RowText(const QPalette& palette);
};
