/*
 * Builds digit-only fields and checks their text as whole numbers. Read reports a non-number, and
 * ReadInRange adds the bounds check. Both warn through the message box and put the focus back with
 * the text selected.
 */
#include "IntegerCheck.h"

#include "MessageBox.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

void Refocus(QWidget& field)
{
    field.setFocus();
    // With the whole text selected, the user's next keystroke replaces the wrong entry.
    if (auto* edit = qobject_cast<QLineEdit*>(&field))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(&field))
        spin->selectAll();
}

} // namespace

QLineEdit* CIntegerCheck::NewField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), field));
    field->setMaximumWidth(64);
    return field;
}

std::optional<int> CIntegerCheck::Parse(const QString& text)
{
    bool ok = false;
    // The text is trimmed so surrounding spaces do not fail it. An empty text or "12a" sets ok to
    // false.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString CIntegerCheck::NotAnInteger()
{
    return QObject::tr("Please enter an integer.");
}

QString CIntegerCheck::OutOfRange(int min, int max)
{
    return QObject::tr("Please enter an integer between %1 and %2.").arg(min).arg(max);
}

bool CIntegerCheck::Read(QWidget& field, const QString& text, int& value)
{
    const std::optional<int> parsed = Parse(text);
    if (!parsed) {
        CMessageBox::ShowWarning(&field, NotAnInteger());
        Refocus(field);
        return false;
    }
    value = *parsed;
    return true;
}

bool CIntegerCheck::ReadInRange(QWidget& field, const QString& text, int min, int max, int& value)
{
    int parsed = 0;
    if (!Read(field, text, parsed))
        return false;
    // Both bounds are inclusive: with min 1 and max 31, 31 passes and 32 warns.
    if (parsed < min || parsed > max) {
        CMessageBox::ShowWarning(&field, OutOfRange(min, max));
        Refocus(field);
        return false;
    }
    value = parsed;
    return true;
}
