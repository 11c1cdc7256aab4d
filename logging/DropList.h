#pragma once

#include <QComboBox>

#include <cstdint>
#include <utility>
#include <vector>

// A drop-down list that tells a choice made in its opened list (a click on a row, or Enter there) from
// the arrow keys and the wheel on the closed list, which only browse: a list whose choice acts at once
// must let a keyboard user look through its rows first.
class CDropList : public QComboBox
{
    Q_OBJECT

public:
    explicit CDropList(QWidget* parent = nullptr);

    void showPopup() override;

    // Adds the rows (text, RefID as the row's value) sorted alphabetically after the rows already there.
    static void AddSorted(QComboBox& list, std::vector<std::pair<QString, uint32_t>> rows);

signals:
    // The list was dropped down (by the user or by the program).
    void DroppedDown();
    // A row was chosen in the opened list.
    void Chosen(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool m_opened = false;
};
