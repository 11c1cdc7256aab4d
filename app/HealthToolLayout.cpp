/*
 * Helpers that stack rows onto a two-column grid. Each call appends at grid->rowCount(), so rows
 * appear in call order, with captions in column 0 and fields in column 1, or text spanning both
 * columns.
 */
#include "HealthToolLayout.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace healthtool {

QGridLayout* NewGrid(QWidget* content, int margin)
{
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(margin, margin, margin, margin);
    // Column 1 takes all the extra width, so fields widen while captions keep their size.
    grid->setColumnStretch(1, 1);
    return grid;
}

QLabel* AddBoldLine(QGridLayout* grid, const QFont& boldFont, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(boldFont);
    grid->addWidget(label, grid->rowCount(), 0, 1, 2);
    return label;
}

void AddField(QGridLayout* grid, const QString& caption, QWidget* field, QWidget* parent)
{
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(field, row, 1);
}

QLineEdit* AddResult(QGridLayout* grid, const QString& caption, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    // Results are read, not visited: Tab goes past them.
    field->setFocusPolicy(Qt::NoFocus);
    AddField(grid, caption, field, parent);
    return field;
}

void AddExplanation(QGridLayout* grid, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    grid->addWidget(label, grid->rowCount(), 0, 1, 2);
    // The stretch goes on the row after the explanation, so spare height collects below it and
    // does not spread the rows apart.
    grid->setRowStretch(grid->rowCount(), 1);
}

} // namespace healthtool
