#include "TenYearDatabase.h"

#include "Activity.h"
#include "Food.h"
#include "Schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace {

// Bump when the rows change, so that a file kept from an older builder is not used.
constexpr int kLayoutVersion = 4;
// The day the factory food list was made; the program treats rows modified later as the user's.
constexpr double kFactoryDate = 39598.0;

double Round(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// ---- bare SQLite ----

class CConnection
{
public:
    CConnection(const std::filesystem::path& path, int flags)
    {
        if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
            const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            throw std::runtime_error("cannot open " + path.string() + ": " + message);
        }
    }
    ~CConnection() { sqlite3_close(m_db); }
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    sqlite3* Get() const { return m_db; }

    void Exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(sql);
    }

    [[noreturn]] void Fail(const char* sql) const
    {
        throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in: " + sql);
    }

private:
    sqlite3* m_db = nullptr;
};

// One statement, prepared once and run for row after row with its values bound in column order.
class CStatement
{
public:
    CStatement(CConnection& db, const char* sql) : m_db(db), m_sql(sql)
    {
        if (sqlite3_prepare_v2(db.Get(), sql, -1, &m_statement, nullptr) != SQLITE_OK)
            db.Fail(sql);
    }
    ~CStatement() { sqlite3_finalize(m_statement); }
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;

    template <class... Values> void Run(const Values&... values)
    {
        int column = 0;
        (Bind(++column, values), ...);
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            m_db.Fail(m_sql);
        sqlite3_reset(m_statement);
    }

    template <class Read> void ForEachRow(Read read)
    {
        int result;
        while ((result = sqlite3_step(m_statement)) == SQLITE_ROW)
            read(m_statement);
        if (result != SQLITE_DONE)
            m_db.Fail(m_sql);
        sqlite3_reset(m_statement);
    }

