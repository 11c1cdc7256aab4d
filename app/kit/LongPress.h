#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QWidget;

// Tap-and-hold: a press held in place opens the widget's context menu, as a right click does, so that
// row menus work with a finger or a pen as well as with a mouse.
class CLongPress : public QObject
{
    Q_OBJECT

public:
    // Watches the widget (for a list, its viewport); owned by it.
    static CLongPress* Install(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CLongPress(QWidget* widget);
    void OnHeld();

    QWidget* m_widget;
    QTimer m_timer;
    QPoint m_position;
};
