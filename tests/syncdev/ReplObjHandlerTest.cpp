// The object handler, driven as the service drives it: packets read from and stored into real database
// files through the library loaded with dlopen.
#include "SyncTest.h"

#include "FixtureDatabase.h"
#include "SyncDatabase.h"

#include <fstream>
#include <iterator>
#include <memory>

using namespace synctest;
using namespace fixture;

namespace {

// Reads the whole file into memory so that a test can compare the database's bytes before and
// after a call. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keeps the identifiers in packet order, so comparing against an expected list checks which
// properties are sent and also their sequence.
std::vector<uint32_t> IdsOf(const std::vector<CValue>& values)
{
    std::vector<uint32_t> ids;
    for (const CValue& v : values)
        ids.push_back(v.id);
    return ids;
}

// The three properties every packet starts with, then the fields of a kind.
std::vector<uint32_t> Ids(std::initializer_list<uint32_t> fields)
{
    std::vector<uint32_t> ids{kPropKind, kPropDescription, kPropRefID};
    ids.insert(ids.end(), fields);
    return ids;
}

class ReplObjHandlerTest : public CSyncTest
{
protected:
    // SetPacket with the bytes in a buffer of exactly their size, so that reading past it is caught.
    HRESULT PushExact(const std::vector<uint8_t>& packet, uint32_t size, bool isNew, OBJID oid = 0)
    {
        // make_unique value-initialises the array, so the bytes past a shorter packet are zeros. A
        // size below the packet's length cuts the copy, and the handler sees only those bytes,
        // with nothing readable after them.
        auto buffer = std::make_unique<uint8_t[]>(size);
        std::copy_n(packet.begin(), std::min<size_t>(size, packet.size()), buffer.get());
        // The flags mark a new object through kSetupNewObject; otherwise oid names the existing
        // one. Setup must come before SetPacket. Reset closes the write whatever SetPacket
        // returned, so the result is kept and returned after it.
        REPLSETUP setup{sizeof(REPLSETUP), FALSE, isNew ? kSetupNewObject : 0, oid, 0};
        m_handler->Setup(&setup);
        const HRESULT hr = m_handler->SetPacket(buffer.get(), size);
        m_handler->Reset(&setup);
        return hr;
    }

    std::vector<uint8_t> CategoryPacket(uint32_t refID, const std::u16string& name)
    {
        // A kind-0 packet holding the two category fields after kind, description and RefID. With
        // refID 0 the handler assigns an identifier of its own, as
        // ANewObjectWithoutRefIDGetsOneOfItsOwn shows.
        return BuildPacket({IntValue(kPropKind, 0), TextValue(kPropDescription, name),
                            IntValue(kPropRefID, refID), IntValue(0x80300003, 1), IntValue(0x80310003, 0)});
    }
};

// ---- sending ----

TEST_F(ReplObjHandlerTest, EveryKindSendsItsPropertiesInTheirOrder)
{
    // One record of each kind, 0 to 7, each with its full identifier list. Any change in the count
    // or order of a kind's properties fails that case.
    const struct
    {
        uint32_t refID;
        int kind;
        std::vector<uint32_t> ids;
    } cases[] = {
        {kCategoryBaking, 0, Ids({0x80300003, 0x80310003})},
        {kFoodOwnSoup, 1,
         Ids({0x81140003, 0x8100001F, 0x81010005, 0x8102001F, 0x81030005, 0x8104001F, 0x81050005, 0x81060003,
              0x81070005, 0x81080005, 0x81090005, 0x81100005, 0x81110005, 0x81120005})},
        {kExerciseRowing, 2, Ids({0x80900005})},
        {kMealItemApple, 3, Ids({0x80800003, 0x80810003, 0x80820005, 0x80830005})},
        {kProfileAnna, 4,
         Ids({0x80510003, 0x80520003, 0x80530003, 0x80540005, 0x80550005, 0x80560003, 0x80570005, 0x80580005,
              0x80590003, 0x80630003, 0x8060001F, 0x8061001F, 0x8062001F})},
        {kJournalAnnaDay1, 5,
         Ids({0x81300005, 0x81310003, 0x81320004, 0x81330004, 0x81340004, 0x81350004, 0x81360004,
              0x8137001F})},
        {kActivityAnnaBreakfast, 6,
         Ids({0x80100005, 0x80110003, 0x80120003, 0x80140003, 0x80150005, 0x8016001F, 0x80170005, 0x80180005,
              0x80190005, 0x80200005, 0x80210005, 0x80220005})},
        {kDeletionOld, 7, Ids({0x8150001F, 0x8151001F, 0x81520003})},
    };
    // The RefID also travels inside the packet, as a signed integer, next to the kind number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refID);
        const std::vector<CValue> values = PullValues(c.refID);
        EXPECT_EQ(IdsOf(values), c.ids);
        EXPECT_EQ(ValueOf(values, kPropKind).integer, c.kind);
        EXPECT_EQ(ValueOf(values, kPropRefID).integer, static_cast<int32_t>(c.refID));
    }
}

