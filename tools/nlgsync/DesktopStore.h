#pragma once

#include "PropertyPacket.h"
#include "ReplService.h"

#include <LockFile.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

// The desktop side's copy of a database's objects: a folder with one file of packet bytes per object,
// named by its identifier, and an index of what the folder holds. For each object the index keeps its
// kind and the partners (device-side partner numbers) that hold its current version; an object deleted
// here stays in the index, without a file, until every partner has been told. The format is described in
// the README, section "Synchronisation".
class CDesktopStore
{
public:
    struct CEntry
    {
        int kind = -1; // -1: a deleted object whose kind the store never knew
        bool deleted = false;
        std::set<uint32_t> partners;
    };

    // Opens the folder, making it when missing, and reads its index. Throws std::runtime_error when the
    // index can't be read or another nlgsync is using the store.
    explicit CDesktopStore(const std::filesystem::path& folder);

    std::map<OBJID, CEntry>& Entries() { return m_entries; }

    std::vector<uint8_t> ReadPacket(OBJID oid) const;
    void WritePacket(OBJID oid, const std::vector<uint8_t>& packet);
    void RemovePacket(OBJID oid);
    // Writes the index; throws std::runtime_error when it can't.
    void Save() const;

    // The properties of a packet; empty when the bytes are no packet that starts with the record kind.
    static std::vector<CProperty> Properties(const std::vector<uint8_t>& packet);

private:
    std::filesystem::path PacketPath(OBJID oid) const;
    void Load();

    std::filesystem::path m_folder;
    platform::LockFile m_lock;
    std::map<OBJID, CEntry> m_entries;
};
