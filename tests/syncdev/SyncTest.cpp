/*
 * Fixture helpers that drive the process-wide provider library the way the synchronisation service
 * does. SetUp builds a scratch fixture database, clears the program's registry key and points its
 * database path at the file, then Initialise gets a fresh object handler. Pull, Push and Delete
 * each make one handler call, with Pull and Push wrapping theirs in a Setup/Reset pair. TearDown
 * releases the handler and closes the library's connection so the next test starts clean.
 */
#include "SyncTest.h"

#include "FixtureDatabase.h"
#include "SyncDatabase.h"
#include "TestHome.h"

#include <Registry.h>
#include <Utf16.h>

#include <bit>

using platform::Registry;
using platform::RegRoot;

namespace synctest {

void CSyncTest::SetUp()
{
    m_folder = testsupport::MakeScratchDir("sync");
    m_database = m_folder / "nutrilog.dat";
    fixture::MakeSyncDatabase(m_database);
    // Deleting the whole key also drops any PartnerData values a previous test stored with
    // SetLastSync, so each test starts with no recorded last synchronisation.
    Registry::DeleteKey(RegRoot::CurrentUser, kProgramKey);
    UseDatabase(m_database);
}

void CSyncTest::TearDown()
{
    if (m_handler)
        m_handler->Release();
    m_handler = nullptr;
    // Status 3 closes the connection on this test's file; without it the next test's Initialise
    // would meet a connection still open on this one.
    m_library.ReportStatus(kNlgObjectType, 3, 0);
    m_library.InitObjType(nullptr, nullptr, 0);
}

void CSyncTest::UseDatabase(const std::filesystem::path& path)
{
    ASSERT_TRUE(Registry::CreateKey(RegRoot::CurrentUser, kProgramKey));
    ASSERT_TRUE(Registry::SetString(RegRoot::CurrentUser, kProgramKey, contract::kDatabasePathValue,
                                    *platform::Utf16FromUtf8(path.string())));
    Initialise(kPartner);
}

void CSyncTest::Initialise(uint32_t partner)
{
    if (m_handler)
        m_handler->Release();
    m_handler = nullptr;
    // A connection left open would still be on the file of the test before.
    m_library.ReportStatus(kNlgObjectType, 3, 0);
    ASSERT_TRUE(m_library.InitObjType(kNlgObjectType, &m_handler, partner));
    ASSERT_NE(m_handler, nullptr);
}

std::vector<uint8_t> CSyncTest::Pull(OBJID oid, HRESULT* hr, uint32_t recommendedSize)
{
    // The TRUE field marks a read; the last field is where a write reports a newly assigned
    // identifier, which Push reads back.
    REPLSETUP setup{sizeof(REPLSETUP), TRUE, 0, oid, 0};
    EXPECT_EQ(m_handler->Setup(&setup), S_OK);
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    const HRESULT result = m_handler->GetPacket(&data, &size, recommendedSize);
    // A caller that passes hr checks the result itself, for example when a small recommendedSize
    // splits the object over several packets; otherwise the object must come back in a single last
    // packet.
    if (hr)
        *hr = result;
    else
        EXPECT_EQ(result, S_LAST_PACKET) << "object " << oid;
    std::vector<uint8_t> bytes;
    // GetPacket may leave data null; the bytes are copied before Reset so the vector no longer
    // depends on the handler's buffer.
    if (data)
        bytes.assign(data, data + size);
    EXPECT_EQ(m_handler->Reset(&setup), S_OK);
    return bytes;
}

std::vector<CValue> CSyncTest::PullValues(OBJID oid)
{
    return ParsePacket(Pull(oid));
}

HRESULT CSyncTest::Push(const std::vector<uint8_t>& packet, bool isNew, OBJID oid, OBJID* oidNew)
{
    // kSetupNewObject marks an object the handler has not seen, which is why oid defaults to 0.
    REPLSETUP setup{sizeof(REPLSETUP), FALSE, isNew ? kSetupNewObject : 0, oid, 0};
    EXPECT_EQ(m_handler->Setup(&setup), S_OK);
    const HRESULT hr = m_handler->SetPacket(packet.data(), static_cast<uint32_t>(packet.size()));
    EXPECT_EQ(m_handler->Reset(&setup), S_OK);
    // Read only after Reset, so an identifier the handler wrote into setup during SetPacket or
    // Reset is included.
    if (oidNew)
        *oidNew = setup.oidNew;
    return hr;
}

HRESULT CSyncTest::Delete(OBJID oid)
{
    REPLSETUP setup{sizeof(REPLSETUP), FALSE, 0, oid, 0};
    return m_handler->DeleteObj(&setup);
}

CFoundObjects CSyncTest::Find()
{
    FINDOBJINFO find{};
    CFoundObjects found;
    found.hr = m_library.FindObjects(&find);
    if (find.poid) {
        // The list holds unchanged identifiers first, then changed ones: with cUnChg 2 and cChg 3,
        // poid[0..1] go to unchanged and poid[2..4] to changed.
        found.unchanged.assign(find.poid, find.poid + find.cUnChg);
        found.changed.assign(find.poid + find.cUnChg, find.poid + find.cUnChg + find.cChg);
    } else {
        EXPECT_EQ(find.cUnChg + find.cChg, 0u) << "counts without identifiers";
    }
    // The second call hands the list back; poid being null afterwards shows the library let go of
    // it.
    find.uFlags = kFindDoneWithList;
    EXPECT_EQ(m_library.FindObjects(&find), S_OK);
    EXPECT_EQ(find.poid, nullptr);
    return found;
}

void CSyncTest::EndSync()
{
    EXPECT_TRUE(m_library.ReportStatus(kNlgObjectType, kStatusEndSync, 0));
}

void CSyncTest::SetLastSync(uint32_t partner, double oleDate)
{
    // The date is stored as its eight IEEE bytes, least significant first, in the value
    // PartnerData followed by the partner number, e.g. PartnerData1 for partner 1.
    const auto bits = std::bit_cast<uint64_t>(oleDate);
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    ASSERT_TRUE(Registry::CreateKey(RegRoot::CurrentUser, kProgramKey));
    ASSERT_TRUE(Registry::SetValue(RegRoot::CurrentUser, kProgramKey, "PartnerData" + std::to_string(partner),
                                   platform::RegType::Binary, bytes, sizeof bytes));
}

void CSyncTest::RemoveLastSync(uint32_t partner)
{
    Registry::DeleteValue(RegRoot::CurrentUser, kProgramKey, "PartnerData" + std::to_string(partner));
}

double CSyncTest::Number(const std::string& sql) const
{
    // Queries the database file directly, not through the provider, so tests can check what a push
    // actually stored.
    return fixture::QueryNumber(m_database, sql.c_str());
}

} // namespace synctest