TEST_F(ReplObjHandlerTest, ValuesTravelAsTheirWireTypes)
{
    // Singles of the records go out widened to doubles, the journal's readings as singles, texts as
    // UTF-16, an empty text as its terminator alone.
    const struct
    {
        uint32_t refID;
        CValue value;
    } cases[] = {
        {kFoodOwnSoup, TextValue(kPropDescription, u"My soup")},
        {kFoodOwnSoup, TextValue(0x8100001F, u"1 bowl")},
        {kFoodOwnSoup, TextValue(0x8102001F, u"")},
        {kFoodOwnSoup, TextValue(0x8104001F, u"")},
        {kFoodOwnSoup, DoubleValue(0x81120005, 180.0)},
        {kFoodOwnSoup, IntValue(0x81140003, 0)},
        {kFoodLunchMeal, IntValue(0x81060003, 30000)},
        {kActivityAnnaBreakfast, DoubleValue(0x80100005, 46362.333333)},
        {kActivityAnnaBreakfast, IntValue(0x80120003, static_cast<int32_t>(kFoodApple))},
        {kActivityAnnaBreakfast, DoubleValue(0x80170005, static_cast<double>(0.364f))},
        {kActivityAnnaBreakfast, DoubleValue(0x80150005, 2.0)},
        {kJournalAnnaDay1, SingleValue(0x81320004, 141.5f)},
        {kJournalAnnaDay1, SingleValue(0x81330004, 7.5f)},
        {kJournalAnnaDay1, TextValue(0x8137001F, u"120/80")},
        {kProfileBen, TextValue(0x8061001F, u"secret")},
        {kProfileAnna, DoubleValue(0x80540005, 46300.0)},
        {kProfileAnna, IntValue(0x80590003, 1)},
        {kDeletionOld, TextValue(0x8150001F, u"Foods")},
        {kDeletionOld, IntValue(0x81520003, 12345)},
        {kDeletionOld, TextValue(kPropDescription, u"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.refID << " property " << std::hex << c.value.id);
        // A value is found by identifier and compared with its type and content, so a wrong wire
        // type fails just as a wrong number does. 0.364f is widened before comparing because the
        // record holds a single and sends it as a double.
        EXPECT_EQ(ValueOf(PullValues(c.refID), c.value.id), c.value);
    }
}

TEST_F(ReplObjHandlerTest, PacketSizesFollowTheFormat)
{
    // A category: 8 + 8 + 4 + (characters + 1) x 2 + 8 + 8 + 8 bytes, characters counted in UTF-16.
    Exec(m_database, "UPDATE Categories SET Description='Gemüse 🥕' WHERE RefID=203");
    // "Gemüse 🥕" is 9 UTF-16 units, because the carrot takes a surrogate pair. The packet is
    // therefore 8 + 8 + 4 + 20 + 8 + 8 + 8 = 64 bytes.
    const std::vector<uint8_t> category = Pull(kCategoryBaking);
    EXPECT_EQ(category.size(), 8u + 8 + 4 + (9 + 1) * 2 + 8 + 8 + 8);
    EXPECT_EQ(ParsePacket(category).size(), 5u);
    EXPECT_EQ(ValueOf(ParsePacket(category), kPropDescription).text, u"Gemüse 🥕");

    // An exercise without a name: kind, an empty description, RefID and its rate.
    Exec(m_database, "UPDATE Exercises SET Description='' WHERE RefID=402");
    const std::vector<uint8_t> exercise = Pull(kExerciseRowing);
    // 42 bytes = an 8-byte header + 8 for the kind + 4 + 2 for the empty description + 8 for the
    // RefID + 4 + 8 for the double rate. The parse still counts 4 properties, so an empty text is
    // sent, not dropped.
    EXPECT_EQ(exercise.size(), 42u);
    EXPECT_EQ(ParsePacket(exercise).size(), 4u);
}

TEST_F(ReplObjHandlerTest, RecommendedSizeIsOnlyWhereThePacketStarts)
{
    const std::vector<uint8_t> expected = Pull(kProfileAnna);
    // Every recommendation, from 1 byte to 100000, yields the same bytes in one last packet. The
    // recommendation only sizes the starting buffer and never splits the record.
    for (uint32_t recommended : {1u, 8u, 16u, 100u, 100000u}) {
        SCOPED_TRACE(recommended);
        HRESULT hr = S_OK;
        EXPECT_EQ(Pull(kProfileAnna, &hr, recommended), expected);
        EXPECT_EQ(hr, S_LAST_PACKET);
    }
    HRESULT hr = S_OK;
    // A recommendation of 0 gives no bytes at all.
    EXPECT_TRUE(Pull(kProfileAnna, &hr, 0).empty());
    EXPECT_EQ(hr, E_OUTOFMEMORY) << "no buffer to start from";
}

TEST_F(ReplObjHandlerTest, APacketNeverGrowsPastTheCeiling)
{
    // Notes of n characters take 2n + 2 bytes; the rest of Anna's packet is a little over 200 bytes.
    Exec(m_database, "UPDATE Profiles SET Notes=replace(hex(zeroblob(64000)), '0', 'x') WHERE RefID=100");
    HRESULT hr = S_OK;
    // zeroblob(64000) hexes to 128,000 characters, so the notes take 256,002 bytes and the packet
    // still fits. With 65,000 the notes take 260,002 bytes and no packet is produced.
    const std::vector<uint8_t> large = Pull(kProfileAnna, &hr, 64);
    EXPECT_EQ(hr, S_LAST_PACKET);
    EXPECT_EQ(ValueOf(ParsePacket(large), 0x8062001F).text.size(), 128000u);

    Exec(m_database, "UPDATE Profiles SET Notes=replace(hex(zeroblob(65000)), '0', 'x') WHERE RefID=100");
    EXPECT_TRUE(Pull(kProfileAnna, &hr, 64).empty());
    EXPECT_EQ(hr, E_OUTOFMEMORY);
}

TEST_F(ReplObjHandlerTest, OnlyWhatTheWalkVisitsCanBeSent)
{
    // 999999 is in no table, and the other three are records the walk does not visit. All four
    // give E_OBJECT_NOT_FOUND and no bytes.
    for (uint32_t refID : {999999u, static_cast<uint32_t>(kFoodApple), static_cast<uint32_t>(kCategoryFruit),
                           static_cast<uint32_t>(kExerciseHiking)}) {
        SCOPED_TRACE(refID);
        HRESULT hr = S_OK;
        EXPECT_TRUE(Pull(refID, &hr).empty());
        EXPECT_EQ(hr, E_OBJECT_NOT_FOUND);
    }
}

TEST_F(ReplObjHandlerTest, ARefIDInTwoTablesIsSentAsTheWalkMeetsItFirst)
{
    // Journal entries come before foods in the walk, categories before activities.
    Exec(
        m_database,
        "INSERT INTO Foods VALUES (9, 'Twin', 0, 1, 1, 1, 1, 1, '', 0, '', 0, 0, 0, '', 0, 600, 46350, 46350);"
        "INSERT INTO Categories VALUES (9, 'Twin', 1, 0, 700, 39598, 39598);");
    EXPECT_EQ(ValueOf(PullValues(kJournalAnnaDay1), kPropKind).integer, 5);
    EXPECT_EQ(ValueOf(PullValues(kActivityAnnaBreakfast), kPropKind).integer, 0);
}

TEST_F(ReplObjHandlerTest, GetPacketNeedsOutPointersAndAReadSetup)
{
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    // GetPacket checks both out pointers before anything else. It then refuses with E_FAIL while
    // no Setup has prepared a read. SetPacket likewise fails without a write Setup, even for zero
    // bytes.
    EXPECT_EQ(m_handler->GetPacket(nullptr, &size, 100), E_INVALIDARG);
    EXPECT_EQ(m_handler->GetPacket(&data, nullptr, 100), E_INVALIDARG);
    EXPECT_EQ(m_handler->GetPacket(&data, &size, 100), E_FAIL) << "no Setup for reading yet";
    EXPECT_EQ(m_handler->SetPacket(data, 0), E_FAIL) << "no Setup for writing yet";
}

// ---- receiving ----

TEST_F(ReplObjHandlerTest, EveryKindArrivesAsItWasSent)
{
    const uint32_t refIDs[] = {kCategoryBaking,  kFoodOwnSoup,      kFoodLunchMeal,     kExerciseRowing,
                               kMealItemApple,   kProfileAnna,      kProfileBen,        kJournalAnnaDay1,
                               kJournalAnnaDay2, kActivityAnnaHike, kActivityAnnaGarden};
    std::vector<std::vector<uint8_t>> sent;
    for (uint32_t refID : refIDs)
        sent.push_back(Pull(refID));

    // A second database with store 77 receives every packet as a new object. This shows that each
    // record can be rebuilt from its packet alone.
    const auto other = m_folder / "other.dat";
    MakeEmptyDatabase(other, 77);
    UseDatabase(other);
    for (size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(refIDs[i]);
        OBJID oidNew = 0;
        // Pushed with oid 0, the handler takes the identifier from the packet's RefID and reports
        // it through oidNew. The round trip compares parsed values rather than raw bytes.
        EXPECT_EQ(Push(sent[i], true, 0, &oidNew), S_OK);
        EXPECT_EQ(oidNew, refIDs[i]);
        EXPECT_EQ(ParsePacket(Pull(refIDs[i])), ParsePacket(sent[i]));
    }
}

TEST_F(ReplObjHandlerTest, AnExistingObjectIsUpdatedInPlace)
{
    std::vector<CValue> values = PullValues(kFoodOwnSoup);
    // Only the description changes; every other property goes back exactly as it was pulled.
    for (CValue& v : values)
        if (v.id == kPropDescription)
            v.text = u"Tomato soup";
    EXPECT_EQ(Push(BuildPacket(values), false, kFoodOwnSoup), S_OK);
    EXPECT_EQ(ValueOf(PullValues(kFoodOwnSoup), kPropDescription).text, u"Tomato soup");
    // There are still four foods, so the update rewrote the soup's row rather than adding one. Its
    // Modified column took the pinned clock.
    EXPECT_EQ(Number("SELECT count(*) FROM Foods"), 4);
    EXPECT_EQ(Number("SELECT Modified FROM Foods WHERE RefID=302"), kPinnedOleDate);
}

TEST_F(ReplObjHandlerTest, ANewObjectUnderAKnownRefIDOverwritesItsRow)
{
    // The soup is one the walk visits; the apple is a factory food it skips, but its row is the same
    // object all the same and must not end in a failed insert.
    for (uint32_t refID : {static_cast<uint32_t>(kFoodOwnSoup), static_cast<uint32_t>(kFoodApple)}) {
        SCOPED_TRACE(refID);
        // The packet carries only kind, description and RefID. The food count stays at 4, and
        // exactly one row under that RefID bears the new name.
        const auto packet = BuildPacket({IntValue(kPropKind, 1), TextValue(kPropDescription, u"Renamed"),
                                         IntValue(kPropRefID, static_cast<int32_t>(refID))});
        OBJID oidNew = 0;
        EXPECT_EQ(Push(packet, true, 0, &oidNew), S_OK);
        EXPECT_EQ(oidNew, refID);
        EXPECT_EQ(Number("SELECT count(*) FROM Foods"), 4);
        EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE Description='Renamed' AND RefID=" +
                         std::to_string(refID)),
                  1);
    }
}

