/*
 * Gives categories, foods and exercises the RefID of the database row with the same description.
 * Each table's names are read into an index on first use. Reset drops all three indexes. The food
 * index can be filled eagerly by PrepareFoodRefIDCheck and released by FinishFoodRefIDCheck.
 */
#include "TemplateDataLayer.h"

#include "Category.h"
#include "Exercise.h"
#include "Food.h"

#include <sqlite3.h>

void CTemplateDataLayer::Reset()
{
    CDataLayerBase::Reset();
    FinishFoodRefIDCheck();
    m_categories.clear();
    m_exercises.clear();
    m_categoriesLoaded = m_exercisesLoaded = false;
}

CTemplateDataLayer::NameIndex CTemplateDataLayer::ReadNames(const char* table)
{
    NameIndex index;
    CAutoPtr<sqlite3_stmt> st = SqlitePrepare(SqlitePrintF("SELECT Description, RefID FROM %s", table));
    while (SqliteStep(st.GetPtr())) {
        // Rows with a null description are skipped.
        const wchar_t* name = SqlText(st.GetPtr(), 0);
        // The first of two same-named factory items wins, as a look-up by name would find it.
        if (name)
            index.emplace(name, static_cast<uint32_t>(sqlite3_column_int(st.GetPtr(), 1)));
    }
    return index;
}

int CTemplateDataLayer::Match(NameIndex& index, bool& loaded, const char* table, CBaseObject* record)
{
    if (!record || !IsConnected())
        return 0;
    // A table is read at most once until Reset; an empty table still counts as loaded, so it is
    // not read again.
    if (!loaded) {
        index = ReadNames(table);
        loaded = true;
    }
    const auto found = index.find(record->GetDescription());
    if (found == index.end())
        return 0;
    // On a match the record takes the row's RefID and 1 is returned; otherwise the record is
    // untouched.
    record->SetRefID(found->second);
    return 1;
}

void CTemplateDataLayer::PrepareFoodRefIDCheck()
{
    m_foods.clear();
    m_foodsLoaded = false;
    if (IsConnected()) {
        m_foods = ReadNames("Foods");
        m_foodsLoaded = true;
    }
}

void CTemplateDataLayer::FinishFoodRefIDCheck()
{
    // Swapping with an empty index frees its memory, not just its entries.
    NameIndex().swap(m_foods);
    m_foodsLoaded = false;
}

int CTemplateDataLayer::CheckRefID(CCategory* category)
{
    return Match(m_categories, m_categoriesLoaded, "Categories", category);
}

int CTemplateDataLayer::CheckRefID(CFood* food)
{
    return Match(m_foods, m_foodsLoaded, "Foods", food);
}

int CTemplateDataLayer::CheckRefID(CExercise* exercise)
{
    return Match(m_exercises, m_exercisesLoaded, "Exercises", exercise);
}
