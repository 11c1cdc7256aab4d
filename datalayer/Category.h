/*
 * Holds a food category record: its name is the base Description, and it adds a food-group number
 * and a menu flag, both plain ints that start at 0.
 */
#pragma once

#include "BaseObject.h"

// A food category; Description is its name.
class CCategory : public CBaseObject
{
public:
    CCategory() = default;
    CCategory(const CCategory&) = default;
    CCategory& operator=(const CCategory&) = default;
    ~CCategory() override = default;

    eNLItemType GetObjType() const override { return eItemCategory; }

    int GetFoodGroup() const { return m_foodGroup; }
    void SetFoodGroup(int group) { m_foodGroup = group; }
    int GetIsMenu() const { return m_isMenu; }
    void SetIsMenu(int isMenu) { m_isMenu = isMenu; }

private:
    int m_foodGroup = 0;
    int m_isMenu = 0;
};
