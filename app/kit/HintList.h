#pragma once

#include <QListWidget>

// A list that says what to do while it has no rows: the hint, centred and word-wrapped in the window
// text colour, where the rows would be.
class CHintList : public QListWidget
{
    Q_OBJECT

public:
    explicit CHintList(QWidget* parent = nullptr) : QListWidget(parent) {}

    void SetEmptyHint(const QString& hint);
    QString GetEmptyHint() const { return m_hint; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_hint;
};