TEST_F(ReplObjHandlerTest, ANewObjectWithoutRefIDGetsOneOfItsOwn)
{
    OBJID oidNew = 0;
    // A RefID of 0 in the packet counts as none. The handler picks a nonzero one, reports it
    // through oidNew and stores it in the row.
    EXPECT_EQ(Push(CategoryPacket(0, u"Soups"), true, 0, &oidNew), S_OK);
    EXPECT_NE(oidNew, 0u);
    EXPECT_EQ(Number("SELECT RefID FROM Categories WHERE Description='Soups'"), oidNew);

    // This exercise packet leaves out the RefID property altogether and is accepted the same way.
    const auto packet = BuildPacket({IntValue(kPropKind, 2), TextValue(kPropDescription, u"Skating")});
    EXPECT_EQ(Push(packet, true, 0, &oidNew), S_OK);
    EXPECT_EQ(Number("SELECT RefID FROM Exercises WHERE Description='Skating'"), oidNew);
}

TEST_F(ReplObjHandlerTest, RefusedPacketsLeaveTheFileAsItWas)
{
    // Builds a journal entry under RefID 9000 with the given profile. A profile of 0 is refused,
    // while Anna's is stored at the end of the test.
    const auto journal = [](uint32_t profile) {
        return BuildPacket({IntValue(kPropKind, 5), TextValue(kPropDescription, u""),
                            IntValue(kPropRefID, 9000), DoubleValue(0x81300005, 46364),
                            IntValue(0x81310003, static_cast<int32_t>(profile)),
                            SingleValue(0x81320004, 150)});
    };
    const std::vector<uint8_t> category = CategoryPacket(9000, u"Soups");
    // A food of 140,000 characters: a 280,030-byte packet, which no GetPacket could send back.
    const std::vector<uint8_t> hugeFood =
        BuildPacket({IntValue(kPropKind, 1), TextValue(kPropDescription, std::u16string(140000, u'x')),
                     IntValue(kPropRefID, 9001)});
    // 8 + 8 + 4 + (140,000 + 1) × 2 + 8 = 280,030.
    EXPECT_EQ(hugeFood.size(), 280030u);
    const struct
    {
        const char* what;
        std::vector<uint8_t> packet;
        bool isNew;
        OBJID oid;
        HRESULT expected;
    } cases[] = {
        {"a deletion record as a new object",
         BuildPacket({IntValue(kPropKind, 7), IntValue(kPropRefID, 9000)}), true, 0, E_FAIL},
        {"a kind that does not exist", BuildPacket({IntValue(kPropKind, 8)}), true, 0, E_FAIL},
        {"the RefID first", BuildPacket({IntValue(kPropRefID, 9000), IntValue(kPropKind, 0)}), true, 0,
         E_FAIL},
        {"no properties at all", BuildPacket({}), true, 0, E_FAIL},
        {"an existing object that is not there", category, false, 9000, E_OBJECT_REFUSED},
        {"a journal entry without profile", journal(0), true, 0, E_OBJECT_REFUSED},
        {"a new object under the RefID of another kind", CategoryPacket(kFoodOwnSoup, u"Soups"), true, 0,
         E_OBJECT_REFUSED},
        {"an existing object under another RefID", CategoryPacket(kCategoryVegetables, u"Soups"), false,
         kCategoryBaking, E_OBJECT_REFUSED},
        {"a new food whose packet would pass the ceiling", hugeFood, true, 0, E_OBJECT_REFUSED},
        {"an existing food that would pass the ceiling", hugeFood, false, kFoodOwnSoup, E_OBJECT_REFUSED},
    };
    // The first four cases give E_FAIL and the rest E_OBJECT_REFUSED. Comparing whole file bytes
    // after each push means any partial write counts as a failure.
    const std::vector<uint8_t> before = FileBytes(m_database);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Push(c.packet, c.isNew, c.oid), c.expected);
        EXPECT_EQ(FileBytes(m_database), before);
    }
    // The same entry with Anna's profile succeeds, so the refusal came from the missing profile
    // alone.
    EXPECT_EQ(Push(journal(kProfileAnna), true), S_OK) << "the same entry with its profile is stored";

    // Just below the ceiling a record is stored, and goes back whole.
    const std::vector<uint8_t> largeFood =
        BuildPacket({IntValue(kPropKind, 1), TextValue(kPropDescription, std::u16string(129000, u'x')),
                     IntValue(kPropRefID, 9001)});
    EXPECT_EQ(Push(largeFood, true), S_OK);
    HRESULT hr = S_OK;
    EXPECT_EQ(ValueOf(ParsePacket(Pull(9001, &hr)), kPropDescription).text.size(), 129000u);
    EXPECT_EQ(hr, S_LAST_PACKET);
}

