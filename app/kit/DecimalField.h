#pragma once

#include <QLineEdit>
#include <QLocale>

#include <optional>

// A field for a decimal number (nutrients, quantities, journal readings) in the user's locale: it shows
// the locale's decimal separator and grouping ("1,234.5", "1.234,5") and reads them back, grouping
// typed or not. Whole-number fields ("digits only") stay CIntegerCheck::NewField.
class CDecimalField : public QLineEdit
{
    Q_OBJECT

public:
    explicit CDecimalField(QWidget* parent = nullptr, const QLocale& locale = QLocale());

    // At most the given decimals, without trailing zeros: 2.5 → "2.5", 1234 → "1,234".
    void SetValue(double value, int decimals = 2);
    // The number typed; nullopt when the text is not one (an empty field included).
    std::optional<double> Value() const;
    // The number typed, or "Please enter a number." and the focus back in the field.
    bool Read(double& value);

    static std::optional<double> Parse(const QString& text, const QLocale& locale = QLocale());
    static QString Text(double value, int decimals, const QLocale& locale = QLocale());
    static QString NotANumber();

private:
    QLocale m_locale;
};
