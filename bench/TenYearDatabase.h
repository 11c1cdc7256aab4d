#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// A database as two people have it after years of daily logging on one handheld: two profiles, about
// twenty meals, two exercises and a journal entry a day each, over the template's factory foods,
// categories and exercises and twenty custom meals of ten foods. The benchmarks measure the data layer
// on it.
//
// It is written with bare prepared statements in one transaction: saving through the data layer would
// wait 10 ms for every new identity, half an hour for ten years. The file is kept in the given folder
// and used again as long as it is there, so only the first run pays for it; delete it to build anew (after
// a change of the template, too).
class CTenYearDatabase
{
public:
    static constexpr int kTenYears = 3650;
    static constexpr int kOneMonth = 30;
    // The last day of history, 6 December 2026, as an OLE date.
    static constexpr double kLastDay = 46362.0;

    // The database of so many days of history ending on kLastDay, over the factory foods, categories
    // and exercises of the template database `factoryData`.
    CTenYearDatabase(const std::filesystem::path& folder, int days, const std::filesystem::path& factoryData);

    const std::filesystem::path& GetPath() const { return m_path; }
    int GetDays() const { return m_days; }
    double GetFirstDay() const { return kLastDay - (m_days - 1); }
    // How long building the file took; 0 when the kept file was used.
    double GetBuildSeconds() const { return m_buildSeconds; }

    // RefIDs read back from the file, for the benchmarks to pick their inputs from.
    const std::vector<uint32_t>& GetProfileIds() const { return m_profileIds; }
    const std::vector<uint32_t>& GetCustomMealIds() const { return m_customMealIds; }

private:
    void Build(const std::filesystem::path& factoryData) const;
    void ReadIds();

    std::filesystem::path m_path;
    int m_days;
    double m_buildSeconds = 0;
    std::vector<uint32_t> m_profileIds;
    std::vector<uint32_t> m_customMealIds;
};
