#pragma once

#include <functional>

class QListWidget;
class QMenu;

// The context menu of a list's rows, opened by a right click or by holding a row (tap-and-hold): the
// row under the pointer is selected first, then the menu that the fill function builds for it opens
// there.
class CRowMenu
{
public:
    using Fill = std::function<void(QMenu& menu)>;

    static void Install(QListWidget* list, Fill fill);
};
