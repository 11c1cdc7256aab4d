#pragma once

#include "DataLayerBase.h"

#include <cstdint>
#include <string>
#include <unordered_map>

class CBaseObject;
class CCategory;
class CExercise;
class CFood;

// The read-only template database that ships with the program. During an upgrade it tells which of the
// user's categories, foods and exercises are factory items, so that they take the factory RefIDs that
// every other database holding them uses too.
//
// An item is a factory item when the template holds an item of the same kind with exactly the same
// name. Each kind's names are read from the template once, not once per row of the user's table.
class CTemplateDataLayer : public CDataLayerBase
{
public:
    void Reset() override;

    // Foods are the large table: their names are held only between these two calls.
    void PrepareFoodRefIDCheck();
    void FinishFoodRefIDCheck();

    // Nonzero when the template holds the same item; the record's RefID is then the template's.
    int CheckRefID(CCategory* category);
    int CheckRefID(CFood* food);
    int CheckRefID(CExercise* exercise);

private:
    using NameIndex = std::unordered_map<std::wstring, uint32_t>;

    NameIndex ReadNames(const char* table);
    int Match(NameIndex& index, bool& loaded, const char* table, CBaseObject* record);

    NameIndex m_categories;
    NameIndex m_foods;
    NameIndex m_exercises;
    bool m_categoriesLoaded = false;
    bool m_foodsLoaded = false;
    bool m_exercisesLoaded = false;
};
