#pragma once

#include <QLocale>
#include <QString>

class CActivity;

// The four texts of one row of the daily summary's activity list: the description and the time on top,
// and under them what was had (servings of a meal, the duration of an exercise or other activity) and
// the calories.
struct CActivityRowText
{
    static constexpr const wchar_t* kDefaultServing = L"Default Serving";

    QString description;
    QString time;
    QString amount;
    QString calories;

    static CActivityRowText From(const CActivity& activity, const QLocale& locale = QLocale());
};
