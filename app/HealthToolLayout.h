#pragma once

#include <QString>

class QFont;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The shape the two health calculators share: a bold line on top, captioned read-only result fields,
// and an explanation at the bottom.
namespace healthtool {

QGridLayout* NewGrid(QWidget* content, int margin);
QLabel* AddBoldLine(QGridLayout* grid, const QFont& boldFont, const QString& text, QWidget* parent);
QLineEdit* AddResult(QGridLayout* grid, const QString& caption, QWidget* parent);
void AddField(QGridLayout* grid, const QString& caption, QWidget* field, QWidget* parent);
void AddExplanation(QGridLayout* grid, const QString& text, QWidget* parent);

} // namespace healthtool
