/*
 * Keeps two parallel lists, the names and the RefIDs, with the same index for each row; Fill and
 * Clear rebuild both whole inside one model reset, so views see a single change.
 */
#include "FoodListModel.h"

#include "Icons.h"

#include <Food.h>
#include <ObjectListT.h>

CFoodListModel::CFoodListModel(QObject* parent)
    : QAbstractListModel(parent), m_icon(CIcons::Icon(CIcons::eFood))
{}

void CFoodListModel::Fill(const CObjectListT<CFood>& foods)
{
    beginResetModel();
    m_names.clear();
    m_ids.clear();
    m_names.reserve(foods.GetCount());
    m_ids.reserve(static_cast<size_t>(foods.GetCount()));
    for (int i = 0; i < foods.GetCount(); ++i) {
        m_names.push_back(QString::fromWCharArray(foods.Get(i)->GetDescription()));
        m_ids.push_back(foods.Get(i)->GetRefID());
    }
    endResetModel();
}

void CFoodListModel::Clear()
{
    beginResetModel();
    m_names.clear();
    m_ids.clear();
    endResetModel();
}

int CFoodListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

QVariant CFoodListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index or a row past the end gives an empty value.
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_names.at(index.row());
    case Qt::DecorationRole:
        return m_icon;
    // UserRole gives the row's RefID, the same value GetFoodId returns.
    case Qt::UserRole:
        return QVariant::fromValue(m_ids.at(static_cast<size_t>(index.row())));
    default:
        return {};
    }
}
