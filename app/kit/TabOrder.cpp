/*
 * Computes a reading order for the focusable widgets under a root and chains it with setTabOrder.
 * Fields keeps widgets with Tab focus, drops tab widgets and the parts of spin boxes, combo boxes
 * and scroll areas, then sorts by top and groups into rows read left to right; Apply and
 * FirstInput both work from that list.
 */
#include "TabOrder.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace {

// Part of a compound field, which takes the focus for it.
bool InsideCompound(const QWidget* widget, const QWidget* root)
{
    // The walk stops at root, so an ancestor above the searched area never makes a widget count as
    // part of a compound.
    for (const QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QComboBox*>(up) ||
            qobject_cast<const QAbstractScrollArea*>(up))
            return true;
    }
    return false;
}

bool TakesTab(const QWidget* widget, const QWidget* root)
{
    return (widget->focusPolicy() & Qt::TabFocus) && !qobject_cast<const QTabWidget*>(widget) &&
           !InsideCompound(widget, root);
}

} // namespace

QList<QWidget*> CTabOrder::Fields(QWidget* root)
{
    QList<QWidget*> fields;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (TakesTab(widget, root))
            fields << widget;
    }
    const auto top = [root](const QWidget* widget) { return widget->mapTo(root, QPoint(0, 0)).y(); };
    const auto left = [root](const QWidget* widget) { return widget->mapTo(root, QPoint(0, 0)).x(); };
    // Stable, so widgets with the same top keep findChildren's order going into the row pass.
    std::stable_sort(fields.begin(), fields.end(),
                     [&](const QWidget* a, const QWidget* b) { return top(a) < top(b); });
    // A row is the widgets whose middle lies within its first widget's height, so that a field and a
    // taller box beside it count as one row; a row reads left to right.
    QList<QWidget*> ordered;
    for (qsizetype start = 0; start < fields.size();) {
        const QWidget* first = fields[start];
        qsizetype end = start + 1;
        // Example: a first widget at top 10, height 20 ends at 30; a box at top 12, height 30 has
        // its middle at 27 and joins the row, while one at top 25, height 20 (middle 35) starts
        // the next row.
        while (end < fields.size() &&
               top(fields[end]) + fields[end]->height() / 2 < top(first) + first->height())
            ++end;
        QList<QWidget*> row = fields.mid(start, end - start);
        std::stable_sort(row.begin(), row.end(),
                         [&](const QWidget* a, const QWidget* b) { return left(a) < left(b); });
        ordered += row;
        start = end;
    }
    return ordered;
}

void CTabOrder::Apply(QWidget* root, const QList<QWidget*>& tail)
{
    // Each link ties a widget to the next, so the last field leads to the first tail key.
    const QList<QWidget*> chain = Fields(root) + tail;
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QWidget* CTabOrder::FirstInput(QWidget* root)
{
    for (QWidget* field : Fields(root)) {
        if (field->isVisibleTo(root) && field->isEnabled() && !qobject_cast<QTabBar*>(field) &&
            !qobject_cast<QPushButton*>(field))
            return field;
    }
    return nullptr;
}
