#pragma once

#include "ReplService.h"
#include "SyncLibrary.h"
#include "TestPacket.h"

#include <NutrilogContract.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace synctest {

inline constexpr const char* kProgramKey = contract::kProgramKey;
inline constexpr uint32_t kPartner = 1;

// The property identifiers that every packet starts with.
inline constexpr uint32_t kPropKind = 0x80010003;
inline constexpr uint32_t kPropDescription = 0x8004001F;
inline constexpr uint32_t kPropRefID = 0x80000003;

// What FindObjects answered.
struct CFoundObjects
{
    HRESULT hr = E_FAIL;
    std::vector<OBJID> unchanged;
    std::vector<OBJID> changed;
};

// A test that plays the synchronisation service: a fresh fixture database named by the program's DBPath,
// the provider initialised for partner 1 with its object handler at hand, and the service's calls as
// helpers. The library stays loaded for the whole process, so each test starts by letting go of what the
// one before left open.
class CSyncTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Points DBPath at another file and initialises the provider again, as the service does for a
    // new synchronisation.
    void UseDatabase(const std::filesystem::path& path);
    void Initialise(uint32_t partner);

    // GetPacket of one object, between Setup and Reset for reading.
    std::vector<uint8_t> Pull(OBJID oid, HRESULT* hr = nullptr, uint32_t recommendedSize = 4096);
    std::vector<CValue> PullValues(OBJID oid);
    // SetPacket of one object, between Setup and Reset for writing.
    HRESULT Push(const std::vector<uint8_t>& packet, bool isNew, OBJID oid = 0, OBJID* oidNew = nullptr);
    HRESULT Delete(OBJID oid);
    // FindObjects, then the call that frees the list.
    CFoundObjects Find();
    // Ends the synchronisation as the service does (ReportStatus 2).
    void EndSync();

    void SetLastSync(uint32_t partner, double oleDate);
    void RemoveLastSync(uint32_t partner);
    double Number(const std::string& sql) const;

    CProviderLibrary& m_library = SyncLibrary();
    IReplObjHandler* m_handler = nullptr;
    std::filesystem::path m_folder;
    std::filesystem::path m_database;
};

} // namespace synctest
