#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own icons, drawn from the SVG files in the resources at the size a list or button
// needs, so that they stay sharp on any screen; each icon is drawn once per size and kept in Qt's pixmap
// cache.
class CIcons
{
public:
    enum Name
    {
        eMeal,
        eExercise,
        eOtherActivity,
        eProfile,
        eFood,
        eCategory,
        eSummaryMode,
        eProgram,
    };

    static QPixmap Pixmap(Name name, int size);
    static QIcon Icon(Name name);
};
