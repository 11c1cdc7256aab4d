/*
 * Builds a two-key bar: the buttons sit at either end of a horizontal layout with a stretch
 * between, and their clicks are re-emitted as LeftPressed and RightPressed.
 */
#include "SoftKeyBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

CSoftKeyBar::CSoftKeyBar(const QString& left, const QString& right, QWidget* parent)
    : QWidget(parent), m_left(new QPushButton(left, this)), m_right(new QPushButton(right, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    for (QPushButton* key : {m_left, m_right}) {
        // Not auto-default, so a key that takes the focus does not become the dialog's default
        // button.
        key->setAutoDefault(false);
        key->setMinimumWidth(96);
    }
    layout->addWidget(m_left);
    layout->addStretch(1);
    layout->addWidget(m_right);
    connect(m_left, &QPushButton::clicked, this, &CSoftKeyBar::LeftPressed);
    connect(m_right, &QPushButton::clicked, this, &CSoftKeyBar::RightPressed);
    // Fixed height: the bar keeps its hinted height while the content above it takes any extra
    // space.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CSoftKeyBar::SetLeftMenu(QMenu* menu)
{
    m_left->setMenu(menu);
}

void CSoftKeyBar::SetRightMenu(QMenu* menu)
{
    m_right->setMenu(menu);
}

void CSoftKeyBar::paintEvent(QPaintEvent*)
{
    // A bar of its own colour with a line on top, apart from the dialog's content as the handheld's
    // menu bar was.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
}
