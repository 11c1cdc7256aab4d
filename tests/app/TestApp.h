#pragma once

#include "KitTestEnvironment.h"

#include <NutrilogApp.h>

#include <filesystem>
#include <memory>

// The program object on a fresh copy of the fixture database (profiles Anna and Ben, 6 and 7 December
// 2026), with clean settings, for tests of the program's windows, in the kit's test environment.
class CTestApp
{
public:
    static constexpr const char* kNow = CKitTestEnvironment::kNow;

    // Once per test executable: locale, clock, message boxes.
    static void InitEnvironment();
    // The template database the build makes.
    static std::filesystem::path TemplatePath();
    // Removes the program's settings from the registry.
    static void ClearSettings();

    // Connected to the fixture database unless told otherwise.
    explicit CTestApp(bool connect = true);
    ~CTestApp();

    CNutrilogApp& App() { return *m_app; }
    CNutrilogApp* operator->() { return m_app.get(); }
    const std::filesystem::path& DatabasePath() const { return m_database; }
    // Runs SQL on the database file outside the data layer, to arrange a test.
    void Exec(const char* sql) const;
    double QueryNumber(const char* sql) const;

private:
    std::filesystem::path m_database;
    std::unique_ptr<CNutrilogApp> m_app;
};
