/*
 * Tracks in m_opened whether the popup has been shown, so that activated turns into Chosen only
 * for a pick made in the opened list. Keys and the wheel on the closed list clear the flag before
 * the base class handles them.
 */
#include "DropList.h"

#include <QKeyEvent>

#include <algorithm>

CDropList::CDropList(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_opened)
            return;
        m_opened = false;
        emit Chosen(index);
    });
}

void CDropList::showPopup()
{
    m_opened = true;
    emit DroppedDown();
    QComboBox::showPopup();
}

void CDropList::keyPressEvent(QKeyEvent* event)
{
    // Keys reach the closed list only: the opened one is its own popup.
    m_opened = false;
    QComboBox::keyPressEvent(event);
}

void CDropList::wheelEvent(QWheelEvent* event)
{
    m_opened = false;
    QComboBox::wheelEvent(event);
}

void CDropList::AddSorted(QComboBox& list, std::vector<std::pair<QString, uint32_t>> rows)
{
    // stable_sort keeps rows with equal text in their given order; localeAwareCompare orders them
    // by the user's locale.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    for (const auto& [text, refId] : rows)
        list.addItem(text, QVariant::fromValue(refId));
}
