/*
 * Fills the daily summary's list from CDataLayer. Reload loads the day's records into
 * m_activities, adds one item per record with its texts and type for CActivityItemDelegate, and
 * then selects a row. Each item stores its record's position in m_activities under kRecordRole,
 * and GetActivity uses that position to map a row back to its record. The items and m_activities
 * are therefore cleared and refilled together.
 */
#include "ActivityListCtrl.h"

#include "ActivityItemDelegate.h"
#include "ActivityRowText.h"
#include "WaitCursor.h"

#include <DataLayer.h>

namespace {

// The delegate's roles start at Qt::UserRole + 1, so this role does not collide with them.
constexpr int kRecordRole = Qt::UserRole;

} // namespace

CActivityListCtrl::CActivityListCtrl(const QFont& font, QWidget* parent) : CHintList(parent)
{
    SetEmptyHint(tr(kEmptyText));
    setFont(font);
    setItemDelegate(new CActivityItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Every row has the height from RowHeight, so the view can skip measuring each item.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CActivityListCtrl::Clear()
{
    clear();
    // The items hold positions into m_activities, so both are emptied together.
    m_activities.Clear();
}

bool CActivityListCtrl::Reload(CDataLayer& dataLayer, uint32_t profileId, double day, uint32_t selectRefId)
{
    CWaitCursor wait;
    Clear();
    // A failed load may leave some records behind; they are dropped so that GetActivities agrees
    // with the empty list.
    if (!dataLayer.Load(&m_activities, profileId, day, 0, eAllRecords)) {
        m_activities.Clear();
        viewport()->update();
        return false;
    }
    // Painting is held off while the rows are added and the selection is made, then the list is
    // repainted once.
    setUpdatesEnabled(false);
    for (int i = 0; i < m_activities.GetCount(); ++i)
        AddRow(*m_activities.Get(i), i);
    Select(selectRefId);
    setUpdatesEnabled(true);
    viewport()->update();
    return true;
}

void CActivityListCtrl::AddRow(const CActivity& activity, int index)
{
    const CActivityRowText text = CActivityRowText::From(activity);
    auto* item = new QListWidgetItem(text.description, this);
    item->setData(kRecordRole, index);
    item->setData(CActivityItemDelegate::eTimeRole, text.time);
    item->setData(CActivityItemDelegate::eAmountRole, text.amount);
    item->setData(CActivityItemDelegate::eCaloriesRole, text.calories);
    item->setData(CActivityItemDelegate::eTypeRole, static_cast<int>(activity.GetType()));
    // The height matches the delegate's sizeHint; a width of 0 leaves the width to the view.
    item->setSizeHint(QSize(0, CActivityItemDelegate::RowHeight(font())));
}

void CActivityListCtrl::Select(uint32_t refId)
{
    for (int row = 0; row < count(); ++row) {
        // A refId of 0 takes the first row; otherwise the first row whose record has that RefID is
        // taken. When nothing matches, nothing is selected.
        if (refId == 0 || GetActivity(row)->GetRefID() == refId) {
            setCurrentRow(row);
            scrollToItem(item(row));
            return;
        }
    }
}

CActivity* CActivityListCtrl::GetActivity(int row)
{
    const QListWidgetItem* rowItem = item(row);
    // Null for a row that is out of range.
    return rowItem ? m_activities.Get(rowItem->data(kRecordRole).toInt()) : nullptr;
}

CActivity* CActivityListCtrl::GetSelectedActivity()
{
    const QList<QListWidgetItem*> selected = selectedItems();
    // Under single selection the first selected item is the only one.
    return selected.isEmpty() ? nullptr : GetActivity(row(selected.first()));
}
