#pragma once

#include <DialogContext.h>

#include <filesystem>

// What a log editor runs on in a test: the data layer on a fresh copy of the fixture database, clean
// settings with Anna's profile open, and the screen fonts.
class CLogTestContext
{
public:
    CLogTestContext();
    ~CLogTestContext();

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
