// Builds the template database "nutrilog.ENU" from the factory data kept beside this file as CSV:
//   maketemplate <data folder> <output file>
// Every new user database starts as a copy of the template, and upgrades match the user's factory items
// against it, so the file is checked hard here: a bad data file fails the build, not a user.
#include "Activity.h"
#include "DataLayer.h"
#include "Schema.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Factory rows are dated on this day (30 May 2008) so that synchronisation leaves them alone until a
// user changes them.
constexpr double kFactoryDate = 39598.0;
constexpr uint32_t kCustomMealCategory = 30000;

using Row = std::map<std::string, std::string>;

// RFC 4180: fields separated by commas, a quoted field may hold commas, quotes (doubled) and line breaks.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> records(1);
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().push_back(std::move(field));
            field.clear();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            records.back().push_back(std::move(field));
            field.clear();
            records.emplace_back();
        } else {
            field += c;
        }
    }
    if (quoted)
        throw std::runtime_error("unterminated quoted field");
    if (!field.empty() || !records.back().empty())
        records.back().push_back(std::move(field));
    if (records.back().empty())
        records.pop_back();
    return records;
}

std::vector<Row> ReadTable(const fs::path& file, const std::vector<std::string>& columns)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    const auto records = ParseCsv(text.str());
    if (records.empty() || records[0] != columns)
        throw std::runtime_error(file.string() + ": unexpected header");
    std::vector<Row> rows;
    for (size_t r = 1; r < records.size(); ++r) {
        if (records[r].size() != columns.size())
            throw std::runtime_error(file.string() + ": line " + std::to_string(r + 1) + " has " +
                                     std::to_string(records[r].size()) + " fields");
        Row row;
        for (size_t c = 0; c < columns.size(); ++c)
            row[columns[c]] = records[r][c];
        rows.push_back(std::move(row));
    }
    return rows;
}

double Number(const Row& row, const char* column)
{
    const std::string& text = row.at(column);
    size_t used = 0;
    const double value = text.empty() ? 0 : std::stod(text, &used);
    if (!text.empty() && used != text.size())
        throw std::runtime_error(std::string("not a number in ") + column + ": " + text);
    return value;
}

uint32_t RefID(const Row& row, const char* column, std::set<uint32_t>& used)
{
    const double value = Number(row, column);
    if (value < 1 || value >= schema::kFactoryRefIDLimit || value == kCustomMealCategory ||
        value != int(value))
        throw std::runtime_error("RefID out of the factory range: " + row.at(column));
    if (!used.insert(static_cast<uint32_t>(value)).second)
        throw std::runtime_error("RefID used twice: " + row.at(column));
    return static_cast<uint32_t>(value);
}

class TemplateWriter
{
public:
    explicit TemplateWriter(CDataLayer& db) : m_db(db) {}

    void Categories(const std::vector<Row>& rows)
    {
        std::set<std::string> names;
        for (const Row& row : rows) {
            const uint32_t refID = RefID(row, "RefID", m_refIDs);
            const int group = static_cast<int>(Number(row, "FoodGroup"));
            // 0 is no food group: such a category is reached through the search and the menus only.
            if (group < 0 || group > 7)
                throw std::runtime_error("food group out of 0..7: " + row.at("Description"));
            if (!names.insert(row.at("Description")).second)
                throw std::runtime_error("category named twice: " + row.at("Description"));
            m_categories.insert(refID);
            m_db.SqliteExec(CDataLayer::SqlitePrintF(
                "INSERT INTO Categories VALUES(NULL,'%q',%d,%d,%u,%f,%f)", row.at("Description").c_str(),
                group, static_cast<int>(Number(row, "IsMenu")), refID, kFactoryDate, kFactoryDate));
        }
    }

    void Foods(const std::vector<Row>& rows)
    {
        std::set<std::string> names;
        for (const Row& row : rows) {
            const uint32_t refID = RefID(row, "RefID", m_refIDs);
            const uint32_t category = static_cast<uint32_t>(Number(row, "CategoryRefID"));
            if (!m_categories.count(category))
                throw std::runtime_error("unknown category of " + row.at("Description"));
            if (!names.insert(row.at("Description")).second)
                throw std::runtime_error("food named twice: " + row.at("Description"));
            if (Number(row, "Weight1") <= 0)
                throw std::runtime_error("a factory food needs a serving weight: " + row.at("Description"));
            if (!row.at("Unit2").empty() && Number(row, "Weight2") <= 0)
                throw std::runtime_error("a second serving needs a weight: " + row.at("Description"));
            // Factory foods keep nutrients per 100 g; their points are those of 100 g too.
            CActivity hundredGrams;
            CNutrientData& nd = hundredGrams.GetNutrientData();
            nd.SetCalories(static_cast<float>(Number(row, "Calories")));
            nd.SetProtein(static_cast<float>(Number(row, "Protein")));
            nd.SetFat(static_cast<float>(Number(row, "Fat")));
            nd.SetCarbs(static_cast<float>(Number(row, "Carbs")));
            nd.SetFiber(static_cast<float>(Number(row, "Fiber")));
            hundredGrams.RecalcWWPoints();
            m_db.SqliteExec(CDataLayer::SqlitePrintF(
                "INSERT INTO Foods VALUES (NULL,'%q',%u,%f,%f,%f,%f,%f,'%q',%f,'%q',%f,%f,%d,'%q',%f,%u,%f,%f)",
                row.at("Description").c_str(), category, Number(row, "Calories"), Number(row, "Protein"),
                Number(row, "Fat"), Number(row, "Carbs"), Number(row, "Fiber"), row.at("Unit1").c_str(),
                Number(row, "Weight1"), row.at("Unit2").c_str(), Number(row, "Weight2"), nd.GetPoints(), 0,
                "", 0.0, refID, kFactoryDate, kFactoryDate));
        }
    }

