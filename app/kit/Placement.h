#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where windows open. The main window starts at a handheld's portrait size in the middle of the screen;
// a dialog opens centred on its parent's window, and a prompt shown before the main window exists (the
// start-up password, the update progress, a message) centred on where the main window will be.
class CPlacement
{
public:
    static constexpr QSize kMainWindowSize{480, 640};

    // The main window's first frame: kMainWindowSize (smaller on a smaller screen), centred on the
    // primary screen's available area.
    static QRect MainWindowRect();
    // The area a window of the parent centres on: the client area of the parent's window when it is
    // shown, else MainWindowRect().
    static QRect AnchorOf(const QWidget* parent);
    // Moves the window so that its frame is centred on AnchorOf(parent), kept on the screen.
    static void CentreOn(QWidget& window, const QWidget* parent);
    // The size a dialog opens at: at least what its layout asks for, never more than the screen offers.
    static QSize FitOnScreen(const QSize& wanted, const QWidget& window);
};