TEST_F(ReplObjHandlerTest, NothingIsReadPastTheBytesTheServiceGave)
{
    const std::vector<uint8_t> good = CategoryPacket(9000, u"Soups");
    const uint32_t size = static_cast<uint32_t>(good.size());
    std::vector<uint8_t> moreThanThere = good;
    // Byte 0 holds the property count, 5 here. Setting it to 6 makes the handler look for a sixth
    // property past the end.
    moreThanThere[0] = 6; // one property more than the bytes hold
    std::vector<uint8_t> unterminated =
        BuildPacket({IntValue(kPropKind, 0), TextValue(kPropDescription, u"Soups")});
    // The description comes last, so dropping the final 2 bytes removes exactly its UTF-16
    // terminator.
    unterminated.resize(unterminated.size() - 2);
    // The second argument writes 0xFFFFFFFF as the header's count while the bytes hold a single
    // property.
    const std::vector<uint8_t> hugeCount = BuildPacket({IntValue(kPropKind, 0)}, 0xFFFFFFFF);

    // Size 7 is one short of the 8-byte header. Size 14 stops 2 bytes into the kind's 4-byte
    // value, after the header and the kind's identifier (8 + 4 + 2).
    const struct
    {
        const char* what;
        std::vector<uint8_t> packet;
        uint32_t size;
    } cases[] = {
        {"no room for the header", good, 7},
        {"the kind's value cut short", good, 14},
        {"the last value cut short", good, size - 1},
        {"a count beyond the properties", moreThanThere, size},
        {"a text without its terminator", unterminated, static_cast<uint32_t>(unterminated.size())},
        {"a count of four billion", hugeCount, static_cast<uint32_t>(hugeCount.size())},
    };
    const std::vector<uint8_t> before = FileBytes(m_database);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each malformed case is pushed in an exact-size buffer. Every one ends in
        // E_OBJECT_REFUSED and leaves the file unchanged.
        EXPECT_EQ(PushExact(c.packet, c.size, true), E_OBJECT_REFUSED);
        EXPECT_EQ(FileBytes(m_database), before);
    }
    EXPECT_EQ(PushExact(good, size, true), S_OK) << "the whole packet is fine";
}

