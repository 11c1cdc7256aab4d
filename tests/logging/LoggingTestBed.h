#pragma once

#include "KitTestEnvironment.h"

#include <AppSettings.h>
#include <DataLayer.h>
#include <DialogContext.h>

#include <QFont>
#include <QString>

#include <filesystem>

class CScriptedUser;

// A data layer on a fresh copy of the fixture database (Anna's profile open, settings as a new install
// has them), and the dialog context the log editors take, for tests of the editors without the shell.
class CLoggingTestBed
{
public:
    CLoggingTestBed();
    ~CLoggingTestBed();

    CDialogContext& Context() { return m_context; }
    CDataLayer& DataLayer() { return m_dataLayer; }
    CAppSettings& Settings() { return m_settings; }
    const std::filesystem::path& DatabasePath() const { return m_database; }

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

// Step 1 of locating a food played as a search for the text, and step 2 as picking the food of that name.
void PickBySearch(CScriptedUser& user, const QString& text, const QString& food);
