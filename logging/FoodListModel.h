#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QStringList>

#include <cstdint>
#include <vector>

class CFood;
template <class T> class CObjectListT;

// The rows of a food list: each food's description with the food icon, its RefID as the row's value.
// Filled at once from a loaded list, so that twenty thousand foods cost one reset, not a signal a row.
class CFoodListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit CFoodListModel(QObject* parent = nullptr);

    void Fill(const CObjectListT<CFood>& foods);
    void Clear();
    uint32_t GetFoodId(int row) const { return m_ids.at(static_cast<size_t>(row)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_names;
    std::vector<uint32_t> m_ids;
    QIcon m_icon;
};
