#pragma once

#include "DesktopStore.h"
#include "SyncSession.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// What a pull or a push did, for the user.
struct CSyncReport
{
    int stored = 0;                    // objects written into the store or the database
    int deleted = 0;                   // objects deleted from the store or the database
    int unchanged = 0;                 // objects both sides held already
    std::vector<std::string> problems; // what did not go through
    std::vector<std::string> notes;    // what was put right on the way
};

// Synchronises a desktop store with the device through a session, as one partner of the device:
// Pull takes what the device changed (and whatever the store lacks), applying the device's deletion records
// to the store; Push gives the device what the store holds in a version the partner doesn't have yet, and
// deletes there what was deleted here. When both sides changed an object, the device's version is kept.
class CStoreSync
{
public:
    CStoreSync(CSyncSession& session, CDesktopStore& store, uint32_t partner)
        : m_session(session), m_store(store), m_partner(partner)
    {}

    CSyncReport Pull();
    CSyncReport Push();

private:
    void ForgetLostFiles(const std::set<OBJID>& onDevice, CSyncReport& report);
    void TakeObject(OBJID oid, const std::vector<uint8_t>& packet, CSyncReport& report);
    void ApplyDeletion(const std::vector<CProperty>& properties, CSyncReport& report);
    void RemoveComponents(int kind, uint32_t property, uint32_t key, CSyncReport& report);
    std::optional<uint32_t> KeyOf(OBJID oid, uint32_t property) const;
    bool SameAsDevice(OBJID oid);
    void SendObject(OBJID oid, CDesktopStore::CEntry& entry, bool onDevice, CSyncReport& report);
    void SendDeletion(OBJID oid, CDesktopStore::CEntry& entry, bool onDevice, CSyncReport& report);

    CSyncSession& m_session;
    CDesktopStore& m_store;
    uint32_t m_partner;
};
