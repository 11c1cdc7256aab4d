/*
 * Paints a hint over the viewport of a list with no rows, after the list's own painting.
 */
#include "HintList.h"

#include <QPainter>

void CHintList::SetEmptyHint(const QString& hint)
{
    m_hint = hint;
    viewport()->update();
}

void CHintList::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (count() != 0 || m_hint.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::WindowText));
    // The 8-pixel inset keeps wrapped text off the viewport's edges.
    painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, m_hint);
}
