/*
 * Tests the CSV import. A fixture connects a database made by fixture::MakeDatabase, runs
 * CCsvImport over byte arrays in one of three layouts, and reads back one profile's activities and
 * journal rows. Import divides exported totals by the quantity to store per-serving values. Files
 * with a wrong header or a zero byte are refused before anything is stored. At the first refused
 * record the import stops, keeps the earlier records and reports that record's line. Other tests
 * cover progress callbacks, duplicate skipping, and round trips that import CCsvExport's output
 * for one profile into another under several locales.
 */
#include "CsvImport.h"
#include "CsvExport.h"

#include "FixtureDatabase.h"
#include "TestHome.h"

#include <DataLayer.h>
#include <JournalEntry.h>
#include <ObjectListT.h>

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// The profile every import writes to and every check reads back from.
constexpr uint32_t kProfile = 4242;
constexpr double kDay = 46362.0; // 6 December 2026

const QByteArray kFoodHeader =
    "\"Date\",\"Time\",\"Description\",\"Quantity\",\"Calories\",\"Total Fat (g)\","
    "\"Carbs. (g)\",\"Protein (g)\",\"Fiber (g)\",\"Points\"\r\n";
const QByteArray kJournalHeader =
    "\"Date\",\"Weight (kgs)\",\"Sleep (hours)\",\"Pulse (bpm)\",\"Insulin\",\"Glucose\",\"B.P\"\r\n";

class CsvImportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_path = testsupport::MakeScratchDir("import") / "nutrilog.db";
        fixture::MakeDatabase(m_path);
        ASSERT_EQ(m_layer.Connect(m_path.wstring().c_str()), CDataLayerBase::eConnectOk);
    }

    // Each call builds a fresh CCsvImport. The default US English locale makes dates month-first
    // with AM/PM times, as the fixture strings are written.
    CCsvImport::Result Import(CCsvImport::Layout layout, const QByteArray& bytes,
                              bool ignoreDuplicates = false,
                              const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates))
    {
        CCsvImport import(m_layer, kProfile, ignoreDuplicates, false, locale);
        return import.Run(layout, bytes);
    }

    // Loads every activity of kProfile between day serials 0 and 1e6 and copies them out by value,
    // so the list can go away before the checks.
    std::vector<CActivity> Activities()
    {
        CObjectListT<CActivity> list;
        m_layer.Load(&list, kProfile, 0, 1e6, eAllRecords);
        std::vector<CActivity> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(*list.Get(i));
        return out;
    }

    // Saves directly through the data layer, bypassing import, with only calories and fat set.
    // This gives exports and duplicate checks something to start from.
    void SaveActivity(uint32_t profile, CActivity::ActivityType type, double date, const wchar_t* name,
                      float units, float calories, float fat)
    {
        CActivity a;
        a.SetProfileID(profile);
        a.SetType(type);
        a.SetDate(date);
        a.SetDescription(name);
        a.SetNumUnits(units);
        a.GetNutrientData().SetCalories(calories);
        a.GetNutrientData().SetFat(fat);
        ASSERT_EQ(m_layer.Save(&a, 0, 0, 0), 1);
    }

    std::filesystem::path m_path;
    CDataLayer m_layer;
};

