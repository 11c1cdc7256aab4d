/*
 * Renders the program's SVG icons into transparent square pixmaps, caches each one under a key
 * built from its name and size, and bundles five sizes into a QIcon so Qt can pick one.
 */
#include "Icons.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

const char* ResourceOf(CIcons::Name name)
{
    switch (name) {
    case CIcons::eMeal:
        return ":/icons/meal.svg";
    case CIcons::eExercise:
        return ":/icons/exercise.svg";
    case CIcons::eOtherActivity:
        return ":/icons/activity.svg";
    case CIcons::eProfile:
        return ":/icons/profile.svg";
    case CIcons::eFood:
        return ":/icons/food.svg";
    case CIcons::eCategory:
        return ":/icons/category.svg";
    case CIcons::eSummaryMode:
        return ":/icons/summarymode.svg";
    case CIcons::eProgram:
        return ":/icons/nutrilog.svg";
    }
    return "";
}

} // namespace

QPixmap CIcons::Pixmap(Name name, int size)
{
    // Drawn once per icon and size: lists ask for their icons on every row they paint.
    const QString key = QStringLiteral("nutrilog-icon-%1-%2").arg(int(name)).arg(size);
    QPixmap pixmap;
    // A cache hit skips the render. Qt's pixmap cache can drop entries, and a dropped icon is
    // simply drawn again.
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(size, size);
    // The pixmap is filled transparent first, so the parts the SVG leaves undrawn are see-through
    // rather than left uninitialised.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QString::fromLatin1(ResourceOf(name)));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon CIcons::Icon(Name name)
{
    QIcon icon;
    // Each size goes through Pixmap, so building the icon also fills the cache for later list
    // rows.
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(Pixmap(name, size));
    return icon;
}
