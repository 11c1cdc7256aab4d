#pragma once

#include <IAppSettings.h>
#include <NutrilogContract.h>

#include <cstdint>
#include <string>

// The program's settings, kept in the registry under the current user's key kKey. Every screen reads them
// live, so a change made in Options shows at the next use. A value of the wrong type or shape is ignored and
// the field keeps its default; the destructor saves, so an orderly exit always writes them.
class CAppSettings final : public IAppSettings
{
public:
    static constexpr const char* kKey = contract::kProgramKey;
    static constexpr size_t kMaxPath = 260;

    CAppSettings() = default;
    ~CAppSettings();
    CAppSettings(const CAppSettings&) = delete;
    CAppSettings& operator=(const CAppSettings&) = delete;

    void Load();
    // Nothing is written (and nothing said) when the key cannot be created.
    void Save() const;

    int GetUseMetricUnits() const override { return m_useMetricUnits; }
    void SetUseMetricUnits(int metric) { m_useMetricUnits = metric; }
    int GetMealInstantEdit() const { return m_mealInstantEdit; }
    void SetMealInstantEdit(int instantEdit) { m_mealInstantEdit = instantEdit; }
    int GetAutoCalcWWPoints() const override { return m_autoCalcWWPoints; }
    void SetAutoCalcWWPoints(int autoCalc) { m_autoCalcWWPoints = autoCalc; }
    // 0 line, 1 bar.
    int GetGraphStyle() const { return m_graphStyle; }
    void SetGraphStyle(int style) { m_graphStyle = style; }
    // RefID of the profile open last; 0 = none.
    uint32_t GetLastProfileId() const { return m_lastProfileId; }
    void SetLastProfileId(uint32_t refId) { m_lastProfileId = refId; }
    const wchar_t* GetDBPath() const { return m_dbPath.c_str(); }
    // Keeps at most kMaxPath characters.
    void SetDBPath(const wchar_t* path);

private:
    template <class T> void LoadDword(const char* name, T& field);
    void LoadDBPath();

    int m_useMetricUnits = 0;
    int m_mealInstantEdit = 1;
    int m_autoCalcWWPoints = 0;
    int m_graphStyle = 0;
    uint32_t m_lastProfileId = 0;
    std::wstring m_dbPath;
};