    // The first column of every row, as RefIDs.
    std::vector<uint32_t> ReadIds()
    {
        std::vector<uint32_t> ids;
        ForEachRow(
            [&](sqlite3_stmt* row) { ids.push_back(static_cast<uint32_t>(sqlite3_column_int64(row, 0))); });
        return ids;
    }

private:
    // RefIDs go in as the positive numbers the data layer writes with %u.
    void Bind(int column, uint32_t value) { sqlite3_bind_int64(m_statement, column, value); }
    void Bind(int column, int value) { sqlite3_bind_int64(m_statement, column, value); }
    void Bind(int column, double value) { sqlite3_bind_double(m_statement, column, value); }
    // The data layer writes reals with six decimals, so single-precision values arrive as 0.8, not as
    // 0.800000011920929.
    void Bind(int column, float value) { Bind(column, Round(value, 6)); }
    void Bind(int column, const std::string& text)
    {
        sqlite3_bind_text(m_statement, column, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int column, const char* text)
    {
        sqlite3_bind_text(m_statement, column, text, -1, SQLITE_STATIC);
    }

    CConnection& m_db;
    const char* m_sql;
    sqlite3_stmt* m_statement = nullptr;
};

std::string ColumnText(sqlite3_stmt* row, int column)
{
    const unsigned char* text = sqlite3_column_text(row, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// ---- what the rows are made of ----

const char* const kCustomMealNames[] = {
    "Breakfast bowl", "Sunday roast",   "Lunch box",       "Power salad",  "Pasta night",
    "Taco Tuesday",   "Family pizza",   "Picnic basket",   "Movie snacks", "Post-run meal",
    "Big breakfast",  "Soup and bread", "Stir fry dinner", "Brunch plate", "Fish supper",
    "Office lunch",   "Barbecue plate", "Holiday dinner",  "Kids' lunch",  "Midnight snack",
};
constexpr int kCustomMealComponents = 10;

// Each person eats mostly from a short list of their own foods, now and then something else.
constexpr int kStaplesPerProfile = 150;
constexpr int kMealsPerDay = 20;
const char* const kMealNotes[] = {"at work", "restaurant", "half portion", "with friends"};

// The data layer writes dates with six decimals.
double DateOf(double day, double minutes)
{
    return Round(day + minutes / (24 * 60), 6);
}

float PointsOf(const CNutrientData& nutrients)
{
    CActivity serving;
    serving.SetNutrientData(nutrients);
    serving.RecalcWWPoints();
    return serving.GetNutrientData().GetPoints();
}

// RefIDs look random, as the generated ones do (their index fills like a real file's), and are unique
// across all tables: the counter is multiplied by an odd number, which is one-to-one on 32 bits. The
// factory range is the template's.
class CRefIds
{
public:
    uint32_t Next()
    {
        for (;;) {
            const uint32_t refID = ++m_counter * 2654435761u;
            if (refID >= schema::kFactoryRefIDLimit && refID != CActivity::kReferenceUnknown)
                return refID;
        }
    }

private:
    uint32_t m_counter = 0;
};

struct FoodRow
{
    uint32_t refID;
    std::string description;
    CNutrientData per100g; // of one serving for a food without a serving weight (a custom meal)
    float grams;           // of one serving

    // The nutrients of one serving, as the program works them out.
    CNutrientData Serving() const
    {
        CFood food;
        food.SetWeight1(grams);
        food.SetNutrientData(per100g);
        CNutrientData serving;
        food.CalcNutrientData(grams, serving);
        return serving;
    }
};

struct ExerciseRow
{
    uint32_t refID;
    std::string description;
    float caloriesPerMinute; // per pound of body weight
};

struct ProfileRow
{
    uint32_t refID;
    double weight;
    std::vector<int> staples; // indexes into the foods
};

struct ActivityRow
{
    double date;
    const ProfileRow* profile;
    int type;
    std::string description;
    CNutrientData nutrients;
    double units;
    const char* notes;
    uint32_t referenceId;
};

// ---- the builder ----

class CHistoryWriter
{
public:
    CHistoryWriter(CConnection& db, int days)
        : m_db(db), m_days(days), m_firstDay(CTenYearDatabase::kLastDay - (days - 1)), m_random(20261206)
    {}

    // The template's categories, foods and exercises, as every new database starts with them: the
    // template is attached as "factory".
    void WriteFactoryData()
    {
        for (const char* table : {"Categories", "Foods", "Exercises"}) {
            const std::string copy =
                std::string("INSERT INTO main.") + table + " SELECT * FROM factory." + table;
            m_db.Exec(copy.c_str());
        }
        ReadFactoryData();
    }

    void Write()
    {
        for (int i = 0; i < schema::kCreateTableCount; ++i)
            m_db.Exec(schema::kCreateTables[i]);
        for (int i = 0; i < schema::kCreateIndexCount; ++i)
            m_db.Exec(schema::kCreateIndexes[i]);
        m_db.Exec("INSERT INTO VersionInfo VALUES (1, 2, '1.0', 1)");
        WriteProfiles();
        WriteFactoryData();
        WriteCustomMeals();
        WriteHistory();
    }

private:
    double Uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(m_random);
    }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    void WriteProfiles()
    {
        CStatement insert(m_db, "INSERT INTO Profiles VALUES (NULL,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        const double created = m_firstDay - 1;
        m_profiles.push_back({m_refIds.Next(), 150, {}});
        insert.Run("Maria", 1978, 1, "A+", 150.0, 66.0, "", 1, created, created + 180, 150, 135, "",
                   m_profiles[0].refID, created, created);
        m_profiles.push_back({m_refIds.Next(), 190, {}});
        insert.Run("Tom", 1975, 0, "O-", 190.0, 71.0, "1234", 2, created, created + 365, 190, 175,
                   "knee injury", m_profiles[1].refID, created, created);
    }

    void ReadFactoryData()
    {
        CStatement foods(m_db,
                         "SELECT RefID, Description, Calories, Protein, Fat, Carbs, Fiber, Points, Weight1 "
                         "FROM Foods ORDER BY Id");
        foods.ForEachRow([&](sqlite3_stmt* row) {
            FoodRow food{static_cast<uint32_t>(sqlite3_column_int64(row, 0)),
                         ColumnText(row, 1),
                         {},
                         static_cast<float>(sqlite3_column_double(row, 8))};
            CNutrientData& n = food.per100g;
            n.SetCalories(static_cast<float>(sqlite3_column_double(row, 2)));
            n.SetProtein(static_cast<float>(sqlite3_column_double(row, 3)));
            n.SetFat(static_cast<float>(sqlite3_column_double(row, 4)));
            n.SetCarbs(static_cast<float>(sqlite3_column_double(row, 5)));
            n.SetFiber(static_cast<float>(sqlite3_column_double(row, 6)));
            n.SetPoints(static_cast<float>(sqlite3_column_double(row, 7)));
            m_foods.push_back(std::move(food));
        });
        CStatement exercises(m_db, "SELECT RefID, Description, CaloriesPerMinute FROM Exercises ORDER BY Id");
        exercises.ForEachRow([&](sqlite3_stmt* row) {
            m_exercises.push_back({static_cast<uint32_t>(sqlite3_column_int64(row, 0)), ColumnText(row, 1),
                                   static_cast<float>(sqlite3_column_double(row, 2))});
        });
        if (m_foods.empty() || m_exercises.empty())
            throw std::runtime_error("the template holds no foods or no exercises");
        for (ProfileRow& profile : m_profiles)
            for (int i = 0; i < kStaplesPerProfile; ++i)
                profile.staples.push_back(Pick(static_cast<int>(m_foods.size())));
    }

    // A custom meal is a food of its own (category kCustomMealCategoryId, nutrients of one serving as
    // the program keeps them for foods it made) and one row per component.
    void WriteCustomMeals()
    {
        CStatement food(m_db, "INSERT INTO Foods VALUES (NULL,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        CStatement component(m_db, "INSERT INTO CustomMeals VALUES (NULL,?,?,?,?,?,?,?)");
        // Meals are made of factory foods only, and made one after another over the history.
        const int factoryFoods = static_cast<int>(m_foods.size());
        const int mealCount = static_cast<int>(std::size(kCustomMealNames));
        for (int meal = 0; meal < mealCount; ++meal) {
            const char* name = kCustomMealNames[meal];
            const double created = Round(m_firstDay + (m_days - 1) * meal / double(mealCount), 6);
            const uint32_t mealId = m_refIds.Next();
            std::vector<int> parts;
            while (parts.size() < kCustomMealComponents) {
                const int part = Pick(factoryFoods);
                if (std::find(parts.begin(), parts.end(), part) == parts.end())
                    parts.push_back(part);
            }
            CNutrientData total;
            for (int part : parts) {
                const FoodRow& child = m_foods[part];
                const double units = 0.25 * (1 + Pick(4));
                CNutrientData serving = child.Serving();
                serving.Scale(static_cast<float>(units));
                total.Add(serving);
                component.Run(mealId, child.refID, units, child.grams, m_refIds.Next(), created, created);
            }
            food.Run(name, CFood::kCustomMealCategoryId, total.GetCalories(), total.GetProtein(),
                     total.GetFat(), total.GetCarbs(), total.GetFiber(), "1 serving", 0.0, "", 0.0,
                     total.GetPoints(), 1, "", 0.0, mealId, created, created);
            m_foods.push_back({mealId, name, total, 0});
        }
    }

    void WriteHistory()
    {
        CStatement journal(m_db, "INSERT INTO Journal VALUES (NULL,?,?,?,?,?,?,?,?,?,?,?)");
        CStatement activity(m_db, "INSERT INTO Activity VALUES (NULL,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        std::vector<ActivityRow> rows;
        for (int d = 0; d < m_days; ++d) {
            const double day = m_firstDay + d;
            rows.clear();
            for (ProfileRow& profile : m_profiles) {
                WriteJournalEntry(journal, profile, day);
                AddMeals(profile, day, rows);
                AddExercises(profile, day, rows);
            }
            // Both people log through the day, so their rows are interleaved in the file.
            std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.date < b.date; });
            for (const ActivityRow& row : rows) {
                const CNutrientData& n = row.nutrients;
                const double entered = DateOf(row.date, 2 + Pick(30));
                activity.Run(row.profile->refID, row.date, row.type, row.description, n.GetCalories(),
                             n.GetFat(), n.GetProtein(), n.GetCarbs(), n.GetFiber(), row.units, n.GetPoints(),
                             row.notes, row.referenceId, m_refIds.Next(), entered, entered);
            }
        }
    }

    void WriteJournalEntry(CStatement& journal, ProfileRow& profile, double day)
    {
        profile.weight = std::clamp(profile.weight + Uniform(-0.6, 0.6), 120.0, 220.0);
        // Weighed most days, not every day: the last weight is often a few days back.
        const double weight = Pick(7) < 4 ? Round(profile.weight, 1) : 0;
        const double sleep = 5.5 + 0.5 * Pick(8);
        const double pulse = 55 + Pick(25);
        const double glucose = &profile == &m_profiles[1] ? 80 + Pick(50) : 0;
        const std::string bp =
            Pick(3) == 0 ? std::to_string(110 + Pick(30)) + "/" + std::to_string(70 + Pick(20)) : "";
        const double entered = DateOf(day, 7 * 60 + Pick(60));
        journal.Run(profile.refID, day, weight, sleep, pulse, 0.0, glucose, bp, m_refIds.Next(), entered,
                    entered);
    }

    void AddMeals(const ProfileRow& profile, double day, std::vector<ActivityRow>& rows)
    {
        for (int i = 0; i < kMealsPerDay; ++i) {
            const bool staple = Pick(100) < 85;
            const FoodRow& food = m_foods[staple ? profile.staples[Pick(kStaplesPerProfile)]
                                                 : Pick(static_cast<int>(m_foods.size()))];
            CNutrientData serving = food.Serving();
            serving.SetPoints(PointsOf(serving));
            const double minutes = 7 * 60 + i * 45 + Pick(20);
            const char* notes = Pick(20) == 0 ? kMealNotes[Pick(4)] : "";
            rows.push_back({DateOf(day, minutes), &profile, CActivity::eActivityMeal, food.description,
                            serving, 0.5 * (1 + Pick(4)), notes, food.refID});
        }
    }

    void AddExercises(const ProfileRow& profile, double day, std::vector<ActivityRow>& rows)
    {
        for (double start : {6.5 * 60, 18.0 * 60}) {
            const ExerciseRow& exercise = m_exercises[Pick(static_cast<int>(m_exercises.size()))];
            // An exercise keeps kcal per minute, the average heart rate in Fat and the minutes in the
            // three training zones in Carbs, Protein and Fiber.
            const double minutes = 20 + 5 * Pick(9);
            CNutrientData n;
            n.SetCalories(exercise.caloriesPerMinute * static_cast<float>(profile.weight));
            n.SetFat(static_cast<float>(100 + Pick(60)));
            n.SetCarbs(static_cast<float>(Pick(static_cast<int>(minutes) / 2)));
            n.SetProtein(static_cast<float>(Pick(static_cast<int>(minutes) / 2)));
            n.SetFiber(static_cast<float>(Pick(10)));
            rows.push_back({DateOf(day, start + Pick(45)), &profile, CActivity::eActivityExercise,
                            exercise.description, n, minutes, "", exercise.refID});
        }
    }

    CConnection& m_db;
    int m_days;
    double m_firstDay;
    std::mt19937 m_random;
    CRefIds m_refIds;
    std::vector<ProfileRow> m_profiles;
    std::vector<FoodRow> m_foods;
    std::vector<ExerciseRow> m_exercises;
};

} // namespace

CTenYearDatabase::CTenYearDatabase(const std::filesystem::path& folder, int days,
                                   const std::filesystem::path& factoryData)
    : m_path(folder /
             ("history-" + std::to_string(days) + "-days.v" + std::to_string(kLayoutVersion) + ".dat")),
      m_days(days)
{
    if (!std::filesystem::exists(m_path)) {
        const auto start = std::chrono::steady_clock::now();
        Build(factoryData);
        m_buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReadIds();
}

void CTenYearDatabase::Build(const std::filesystem::path& factoryData) const
{
    // Written beside the file and renamed when complete, so that an interrupted run leaves no half
    // database to be used next time.
    std::filesystem::path building = m_path;
    building += ".part";
    std::filesystem::remove(building);
    {
        if (!std::filesystem::exists(factoryData))
            throw std::runtime_error("no template database at " + factoryData.string());
        // A user's database is a copy of the template, so it has the template's text encoding; an
        // attached database must have it too.
        std::string encoding;
        {
            CConnection factory(factoryData, SQLITE_OPEN_READONLY);
            CStatement(factory, "PRAGMA encoding").ForEachRow([&](sqlite3_stmt* row) {
                encoding = ColumnText(row, 0);
            });
        }
        CConnection db(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.Exec(("PRAGMA encoding='" + encoding + "'").c_str());
        CStatement(db, "ATTACH DATABASE ? AS factory").Run(factoryData.string());
        db.Exec("BEGIN");
        CHistoryWriter(db, m_days).Write();
        db.Exec("COMMIT");
    }
    std::filesystem::rename(building, m_path);
}

void CTenYearDatabase::ReadIds()
{
    CConnection db(m_path, SQLITE_OPEN_READONLY);
    m_profileIds = CStatement(db, "SELECT RefID FROM Profiles ORDER BY Id").ReadIds();
    const std::string meals =
        "SELECT RefID FROM Foods WHERE CategoryId=" + std::to_string(CFood::kCustomMealCategoryId) +
        " ORDER BY Id";
    m_customMealIds = CStatement(db, meals.c_str()).ReadIds();
    if (m_profileIds.empty() || m_customMealIds.empty())
        throw std::runtime_error(m_path.string() + " is not a history database; delete it to build it anew");
}
