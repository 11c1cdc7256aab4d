#pragma once

#include "PropertyPacket.h"
#include "ReplService.h"

#include <LockFile.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// The desktop side's copy of a database's objects: a folder with one file of packet bytes per object
// version, and an index of what the folder holds. For each object the index keeps its kind, the partners
// (device-side partner numbers) that hold its current version and the file of that version; an object
// deleted here stays in the index, without a file, until every partner has been told. The format is
// described in the README, section "Synchronisation".
//
// The store changes all or nothing, as seen after a crash: a new version goes into a file of a new name,
// the index is replaced in one rename by Save, and only then go the files that the index no longer names.
class CDesktopStore
{
public:
    struct CEntry
    {
        int kind = -1; // -1: a deleted object whose kind the store never knew
        bool deleted = false;
        std::set<uint32_t> partners;
        std::string file; // the file of the current version; empty when there is none
    };

    // Opens the folder, making it when missing, and reads its index. Throws std::runtime_error when the
    // index can't be read or another nlgsync is using the store.
    explicit CDesktopStore(const std::filesystem::path& folder);

    std::map<OBJID, CEntry>& Entries() { return m_entries; }

    // Whether the store holds the object's current version in a file that is there.
    bool HasPacket(OBJID oid) const;
    // Throws std::runtime_error when the store lacks the object or its file.
    std::vector<uint8_t> ReadPacket(OBJID oid) const;
    // A new version of the object, in a file of its own that the entry names from now on. Throws
    // std::runtime_error when the file can't be written; the entry is unchanged then.
    void WritePacket(OBJID oid, const std::vector<uint8_t>& packet);
    // The object no longer has a file; the old one goes when the index that no longer names it is saved.
    void DropPacket(OBJID oid);
    // Replaces the index, then removes the packet files that it doesn't name; throws std::runtime_error
    // when the index can't be written.
    void Save() const;

    // The properties of a packet; empty when the bytes are no packet that starts with the record kind.
    static std::vector<CProperty> Properties(const std::vector<uint8_t>& packet);

private:
    void Load();
    void RemoveUnnamedFiles() const;

    std::filesystem::path m_folder;
    platform::LockFile m_lock;
    std::map<OBJID, CEntry> m_entries;
};
