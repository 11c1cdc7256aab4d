#include "WalkStage.h"

#include "DataLayer.h"

#include <cmath>
#include <cstdio>

namespace {

template <class T> class CWalkListT final : public CWalkList
{
public:
    int GetCount() const override { return m_list.GetCount(); }
    const CBaseObject* Get(int index) const override { return m_list.Get(index); }

    CObjectListT<T> m_list;
};

template <class T, class Load> std::unique_ptr<CWalkList> LoadList(CDataLayer& layer, Load load)
{
    auto list = std::make_unique<CWalkListT<T>>();
    if (!load(layer, &list->m_list))
        return nullptr;
    return list;
}

template <class T> std::unique_ptr<CWalkList> LoadModified(CDataLayer& layer)
{
    return LoadList<T>(layer,
                       [](CDataLayer& l, CObjectListT<T>* list) { return l.Load(list, eModifiedRecords); });
}

// Categories take part by food group alone, changed or not; the other food groups never do.
std::unique_ptr<CWalkList> LoadCategories(CDataLayer& layer)
{
    return LoadList<CCategory>(
        layer, [](CDataLayer& l, CObjectListT<CCategory>* list) { return l.Load(list, 1, 0, eAllRecords); });
}

std::unique_ptr<CWalkList> LoadDeletions(CDataLayer& layer)
{
    return LoadList<CDeletionInfo>(
        layer, [](CDataLayer& l, CObjectListT<CDeletionInfo>* list) { return l.Load(list); });
}

template <class T> std::unique_ptr<CBaseObject> ReadRow(CDataLayer& layer, sqlite3_stmt* row)
{
    auto record = std::make_unique<T>();
    layer.PrvLoad(row, record.get());
    return record;
}

// The conditions are those of the data layer's list loads above.
constexpr const char* kModified = "Modified>39598";

} // namespace

const CWalkStage kWalkStages[] = {
    {eItemCategory, "Read categories", nullptr, "Categories", "FoodGroup=1", "Modified", LoadCategories,
     ReadRow<CCategory>},
    {eItemJournalEntry, "Read journal entry list", nullptr, "Journal", kModified, "Modified",
     LoadModified<CJournalEntry>, ReadRow<CJournalEntry>},
    {eItemCustomMealItem, "Read custom meal items", nullptr, "CustomMeals", kModified, "Modified",
     LoadModified<CCustomMealItem>, ReadRow<CCustomMealItem>},
    {eItemExercise, "Read excercises", nullptr, "Exercises", kModified, "Modified", LoadModified<CExercise>,
     ReadRow<CExercise>},
    {eItemDeletion, "Read deletions", nullptr, "DeletedItems", nullptr, "Created", LoadDeletions,
     ReadRow<CDeletionInfo>},
    {eItemFood, "Read foods", nullptr, "Foods", kModified, "Modified", LoadModified<CFood>, ReadRow<CFood>},
    {eItemActivity, "Read activities", "End Read activities", "Activity", kModified, "Modified",
     LoadModified<CActivity>, ReadRow<CActivity>},
    {eItemProfile, "Read profiles", "End Read profiles", "Profiles", kModified, "Modified",
     LoadModified<CProfile>, ReadRow<CProfile>},
};
const int kWalkStageCount = sizeof kWalkStages / sizeof kWalkStages[0];

std::string ChangedSinceSql(const CWalkStage& stage, double since, bool oneRow)
{
    // The date as the data layer writes it (six decimals), rounded down: a time kept by an older
    // provider off that grid then counts the rows of its last step as changed once more rather than never.
    char date[64];
    std::snprintf(date, sizeof date, "%.6f", std::floor(since * 1e6 + 1e-3) / 1e6);
    std::string sql =
        std::string("SELECT RefID FROM ") + stage.table + " WHERE " + stage.dateColumn + ">" + date;
    if (stage.condition)
        sql += std::string(" AND ") + stage.condition;
    if (oneRow)
        sql += " AND RefID IN (?1, ?2)";
    return sql;
}
