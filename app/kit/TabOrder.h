#pragma once

#include <QList>

class QWidget;

// The keyboard order of a dialog: its fields from top to bottom (left to right within a row), then the
// keys that follow them ("Done", then "Cancel"). Widgets inside a compound field (the edit of a spin box
// or combo box, the viewport of a text box) go with their field.
class CTabOrder
{
public:
    // The fields under root that take the focus by Tab, in reading order.
    static QList<QWidget*> Fields(QWidget* root);
    // Chains Fields(root) and then the tail.
    static void Apply(QWidget* root, const QList<QWidget*>& tail);
    // The first field under root a user types or chooses in (no tab bar, no push button), visible and
    // enabled; nullptr when there is none.
    static QWidget* FirstInput(QWidget* root);
};