TEST_F(ReplObjHandlerTest, PropertiesTheKindDoesNotHaveAreSkipped)
{
    // The favourite flag is the device's own; unknown identifiers and known ones with another type
    // are passed over, and the rest of the packet still counts.
    Exec(m_database, "UPDATE Foods SET IsFavorite=1 WHERE RefID=302");
    const auto packet =
        BuildPacket({IntValue(kPropKind, 1), TextValue(kPropDescription, u"Soup"),
                     IntValue(kPropRefID, kFoodOwnSoup), IntValue(0x81140003, 0), IntValue(0x8FFF0003, 5),
                     DoubleValue(0x81060005, 7), IntValue(0x80300003, 9), DoubleValue(0x81120005, 210)});
    // The packet's extra properties are passed over: 0x8FFF0003 is unknown, 0x81060005 is a double
    // where the food's field is the integer 0x81060003, and 0x80300003 is a category's. The
    // calories after them still arrive.
    EXPECT_EQ(Push(packet, false, kFoodOwnSoup), S_OK);
    EXPECT_EQ(Number("SELECT IsFavorite FROM Foods WHERE RefID=302"), 1);
    // CategoryId stays 0, so neither the 9 nor the 7 from the skipped properties landed in it.
    EXPECT_EQ(Number("SELECT CategoryId FROM Foods WHERE RefID=302"), 0);
    EXPECT_EQ(Number("SELECT Calories FROM Foods WHERE RefID=302"), 210);

    OBJID oidNew = 0;
    EXPECT_EQ(Push(BuildPacket({IntValue(kPropKind, 1), TextValue(kPropDescription, u"Pie"),
                                IntValue(0x81140003, 1)}),
                   true, 0, &oidNew),
              S_OK);
    // A new food starts with IsFavorite 0 even though its packet says 1.
    EXPECT_EQ(Number("SELECT IsFavorite FROM Foods WHERE RefID=" + std::to_string(oidNew)), 0);
}

