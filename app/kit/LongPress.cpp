/*
 * Turns a left press held still for the platform's press-and-hold interval into a synthetic
 * context-menu event on the watched widget. Moving past the drag distance, releasing or hiding
 * cancels the press.
 */
#include "LongPress.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

CLongPress* CLongPress::Install(QWidget* widget)
{
    return new CLongPress(widget);
}

// Parented to the widget, so it is deleted with it.
CLongPress::CLongPress(QWidget* widget) : QObject(widget), m_widget(widget)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CLongPress::OnHeld);
    widget->installEventFilter(this);
}

bool CLongPress::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_position = static_cast<QMouseEvent*>(event)->position().toPoint();
            m_timer.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
        }
        break;
    case QEvent::MouseMove:
        // With a drag distance of 10, a move of 6 right and 5 down (Manhattan length 11) cancels
        // the press.
        if ((static_cast<QMouseEvent*>(event)->position().toPoint() - m_position).manhattanLength() >
            QApplication::startDragDistance())
            m_timer.stop();
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::Hide:
        m_timer.stop();
        break;
    default:
        break;
    }
    // Events are only observed, not consumed, so the widget still gets its normal press and
    // release.
    return QObject::eventFilter(watched, event);
}

void CLongPress::OnHeld()
{
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, m_position, m_widget->mapToGlobal(m_position));
    QApplication::sendEvent(m_widget, &menuEvent);
}
