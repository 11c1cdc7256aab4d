#pragma once

#include <QStyledItemDelegate>

// Draws one activity as two lines beside its icon: the description and the time, then the amount and
// the calories. Rows alternate in the list colours (CListColours); a line closes each row.
class CActivityItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Item data the list fills for each row.
    enum Role
    {
        eTimeRole = Qt::UserRole + 1,
        eAmountRole,
        eCaloriesRole,
        // CActivity::ActivityType
        eTypeRole,
    };

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static int RowHeight(const QFont& font);
    static int IconSize(const QWidget* widget);

private:
    static void DrawLine(QPainter& painter, const QRect& area, const QString& left, const QString& right);
};
