/*
 * Tests the CSV export. A fixture builds an empty database and saves activities or journal entries
 * for one profile. It runs CCsvExport::Run into an in-memory QBuffer and compares the bytes with
 * exact expected text. In that text every field is quoted, embedded quotes are doubled, lines end
 * in CRLF, and dates and times follow the locale. Two tests drive CCsvWriter directly. A device
 * that refuses every write checks that a failure reaches the caller as false or -1.
 */
#include "CsvExport.h"
#include "CsvWriter.h"

#include "FixtureDatabase.h"
#include "TestHome.h"

#include <DataLayer.h>
#include <JournalEntry.h>

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Every row is saved and exported under this profile unless a test passes another one, which lets
// a test check that the export filters by profile.
constexpr uint32_t kProfile = 4242;
// 6 December 2026.
constexpr double kDay = 46362.0;

// A device that takes nothing: a full disk.
class CFullDevice : public QIODevice
{
protected:
    // Returning -1 from both overrides tells QIODevice that the operation failed, so every write
    // through this device fails.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

class CsvExportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto path = testsupport::MakeScratchDir("export") / "nutrilog.db";
        fixture::MakeEmptyDatabase(path, 77);
        // The ASSERT stops the test before its body if the scratch database cannot be opened.
        ASSERT_EQ(m_layer.Connect(path.wstring().c_str()), CDataLayerBase::eConnectOk);
    }

    // Nutrients are set per unit, as stored. An ASSERT inside a void helper only returns from the
    // helper, so a failed save is reported but the calling test goes on.
    void AddActivity(CActivity::ActivityType type, double date, const wchar_t* text, float units,
                     float calories, float fat = 0, float carbs = 0, float protein = 0, float fiber = 0,
                     float points = 0, uint32_t profile = kProfile)
    {
        CActivity a;
        a.SetProfileID(profile);
        a.SetType(type);
        a.SetDate(date);
        a.SetDescription(text);
        a.SetNumUnits(units);
        CNutrientData& nd = a.GetNutrientData();
        nd.SetCalories(calories);
        nd.SetFat(fat);
        nd.SetCarbs(carbs);
        nd.SetProtein(protein);
        nd.SetFiber(fiber);
        nd.SetPoints(points);
        ASSERT_EQ(m_layer.Save(&a, 0, 0, 0), 1);
    }

    // Also checks Run's returned row count against expectedRows. The fixed US English locale gives
    // month-first dates and AM/PM times, which the expected strings rely on.
    QByteArray Export(CCsvExport::Report report, double from, double to, int expectedRows,
                      const QString& unit = QStringLiteral("lbs"))
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_EQ(CCsvExport::Run(m_layer, kProfile, report, from, to, buffer, unit, m_us), expectedRows);
        return buffer.data();
    }

    CDataLayer m_layer;
    QLocale m_us{QLocale::English, QLocale::UnitedStates};
};

const QByteArray kFoodHeader =
    "\"Date\",\"Time\",\"Description\",\"Quantity\",\"Calories\",\"Total Fat (g)\","
    "\"Carbs. (g)\",\"Protein (g)\",\"Fiber (g)\",\"Points\"\r\n";

// Traced: 2 units of 150 calories are written as 300.00, and fat 4.5 × 2 as 9.00. Points 4 stay
// 4.00. The quote in 6" is doubled inside the quoted field.
TEST_F(CsvExportTest, FoodIsWrittenAsTotalsWithPointsAsStored)
{
    AddActivity(CActivity::eActivityMeal, kDay + 0.5, L"Pizza, 6\" sub", 2, 150, 4.5f, 10, 3, 1.25f, 4);
    EXPECT_EQ(Export(CCsvExport::FoodIntake, kDay, kDay + 1, 1),
              kFoodHeader + "\"12/6/2026\",\"12:00 PM\",\"Pizza, 6\"\" sub\",\"2.00\",\"300.00\",\"9.00\","
                            "\"20.00\",\"6.00\",\"2.50\",\"4.00\"\r\n");
}

// 30 minutes × 7.5 gives 225.00 calories. The fat, carbs, protein and fiber slots carry heart rate
// 130 and zones 5, 20 and 5 unmultiplied. The "other" activity and the meal are left out, so
// exactly one row is written.
TEST_F(CsvExportTest, ExerciseCaloriesAreMultipliedAndTheZonesAreNot)
{
    AddActivity(CActivity::eActivityExercise, kDay + 0.75, L"Hiking", 30, 7.5f, 130, 5, 20, 5, 0);
    AddActivity(CActivity::eActivityOther, kDay + 0.8, L"Gardening", 60, 3);
    AddActivity(CActivity::eActivityMeal, kDay + 0.8, L"Soup", 1, 100);
    EXPECT_EQ(
        Export(CCsvExport::ExerciseLog, kDay, kDay + 1, 1),
        "\"Date\",\"Time\",\"Description\",\"Duration (min)\",\"Calories\",\"Avg. HR (bpm)\",\"Zone 1 (min)\","
        "\"Zone 2 (min)\",\"Zone 3 (min)\",\"Points\"\r\n"
        "\"12/6/2026\",\"6:00 PM\",\"Hiking\",\"30.00\",\"225.00\",\"130.00\",\"5.00\",\"20.00\",\"5.00\","
        "\"0.00\"\r\n");
}