    void Exercises(const std::vector<Row>& rows)
    {
        std::set<std::string> names;
        for (const Row& row : rows) {
            const uint32_t refID = RefID(row, "RefID", m_refIDs);
            if (!names.insert(row.at("Description")).second)
                throw std::runtime_error("exercise named twice: " + row.at("Description"));
            m_db.SqliteExec(CDataLayer::SqlitePrintF(
                "INSERT INTO Exercises VALUES(NULL,'%q',%f,%u,%f,%f)", row.at("Description").c_str(),
                Number(row, "CaloriesPerMinute"), refID, kFactoryDate, kFactoryDate));
        }
    }

private:
    CDataLayer& m_db;
    std::set<uint32_t> m_refIDs;
    std::set<uint32_t> m_categories;
};

// Meal entry selects the first serving whose text begins with the stored one (case ignored), so a
// serving that begins an earlier one of the same food could never be selected again.
void CheckServingTexts(CDataLayer& db)
{
    CAutoPtr<sqlite3_stmt> st =
        db.SqlitePrepare("SELECT Description FROM Foods WHERE "
                         "(Unit2<>'' AND lower(substr(Unit1,1,length(Unit2)))=lower(Unit2)) OR "
                         "(Unit3<>'' AND (lower(substr(Unit1,1,length(Unit3)))=lower(Unit3) OR "
                         "lower(substr(Unit2,1,length(Unit3)))=lower(Unit3))) LIMIT 1");
    if (db.SqliteStep(st.GetPtr()))
        throw std::runtime_error(std::string("a serving begins an earlier one of ") +
                                 reinterpret_cast<const char*>(sqlite3_column_text(st.GetPtr(), 0)));
}

void Build(const fs::path& data, const fs::path& output)
{
    const fs::path temporary = output.string() + ".tmp";
    fs::remove(temporary);
    {
        // An empty SQLite file for the data layer to connect to. Its text is UTF-8, the form in which
        // the data layer reads it; a file's encoding is fixed by its first write, which is made here,
        // since the data layer opens files by their UTF-16 name and would create a UTF-16 one.
        sqlite3* db = nullptr;
        const bool created =
            sqlite3_open(temporary.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, "PRAGMA encoding='UTF-8'; CREATE TABLE Encoding (x); DROP TABLE Encoding",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (!created)
            throw std::runtime_error("cannot create " + temporary.string());
    }
    CDataLayer db;
    if (db.Connect(temporary.wstring().c_str()) != CDataLayerBase::eConnectOk)
        throw std::runtime_error("cannot open " + temporary.string());
    db.SqliteExec("BEGIN");
    db.SqliteExec("DROP TABLE IF EXISTS VersionInfo");
    for (int i = 0; i < schema::kCreateTableCount; ++i)
        db.SqliteExec(schema::kCreateTables[i]);
    for (int i = 0; i < schema::kCreateIndexCount; ++i)
        db.SqliteExec(schema::kCreateIndexes[i]);
    // Store identity 0: every database copied from the template gets one of its own.
    db.SqliteExec(CDataLayer::SqlitePrintF("INSERT INTO VersionInfo VALUES (1, %d, '%s', 0)",
                                           schema::kCurrentVersion, NUTRILOG_VERSION));

    TemplateWriter writer(db);
    writer.Categories(ReadTable(data / "categories.csv", {"RefID", "Description", "FoodGroup", "IsMenu"}));
    writer.Foods(
        ReadTable(data / "foods.csv", {"RefID", "Description", "CategoryRefID", "Calories", "Protein", "Fat",
                                       "Carbs", "Fiber", "Unit1", "Weight1", "Unit2", "Weight2"}));
    writer.Exercises(ReadTable(data / "exercises.csv", {"RefID", "Description", "CaloriesPerMinute"}));
    // The same metric third servings that an upgraded database gets.
    CDataLayer::PrvAddMetricServings(db);
    CheckServingTexts(db);
    db.SqliteExec("COMMIT");
    db.SqliteExec("VACUUM");
    db.Disconnect();
    fs::rename(temporary, output);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <output file>\n", argv[0]);
        return 2;
    }
    try {
        Build(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "maketemplate: %s\n", e.what());
        return 1;
    }
}