TEST_F(ReplObjHandlerTest, DeletionRecordsFromTheDesktopRunOnlyWhenTheDataLayerWroteTheirLike)
{
    // A changed deletion record is stored; at the end of the synchronisation only the logged tables and
    // columns are run again, so a table name that is really a statement deletes nothing.
    const auto deletion = [](const std::u16string& table, const std::u16string& column, uint32_t key) {
        return BuildPacket({IntValue(kPropKind, 7), TextValue(kPropDescription, u""),
                            IntValue(kPropRefID, kDeletionOld), TextValue(0x8150001F, table),
                            TextValue(0x8151001F, column), IntValue(0x81520003, static_cast<int32_t>(key))});
    };
    EXPECT_EQ(Push(deletion(u"Profiles WHERE 1=1 OR RefID", u"RefID", kProfileAnna), false, kDeletionOld),
              S_OK);
    // The table text is stored verbatim; storing it runs nothing.
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems WHERE tableName='Profiles WHERE 1=1 OR RefID'"), 1);
    EXPECT_EQ(Push(deletion(u"Profiles", u"1=1 OR RefID", kProfileAnna), false, kDeletionOld), S_OK);
    EndSync();
    // Both profiles are still there after EndSync, so neither the odd table name nor the odd
    // column deleted a row.
    EXPECT_EQ(Number("SELECT count(*) FROM Profiles"), 2);

    // A second synchronisation names a table and column that the data layer's own log uses. At its
    // end, food 302 is gone.
    Initialise(kPartner);
    EXPECT_EQ(Push(deletion(u"Foods", u"RefID", kFoodOwnSoup), false, kDeletionOld), S_OK);
    EndSync();
    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE RefID=302"), 0);
}

