#pragma once

#include <QObject>
#include <QString>

// Texts that meals store as data in their serving text.
class CMealTexts
{
public:
    // The serving of a meal logged from a custom meal (and the serving unit of custom-meal foods).
    static QString CustomMeal() { return QObject::tr("<Custom Meal>"); }
    // The serving of a meal whose food has no serving units.
    static QString DefaultServing() { return QObject::tr("Default Serving"); }
};