TEST_F(CsvExportTest, TheRangeEndsBeforeTheDayAfterTheToDate)
{
    // 23/24 + 59/1440 of a day is 23:59, which is written as 11:59 PM.
    AddActivity(CActivity::eActivityMeal, kDay + 23.0 / 24 + 59.0 / 1440, L"23:59", 1, 1);
    AddActivity(CActivity::eActivityMeal, kDay + 1, L"tomorrow", 1, 1);
    AddActivity(CActivity::eActivityMeal, kDay - 1e-6, L"yesterday", 1, 1);
    AddActivity(CActivity::eActivityMeal, kDay + 0.5, L"other profile", 1, 1, 0, 0, 0, 0, 0, kProfile + 1);
    // Of the four rows only the 23:59 meal falls in range: the row at exactly kDay + 1, the row
    // just before kDay and the row of another profile are all excluded.
    const QByteArray out = Export(CCsvExport::FoodIntake, kDay, kDay + 1, 1);
    EXPECT_TRUE(out.contains("11:59 PM")) << out.constData();
    EXPECT_FALSE(out.contains("tomorrow"));
    EXPECT_FALSE(out.contains("yesterday"));
    EXPECT_FALSE(out.contains("other profile"));
}

TEST_F(CsvExportTest, AnExerciseReportOfMealsHasNoRows)
{
    AddActivity(CActivity::eActivityMeal, kDay + 0.5, L"Soup", 1, 100);
    // No rows, but the header is still written, so the output holds exactly one CRLF.
    EXPECT_EQ(Export(CCsvExport::ExerciseLog, kDay, kDay + 1, 0).count("\r\n"), 1);
}

// The same stored entry is exported under both unit names. Only the header label changes, and the
// values are not converted. Insulin and glucose get three decimals, the others two.
TEST_F(CsvExportTest, JournalNamesTheWeightUnitAndWritesValuesAsStored)
{
    CJournalEntry entry;
    entry.SetProfileId(kProfile);
    entry.SetEntryDate(kDay);
    entry.SetWeight(80.5f);
    entry.SetSleep(7.5f);
    entry.SetPulse(62);
    entry.SetInsulin(1.125f);
    entry.SetGlucose(5.5f);
    entry.SetBp(L"120/80");
    ASSERT_EQ(m_layer.Save(&entry, 0, 0), 1);
    for (const char* unit : {"kgs", "lbs"}) {
        EXPECT_EQ(Export(CCsvExport::Journal, kDay, kDay + 1, 1, unit),
                  QByteArray("\"Date\",\"Weight (") + unit +
                      ")\",\"Sleep (hours)\",\"Pulse (bpm)\",\"Insulin\",\"Glucose\",\"B.P\"\r\n"
                      "\"12/6/2026\",\"80.50\",\"7.50\",\"62.00\",\"1.125\",\"5.500\",\"120/80\"\r\n");
    }
}

// In the German locale the date is day-first with dots, leading zeros and a four-digit year, and
// kDay + 0.25 is written as 24-hour 06:00. Accented letters come out as their UTF-8 bytes.
TEST(CsvWriter, WritesUtf8AndAFourDigitYear)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CCsvWriter writer(buffer, QLocale(QLocale::German, QLocale::Germany));
    CActivity a;
    a.SetType(CActivity::eActivityMeal);
    a.SetDate(kDay + 0.25);
    a.SetDescription(L"Crème brûlée");
    a.SetNumUnits(1);
    ASSERT_TRUE(writer.WriteActivity(a));
    EXPECT_TRUE(buffer.data().startsWith("\"06.12.2026\",\"06:00\",\"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                         "e\",\"1.00\""))
        << buffer.data().constData();
}

// Each writer method must return false when its bytes cannot be written.
TEST(CsvWriter, ReportsADeviceThatFails)
{
    CFullDevice device;
    device.open(QIODevice::WriteOnly);
    CCsvWriter writer(device);
    EXPECT_FALSE(writer.WriteActivityHeader(CActivity::eActivityMeal));
    EXPECT_FALSE(writer.WriteJournalHeader("kgs"));
    EXPECT_FALSE(writer.WriteJournal(CJournalEntry()));
}

// Run returns -1 instead of a row count once the device fails.
TEST_F(CsvExportTest, AFailingDeviceEndsTheExport)
{
    AddActivity(CActivity::eActivityMeal, kDay + 0.5, L"Soup", 1, 100);
    CFullDevice device;
    device.open(QIODevice::WriteOnly);
    EXPECT_EQ(CCsvExport::Run(m_layer, kProfile, CCsvExport::FoodIntake, kDay, kDay + 1, device, "kgs"), -1);
}

} // namespace
