/*
 * Computes window positions from a screen's available area: the main window's centred first
 * rectangle, the anchor a dialog centres on, and a move that keeps a centred frame inside the
 * screen.
 */
#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QRect AvailableArea(const QWidget* widget)
{
    QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    // Without any screen, the area falls back to the main window size at the origin.
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), CPlacement::kMainWindowSize);
}

} // namespace

QRect CPlacement::MainWindowRect()
{
    const QRect area = AvailableArea(nullptr);
    // On a 1366×700 available area the rect is 480×640; on a 400×600 area it shrinks to 400×600.
    QRect rect(QPoint(0, 0), kMainWindowSize.boundedTo(area.size()));
    rect.moveCenter(area.center());
    return rect;
}

QRect CPlacement::AnchorOf(const QWidget* parent)
{
    const QWidget* window = parent ? parent->window() : nullptr;
    return window && window->isVisible() ? window->geometry() : MainWindowRect();
}

void CPlacement::CentreOn(QWidget& window, const QWidget* parent)
{
    // The frame is not known before the window is shown; the client area stands in for it then.
    QRect frame = window.frameGeometry();
    frame.moveCenter(AnchorOf(parent).center());
    const QRect area = AvailableArea(&window);
    frame.moveLeft(
        std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
    window.move(frame.topLeft());
}

QSize CPlacement::FitOnScreen(const QSize& wanted, const QWidget& window)
{
    return wanted.boundedTo(AvailableArea(&window).size());
}
