/*
 * Wires a list's context-menu request, raised by a right click or by CLongPress on its viewport,
 * to a handler that selects the row under the point and shows a menu the fill function builds.
 */
#include "RowMenu.h"

#include "LongPress.h"

#include <QListWidget>
#include <QMenu>

void CRowMenu::Install(QListWidget* list, Fill fill)
{
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    CLongPress::Install(list->viewport());
    QObject::connect(list, &QWidget::customContextMenuRequested, list,
                     [list, fill = std::move(fill)](const QPoint& position) {
                         QListWidgetItem* item = list->itemAt(position);
                         // A request where no row lies opens no menu.
                         if (!item)
                             return;
                         list->setCurrentItem(item);
                         QMenu menu(list);
                         fill(menu);
                         menu.exec(list->viewport()->mapToGlobal(position));
                     });
}
