#pragma once

#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

// The checks of whole-number fields, with the messages the user knows from every dialog: a field that
// holds no whole number gets "Please enter an integer.", one outside its bounds "Please enter an integer
// between %1 and %2.". A failed check puts the focus into the field, so the user can correct it.
class CIntegerCheck
{
public:
    // A field for a whole number: up to six digits and nothing else, as the handheld's number fields
    // took them.
    static QLineEdit* NewField(QWidget* parent);

    static std::optional<int> Parse(const QString& text);

    static bool Read(QWidget& field, const QString& text, int& value);
    static bool ReadInRange(QWidget& field, const QString& text, int min, int max, int& value);

    static QString NotAnInteger();
    static QString OutOfRange(int min, int max);
};
