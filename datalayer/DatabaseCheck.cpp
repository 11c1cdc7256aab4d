#include "DatabaseCheck.h"

#include "Schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>
#include <vector>

namespace {

// The seven record tables that every version has had.
constexpr const char* kRecordTables[] = {"Profiles",    "Categories", "Foods",   "Exercises",
                                         "CustomMeals", "Journal",    "Activity"};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// A table's name and its columns' names, in order, from its CREATE TABLE statement.
struct CTableShape
{
    std::string name;
    std::vector<std::string> columns;
};

CTableShape ShapeOf(std::string_view create)
{
    CTableShape shape;
    const size_t nameStart = std::string_view("CREATE TABLE ").size();
    const size_t open = create.find('(');
    shape.name = Lower(create.substr(nameStart, create.find(' ', nameStart) - nameStart));
    const std::string_view body = create.substr(open + 1, create.rfind(')') - open - 1);
    for (size_t start = 0; start < body.size();) {
        size_t end = body.find(',', start);
        if (end == std::string_view::npos)
            end = body.size();
        std::string_view column = body.substr(start, end - start);
        column.remove_prefix(std::min(column.find_first_not_of(' '), column.size()));
        shape.columns.push_back(Lower(column.substr(0, column.find(' '))));
        start = end + 1;
    }
    return shape;
}

// The rows of a query's first column as text; the SQLite code that ended it (SQLITE_DONE when all went).
int FirstColumn(sqlite3* db, const std::string& sql, std::vector<std::string>& values, int column = 0)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, column);
        values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    return rc;
}

// The version row's DbVersion; nothing when the table has no row or the value is no whole number.
bool ReadVersion(sqlite3* db, int& version, int& rc)
{
    sqlite3_stmt* statement = nullptr;
    rc =
        sqlite3_prepare_v2(db, "SELECT DbVersion FROM VersionInfo WHERE ID=(SELECT max(ID) FROM VersionInfo)",
                           -1, &statement, nullptr);
    bool read = false;
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const int type = sqlite3_column_type(statement, 0);
        const double value = sqlite3_column_double(statement, 0);
        read = (type == SQLITE_INTEGER || type == SQLITE_FLOAT) && value == static_cast<int>(value);
        version = static_cast<int>(value);
        rc = SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    return read;
}

// The first table or column of the current schema that the file lacks or holds elsewhere: records are
// read by position. The deletion log may be missing, as it is made when first needed, and the version
// row's table is read by name.
std::string SchemaFault(sqlite3* db, const std::set<std::string>& tables, int& rc)
{
    for (int i = 0; i < schema::kCreateTableCount; ++i) {
        const CTableShape shape = ShapeOf(schema::kCreateTables[i]);
        if (shape.name == "versioninfo" || (shape.name == "deleteditems" && !tables.contains(shape.name)))
            continue;
        if (!tables.contains(shape.name))
            return "table " + shape.name;
        std::vector<std::string> columns;
        rc = FirstColumn(db, "PRAGMA table_info(\"" + shape.name + "\")", columns, 1);
        if (rc != SQLITE_DONE)
            return "table " + shape.name;
        for (std::string& column : columns)
            column = Lower(column);
        if (columns != shape.columns) {
            const auto [expected, found] = std::ranges::mismatch(shape.columns, columns);
            return "column " + shape.name + "." + (expected != shape.columns.end() ? *expected : *found);
        }
    }
    return {};
}

} // namespace

bool CDatabaseCheck::IsBusy(int rc)
{
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}

CDatabaseCheck::CFacts CDatabaseCheck::Inspect(sqlite3* db)
{
    CFacts facts;
    if (!db)
        return facts;
    std::vector<std::string> names;
    int rc = FirstColumn(db, "SELECT name FROM sqlite_master WHERE type='table'", names);
    if (rc != SQLITE_DONE) {
        facts.kind = IsBusy(rc) ? eBusy : eUnreadable;
        return facts;
    }
    std::set<std::string> tables;
    for (const std::string& name : names)
        tables.insert(Lower(name));
    if (tables.empty()) {
        facts.kind = eEmpty;
        return facts;
    }
    facts.hasVersionInfo = tables.contains("versioninfo");
    if (!facts.hasVersionInfo) {
        const bool early =
            std::ranges::all_of(kRecordTables, [&](const char* t) { return tables.contains(Lower(t)); });
        facts.kind = early ? eNutrilog : eForeign;
        facts.version = early ? 0 : -1;
        return facts;
    }
    int version = -1;
    if (!ReadVersion(db, version, rc)) {
        facts.kind = IsBusy(rc) ? eBusy : eForeign;
        return facts;
    }
    facts.version = version;
    if (version < 0) {
        facts.kind = eForeign;
    } else if (version > schema::kCurrentVersion) {
        facts.kind = eNewer;
    } else if (version < schema::kCurrentVersion) {
        facts.kind = eNutrilog;
    } else {
        facts.detail = SchemaFault(db, tables, rc);
        facts.kind = facts.detail.empty() ? eNutrilog : IsBusy(rc) ? eBusy : eBadSchema;
    }
    return facts;
}
