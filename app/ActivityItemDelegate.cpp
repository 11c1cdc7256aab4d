/*
 * Paints each row of the activity list: a background from the selection state or from CListColours
 * for the row number, a type icon at the left, two text lines beside it, and a rule along the
 * bottom. The row height comes from RowHeight, which both sizeHint and the list's own item size
 * hints use, so painted and laid-out rows agree. The icon size and the rule thickness scale with
 * the widget's vertical dpi against 96.
 */
#include "ActivityItemDelegate.h"

#include "Icons.h"
#include "ListColours.h"

#include <Activity.h>

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kIconTop = 2;
constexpr int kGap = 4;

// The list's resolution; 96 dpi, the handheld's reference, without a widget.
int DpiOf(const QWidget* widget)
{
    return widget ? widget->logicalDpiY() : 96;
}

// Meals are the fallback: any type other than exercise or other, including values no case names,
// gets the meal icon.
CIcons::Name IconOf(int type)
{
    switch (type) {
    case CActivity::eActivityExercise:
        return CIcons::eExercise;
    case CActivity::eActivityOther:
        return CIcons::eOtherActivity;
    default:
        return CIcons::eMeal;
    }
}

} // namespace

int CActivityItemDelegate::RowHeight(const QFont& font)
{
    // Two text lines plus 3 pixels of padding: a line spacing of 15 gives 2 * 15 + 3 = 33.
    return 2 * QFontMetrics(font).lineSpacing() + 3;
}

int CActivityItemDelegate::IconSize(const QWidget* widget)
{
    // Multiplying before dividing keeps the scale exact in integers: 144 dpi gives 16 * 144 / 96 =
    // 24, where 144 / 96 alone would truncate to 1.
    return 16 * DpiOf(widget) / 96;
}

QSize CActivityItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The width follows the view; the height is the same as the one AddRow gives each item.
    return QSize(option.rect.width(), RowHeight(option.font));
}

void CActivityItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const QRect row = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& colours = option.palette;
    // save and restore keep this row's font, pen and fills from carrying into the next row's
    // painting.
    painter->save();
    painter->fillRect(row, selected ? colours.color(QPalette::Highlight)
                                    : CListColours::RowBackground(colours, index.row()));

    const int iconSize = IconSize(option.widget);
    // The icon sits half a gap in from the left edge and kIconTop pixels below the top.
    painter->drawPixmap(row.left() + kGap / 2, row.top() + kIconTop,
                        CIcons::Pixmap(IconOf(index.data(eTypeRole).toInt()), iconSize));

    painter->setFont(option.font);
    painter->setPen(selected ? colours.color(QPalette::HighlightedText) : CListColours::RowText(colours));
    const int lineHeight = QFontMetrics(option.font).lineSpacing();
    // The text starts one gap right of the icon and stops one gap short of the right edge: with a
    // 16-pixel icon and a 240-pixel row it is 240 - 16 - 8 = 216 wide and one line tall.
    const QRect text(row.left() + iconSize + kGap, row.top() + 1, row.width() - iconSize - 2 * kGap,
                     lineHeight);
    DrawLine(*painter, text, index.data(Qt::DisplayRole).toString(), index.data(eTimeRole).toString());
    DrawLine(*painter, text.translated(0, lineHeight), index.data(eAmountRole).toString(),
             index.data(eCaloriesRole).toString());

    // The rule scales with dpi but is never thinner than 1 pixel: 96 dpi gives 1, 192 gives 2.
    const int lineWidth = std::max(1, qRound(DpiOf(option.widget) / 96.0));
    // The rule is drawn inside the row's last pixels (bottom() + 1 is the row's end), so the next
    // row's fill does not cover it.
    painter->fillRect(QRect(row.left(), row.bottom() + 1 - lineWidth, row.width(), lineWidth),
                      colours.color(QPalette::WindowText));
    painter->restore();
}

void CActivityItemDelegate::DrawLine(QPainter& painter, const QRect& area, const QString& left,
                                     const QString& right)
{
    const QFontMetrics metrics(painter.font());
    // The right text is drawn whole. The left text gets only the width that is left minus a gap,
    // so a long description never runs into the time or the calories.
    const int rightWidth = metrics.horizontalAdvance(right);
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, right);
    // Clamped to 0 so that a right text wider than the area leaves an empty left rectangle rather
    // than a negative width.
    const int leftWidth = std::max(0, area.width() - rightWidth - kGap);
    painter.drawText(QRect(area.left(), area.top(), leftWidth, area.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(left, Qt::ElideRight, leftWidth));
}