// ---- deleting ----

TEST_F(ReplObjHandlerTest, DeleteObjRemovesTheRecordAndLogsIt)
{
    // The lunch meal takes its food row and every CustomMeals row with it, and three DeletedItems
    // rows share delRecRefID 303.
    EXPECT_EQ(Delete(kFoodLunchMeal), S_OK);
    EXPECT_EQ(Number("SELECT count(*) FROM Foods WHERE RefID=303"), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM CustomMeals"), 0) << "its components go with the meal";
    EXPECT_EQ(Number("SELECT count(*) FROM DeletedItems WHERE delRecRefID=303"), 3);
}

TEST_F(ReplObjHandlerTest, DeleteObjOfWhatTheWalkDoesNotVisitChangesNothing)
{
    const std::vector<uint8_t> before = FileBytes(m_database);
    for (uint32_t refID : {999999u, static_cast<uint32_t>(kFoodApple)}) {
        SCOPED_TRACE(refID);
        // A delete of something the walk does not visit still returns S_OK but writes no byte.
        EXPECT_EQ(Delete(refID), S_OK);
        EXPECT_EQ(FileBytes(m_database), before);
    }
}

TEST_F(ReplObjHandlerTest, DeleteObjWithoutADatabaseFails)
{
    // UseDatabase points at a path that does not exist, so the delete has no file to open.
    UseDatabase(m_folder / "missing.dat");
    EXPECT_EQ(Delete(kFoodOwnSoup), E_FAIL);
}

// ---- references ----

TEST_F(ReplObjHandlerTest, QueryInterfaceHandsOutTheHandlerWithAReference)
{
    // A null out pointer is refused before any reference is taken. The next AddRef therefore moves
    // the count from the fixture's one reference to 2.
    EXPECT_EQ(m_handler->QueryInterface(IID{}, nullptr), E_INVALIDARG);
    EXPECT_EQ(m_handler->AddRef(), 2u) << "the refused call added no reference";
    void* object = nullptr;
    // A successful query hands back the handler itself and adds a reference, making 3. The two
    // releases bring the count back to the fixture's 1.
    EXPECT_EQ(m_handler->QueryInterface(IID{1, 2, 3, {4}}, &object), S_OK);
    EXPECT_EQ(object, m_handler);
    EXPECT_EQ(m_handler->Release(), 2u);
    EXPECT_EQ(m_handler->Release(), 1u);
}

} // namespace