// Traced: for 2 servings with totals of 300 calories, 9 fat, 1 carbs, 2 protein and 3 fiber, the
// stored per-serving values are 150, 4.5, 0.5, 1 and 1.5. Points 4 stay 4. 8:30 AM becomes kDay +
// 8.5/24. The reference ID must equal the fixture's apple food, found by the description "Apple".
TEST_F(CsvImportTest, MealsStoreNutrientsPerServingAndFindTheFoodByName)
{
    const auto result = Import(CCsvImport::FoodIntake,
                               kFoodHeader + "\"12/6/2026\",\"8:30 AM\",\"Apple\",\"2.00\",\"300.00\","
                                             "\"9.00\",\"1.00\",\"2.00\",\"3.00\",\"4.00\"\r\n");
    EXPECT_EQ(result.status, CCsvImport::Imported);
    EXPECT_EQ(result.records, 1);
    const auto stored = Activities();
    ASSERT_EQ(stored.size(), 1u);
    const CActivity& a = stored.front();
    EXPECT_EQ(a.GetType(), CActivity::eActivityMeal);
    EXPECT_NEAR(a.GetDate(), kDay + 8.5 / 24, 1e-5);
    EXPECT_FLOAT_EQ(a.GetNumUnits(), 2);
    // The file holds totals of two servings; points are not multiplied on export.
    EXPECT_FLOAT_EQ(a.GetNutrientData().GetCalories(), 150);
    EXPECT_FLOAT_EQ(a.GetNutrientData().GetFat(), 4.5);
    EXPECT_FLOAT_EQ(a.GetNutrientData().GetCarbs(), 0.5);
    EXPECT_FLOAT_EQ(a.GetNutrientData().GetProtein(), 1);
    EXPECT_FLOAT_EQ(a.GetNutrientData().GetFiber(), 1.5);
    EXPECT_FLOAT_EQ(a.GetNutrientData().GetPoints(), 4);
    EXPECT_EQ(a.GetReferenceID(), static_cast<uint32_t>(fixture::kFoodApple));
}

// One refused file: name becomes the test-name suffix, layout is what the bytes are imported as,
// and status is the expected outcome.
struct RefusalCase
{
    const char* name;
    CCsvImport::Layout layout;
    QByteArray bytes;
    CCsvImport::Status status;
};

class CsvImportRefusalTest : public CsvImportTest, public testing::WithParamInterface<RefusalCase>
{
};

// Beyond the status, every refusal must leave the profile untouched: no activity and no journal
// row. 4242 in the query equals kProfile.
TEST_P(CsvImportRefusalTest, ImportsNothing)
{
    EXPECT_EQ(Import(GetParam().layout, GetParam().bytes).status, GetParam().status);
    EXPECT_TRUE(Activities().empty());
    EXPECT_EQ(fixture::QueryNumber(m_path, "SELECT COUNT(*) FROM Journal WHERE ProfileId=4242"), 0);
}

// One valid meal record, appended after a header to make a well-formed body.
const QByteArray kOneMeal =
    "\"12/6/2026\",\"8:30 AM\",\"Apple\",\"1\",\"1\",\"0\",\"0\",\"0\",\"0\",\"0\"\r\n";

