#pragma once

#include "BaseObject.h"

// A note that a row was deleted, kept so that the next synchronisation can pass the deletion on.
class CDeletionInfo : public CBaseObject
{
public:
    CDeletionInfo() = default;
    CDeletionInfo(const CDeletionInfo&) = default;
    CDeletionInfo& operator=(const CDeletionInfo&) = default;
    ~CDeletionInfo() override = default;

    eNLItemType GetObjType() const override { return eItemDeletion; }

    const wchar_t* GetTableName() const { return TextOf(m_tableName); }
    void SetTableName(const wchar_t* name) { SetText(m_tableName, name); }
    // The column that identified the row: "RefID", or the reference column of a cascaded deletion.
    const wchar_t* GetColName() const { return TextOf(m_colName); }
    void SetColName(const wchar_t* name) { SetText(m_colName, name); }
    uint32_t GetDelRowRefID() const { return m_delRowRefId; }
    void SetDelRowRefID(uint32_t refId) { m_delRowRefId = refId; }

private:
    CAutoPtr<wchar_t> m_tableName;
    CAutoPtr<wchar_t> m_colName;
    uint32_t m_delRowRefId = 0;
};
