/*
 * A line edit for decimal numbers written in its locale. The validator limits which characters can
 * be typed, Parse reads the text back through the locale, Text formats a value without trailing
 * zeros, and Read turns a failed parse into a warning and returns the user to the field.
 */
#include "DecimalField.h"

#include "MessageBox.h"
#include "TextLimits.h"

#include <QRegularExpressionValidator>

#include <cmath>

CDecimalField::CDecimalField(QWidget* parent, const QLocale& locale) : QLineEdit(parent), m_locale(locale)
{
    // Digits, the locale's separators and a sign; whether they make a number is checked on reading, so
    // that the user is told instead of keys being swallowed.
    const QString allowed = QRegularExpression::escape(m_locale.decimalPoint() + m_locale.groupSeparator() +
                                                       m_locale.negativeSign());
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9%1 ]{0,32}").arg(allowed)), this));
    CTextLimits::Limit(*this, 32);
}

void CDecimalField::SetValue(double value, int decimals)
{
    setText(Text(value, decimals, m_locale));
}

std::optional<double> CDecimalField::Value() const
{
    return Parse(text(), m_locale);
}

bool CDecimalField::Read(double& value)
{
    if (const std::optional<double> parsed = Value()) {
        value = *parsed;
        return true;
    }
    // The warning comes first; focus and a full selection then let the user type over the bad text
    // at once.
    CMessageBox::ShowWarning(this, NotANumber());
    setFocus();
    selectAll();
    return false;
}

std::optional<double> CDecimalField::Parse(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    // Infinite and NaN results are refused, so callers only ever receive finite numbers.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QString CDecimalField::Text(double value, int decimals, const QLocale& locale)
{
    QString text = locale.toString(value, 'f', decimals);
    const QString point = locale.decimalPoint();
    // Zeros are stripped only from a decimal part: 2.50 becomes "2.5" and 3.00 becomes "3", while
    // "100" with 0 decimals has no point and keeps its zeros.
    if (decimals > 0 && text.contains(point)) {
        while (text.endsWith(locale.zeroDigit()))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

QString CDecimalField::NotANumber()
{
    return tr("Please enter a number.");
}