// In LowerCaseDate, mid(6) drops the six bytes of the quoted "Date", so the header starts with
// "date" and the match is case-sensitive. In ZeroByte a single NUL byte turns the whole file into
// NotText.
INSTANTIATE_TEST_SUITE_P(
    Csv, CsvImportRefusalTest,
    testing::Values(
        RefusalCase{"FoodFileAsJournal", CCsvImport::Journal, kFoodHeader + kOneMeal, CCsvImport::BadHeader},
        RefusalCase{"JournalFileAsFood", CCsvImport::FoodIntake, kJournalHeader, CCsvImport::BadHeader},
        RefusalCase{"FoodFileAsExercise", CCsvImport::ExerciseLog, kFoodHeader + kOneMeal,
                    CCsvImport::BadHeader},
        RefusalCase{"LowerCaseDate", CCsvImport::FoodIntake, "\"date\"" + kFoodHeader.mid(6) + kOneMeal,
                    CCsvImport::BadHeader},
        RefusalCase{"ShortHeader", CCsvImport::FoodIntake, "\"Date\",\"Time\"\r\n", CCsvImport::BadHeader},
        RefusalCase{"ZeroByte", CCsvImport::FoodIntake, kFoodHeader + QByteArray(1, '\0') + kOneMeal,
                    CCsvImport::NotText},
        // A date or time that no form reads is refused rather than stored as a day in 1899.
        RefusalCase{"NoDate", CCsvImport::FoodIntake,
                    kFoodHeader +
                        "\"45/45/2026\",\"8:30\",\"Apple\",\"1\",\"1\",\"0\",\"0\",\"0\",\"0\",\"0\"\r\n",
                    CCsvImport::Refused},
        RefusalCase{"NoTime", CCsvImport::FoodIntake,
                    kFoodHeader +
                        "\"12/6/2026\",\"noon\",\"Apple\",\"1\",\"1\",\"0\",\"0\",\"0\",\"0\",\"0\"\r\n",
                    CCsvImport::Refused},
        RefusalCase{"JournalWithoutDate", CCsvImport::Journal,
                    kJournalHeader + "\"\",\"80\",\"7\",\"60\",\"0\",\"0\",\"\"\r\n", CCsvImport::Refused}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(CsvImportTest, HeaderWithTrailingBlankAndNoRecordsIsASuccess)
{
    // mid(7) drops the quoted "Date" and its comma. Prepending an unquoted "Date " shows that a
    // trailing blank is accepted. A header with no records counts as a success with 0 records.
    const auto result = Import(CCsvImport::FoodIntake, "Date ," + kFoodHeader.mid(7));
    EXPECT_EQ(result.status, CCsvImport::Imported);
    EXPECT_EQ(result.records, 0);
}

TEST_F(CsvImportTest, AShortLastRecordIsSavedWithTheMissingValuesUnset)
{
    // The record has no final CRLF and only four of ten fields. Quantity 2 is stored and calories
    // stay 0.
    EXPECT_EQ(Import(CCsvImport::FoodIntake, kFoodHeader + "\"12/6/2026\",\"8:30 AM\",\"Pear\",\"2\"").status,
              CCsvImport::Imported);
    const auto stored = Activities();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_FLOAT_EQ(stored.front().GetNumUnits(), 2);
    EXPECT_FLOAT_EQ(stored.front().GetNutrientData().GetCalories(), 0);
}

TEST_F(CsvImportTest, ARefusedRecordKeepsTheOnesBeforeItAndNamesItsLine)
{
    const auto result = Import(CCsvImport::Journal,
                               kJournalHeader + "\"12/6/2026\",\"80\",\"7\",\"60\",\"0\",\"0\",\"\"\r\n"
                                                "\"12/7/2026\",\"0\",\"0\",\"0\",\"0\",\"0\",\"\"\r\n"
                                                "\"12/8/2026\",\"81\",\"7\",\"60\",\"0\",\"0\",\"\"\r\n");
    EXPECT_EQ(result.status, CCsvImport::Refused);
    EXPECT_EQ(result.records, 1);
    EXPECT_EQ(result.line, 3);
    EXPECT_EQ(fixture::QueryNumber(m_path, "SELECT COUNT(*) FROM Journal WHERE ProfileId=4242"), 1);
}

// Three records give three callbacks. Each has a larger done count and the same total, and the
// last one reaches the total.
TEST_F(CsvImportTest, ProgressRisesOncePerRecordToTheWholeFile)
{
    std::vector<std::pair<qsizetype, qsizetype>> reported;
    CCsvImport import(m_layer, kProfile, false, false, QLocale(QLocale::English, QLocale::UnitedStates));
    const auto result =
        import.Run(CCsvImport::Journal,
                   kJournalHeader + "\"12/6/2026\",\"80\",\"7\",\"60\",\"0\",\"0\",\"\"\r\n"
                                    "\"12/7/2026\",\"81\",\"7\",\"60\",\"0\",\"0\",\"\"\r\n"
                                    "\"12/8/2026\",\"82\",\"7\",\"60\",\"0\",\"0\",\"\"\r\n",
                   [&reported](qsizetype done, qsizetype total) { reported.emplace_back(done, total); });
    ASSERT_EQ(result.status, CCsvImport::Imported);
    ASSERT_EQ(reported.size(), 3u);
    for (size_t i = 1; i < reported.size(); ++i) {
        EXPECT_GT(reported[i].first, reported[i - 1].first);
        EXPECT_EQ(reported[i].second, reported[0].second);
    }
    EXPECT_EQ(reported.back().first, reported.back().second);
}

// With ignoreDuplicates the second import of the same two meals adds nothing, leaving 2. Without
// it both are added again, giving 4.
TEST_F(CsvImportTest, ImportingTwiceWithIgnoreDuplicatesAddsNothing)
{
    const QByteArray file = kFoodHeader + kOneMeal +
                            "\"12/6/2026\",\"9:00 AM\",\"Tea\",\"1\",\"2\",\"0\",\"0\",\"0\",\"0\",\"0\"\r\n";
    ASSERT_EQ(Import(CCsvImport::FoodIntake, file, true).status, CCsvImport::Imported);
    ASSERT_EQ(Import(CCsvImport::FoodIntake, file, true).status, CCsvImport::Imported);
    EXPECT_EQ(Activities().size(), 2u);
    ASSERT_EQ(Import(CCsvImport::FoodIntake, file, false).status, CCsvImport::Imported);
    EXPECT_EQ(Activities().size(), 4u);
}

TEST_F(CsvImportTest, AnExportReadBackIntoItsProfileAddsOnlyWhatChanged)
{
    // Values with more decimals than the file keeps, at a time with seconds.
    SaveActivity(kProfile, CActivity::eActivityMeal, kDay + (8 * 3600 + 14 * 60 + 40) / 86400.0,
                 L"Corn flour", 2, 416.100006f, 4.4004f);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    ASSERT_EQ(
        CCsvExport::Run(m_layer, kProfile, CCsvExport::FoodIntake, kDay, kDay + 1, buffer, "lbs", locale), 1);

    ASSERT_EQ(Import(CCsvImport::FoodIntake, buffer.data(), true).status, CCsvImport::Imported);
    EXPECT_EQ(Activities().size(), 1u) << buffer.data().constData();

    // Edited in a spreadsheet: another quantity is another record.
    QByteArray edited = buffer.data();
    // Only the quantity field reads "2.00" (the totals are 832.20 and 8.80), so the edited row
    // differs in quantity alone and is added as a new record.
    edited.replace("\"2.00\"", "\"3.00\"");
    ASSERT_EQ(Import(CCsvImport::FoodIntake, edited, true).status, CCsvImport::Imported);
    EXPECT_EQ(Activities().size(), 2u) << edited.constData();
}

TEST_F(CsvImportTest, AnUnquotedDecimalCommaShiftsTheRecord)
{
    // The unquoted 3,5 splits into quantity 3 and calories 5, and every later field shifts by one.
    // The shifted record is still stored, with 5/3 ≈ 1.667 calories per serving, while the import
    // as a whole reports Refused.
    EXPECT_EQ(Import(CCsvImport::FoodIntake,
                     kFoodHeader +
                         "\"12/6/2026\",\"8:30 AM\",\"Pear\",3,5,\"100\",\"0\",\"0\",\"0\",\"0\",\"0\"\r\n")
                  .status,
              CCsvImport::Refused);
    const auto stored = Activities();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_FLOAT_EQ(stored.front().GetNumUnits(), 3);
    EXPECT_FLOAT_EQ(stored.front().GetNutrientData().GetCalories(), 5.0f / 3);
}

// Our own export read back: every layout, non-ASCII and quoted descriptions, in a day-first and a
// month-first locale.
class CsvRoundTripTest : public CsvImportTest, public testing::WithParamInterface<QLocale>
{
};

// Saves two meals, one exercise and one journal entry under a fixture profile. Each report over
// kDay + 3 to kDay + 6 is exported and imported into kProfile with the same locale, and every
// description, time and value must come back unchanged.
TEST_P(CsvRoundTripTest, KeepsEveryCharacterAndDate)
{
    const QLocale locale = GetParam();
    // The names cover a comma, embedded and doubled quotes, non-Latin letters, an emoji and an
    // empty description, which belongs to the exercise.
    const wchar_t* names[] = {L"Crème brûlée, 6\" \"sub\"", L"Łódź 👍", L""};
    for (int i = 0; i < 3; ++i) // 9 to 11 December, 13:07
        SaveActivity(fixture::kProfileAnna, i == 2 ? CActivity::eActivityExercise : CActivity::eActivityMeal,
                     kDay + 3 + i + (13 * 60 + 7) / 1440.0, names[i], 2.5f, 10, 1);
    CJournalEntry entry;
    entry.SetProfileId(fixture::kProfileAnna);
    entry.SetEntryDate(kDay + 5);
    entry.SetWeight(70.25f);
    entry.SetBp(L"120/80 « ok »");
    ASSERT_EQ(m_layer.Save(&entry, 0, 0), 1);

    for (auto [report, layout] : {std::pair{CCsvExport::FoodIntake, CCsvImport::FoodIntake},
                                  std::pair{CCsvExport::ExerciseLog, CCsvImport::ExerciseLog},
                                  std::pair{CCsvExport::Journal, CCsvImport::Journal}}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_GT(CCsvExport::Run(m_layer, fixture::kProfileAnna, report, kDay + 3, kDay + 6, buffer, "kgs",
                                  locale),
                  0);
        // Importing into kProfile rather than the exported profile keeps the copies apart from the
        // originals, so Activities() sees only what was read back.
        const auto result = CCsvImport(m_layer, kProfile, false, false, locale).Run(layout, buffer.data());
        EXPECT_EQ(result.status, CCsvImport::Imported) << buffer.data().constData();
    }
    const auto stored = Activities();
    ASSERT_EQ(stored.size(), 3u);
    for (const CActivity& a : stored) {
        // The whole-day offset minus 3 recovers which saved record a loaded one is. For example,
        // kDay + 4 plus 13:07 truncates to 4, which gives index 1.
        const int i = static_cast<int>(a.GetDate() - kDay) - 3;
        ASSERT_GE(i, 0);
        ASSERT_LT(i, 3);
        EXPECT_EQ(std::wstring(a.GetDescription()), names[i]);
        // 1e-6 of a day is under a tenth of a second, so the hour and minute must survive the
        // locale's time format exactly.
        EXPECT_NEAR(a.GetDate(), kDay + 3 + i + (13 * 60 + 7) / 1440.0, 1e-6);
        EXPECT_FLOAT_EQ(a.GetNutrientData().GetCalories(), 10);
        // A meal's fat per serving, an exercise's heart rate as it is.
        EXPECT_FLOAT_EQ(a.GetNutrientData().GetFat(), 1);
        EXPECT_FLOAT_EQ(a.GetNumUnits(), 2.5f);
    }
    CObjectListT<CJournalEntry> journal;
    m_layer.Load(&journal, kProfile, 0, 1e6, eAllRecords);
    ASSERT_EQ(journal.GetCount(), 1);
    EXPECT_DOUBLE_EQ(journal.Get(0)->GetEntryDate(), kDay + 5);
    EXPECT_FLOAT_EQ(journal.Get(0)->GetWeight(), 70.25f);
    EXPECT_EQ(std::wstring(journal.Get(0)->GetBp()), L"120/80 « ok »");
}

// Two day-first locales, German and UK, and one month-first locale, US, so reading dates back must
// follow the locale rather than guess the order.
INSTANTIATE_TEST_SUITE_P(Csv, CsvRoundTripTest,
                         testing::Values(QLocale(QLocale::German, QLocale::Germany),
                                         QLocale(QLocale::English, QLocale::UnitedStates),
                                         QLocale(QLocale::English, QLocale::UnitedKingdom)));

} // namespace
