#pragma once

#include <AppSettings.h>
#include <DialogContext.h>

#include <DataLayer.h>

#include <QFont>

#include <filesystem>

// What a report or exchange dialog runs on in a test: a data layer connected to a fresh copy of the
// fixture database (profiles Anna and Ben, 6 and 7 December 2026), default settings with Anna open,
// and the two fonts, in the kit's test environment (US English, the clock pinned to 6 December 2026).
class CExchangeTestBed
{
public:
    // Once per test executable.
    static void InitEnvironment();

    CExchangeTestBed();
    ~CExchangeTestBed();

    CDialogContext& Context() { return m_context; }
    CDataLayer& DataLayer() { return m_dataLayer; }
    CAppSettings& Settings() { return m_settings; }
    // Runs SQL on the database file outside the data layer, to arrange or check a test.
    void Exec(const char* sql) const;
    double QueryNumber(const char* sql) const;

private:
    std::filesystem::path m_database;
    CDataLayer m_dataLayer;
    CAppSettings m_settings;
    QFont m_font;
    QFont m_boldFont;
    CDialogContext m_context;
};
