#pragma once

#include <QWidget>

class QMenu;
class QPushButton;

// The bar of two soft keys at the bottom of a dialog or of the main window: "Done" / "Cancel", or a
// left key and a right key that opens a popup menu ("New" / "Menu").
class CSoftKeyBar : public QWidget
{
    Q_OBJECT

public:
    CSoftKeyBar(const QString& left, const QString& right, QWidget* parent = nullptr);

    QPushButton* Left() const { return m_left; }
    QPushButton* Right() const { return m_right; }
    // The key opens the menu instead of signalling a press.
    void SetLeftMenu(QMenu* menu);
    void SetRightMenu(QMenu* menu);

signals:
    void LeftPressed();
    void RightPressed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_left;
    QPushButton* m_right;
};
