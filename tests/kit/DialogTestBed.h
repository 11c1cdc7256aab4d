#pragma once

#include <AppSettings.h>
#include <DataLayer.h>
#include <DialogContext.h>

#include <QFont>
#include <QStringList>

#include <filesystem>

class QComboBox;

// What a screen runs on in a test without the shell: a data layer connected to a fresh copy of the
// fixture database (profiles Anna and Ben, 6 and 7 December 2026), settings as a new install has them
// with Anna's profile open, the two fonts, and the dialog context built from them. A message-box
// answer queued but never taken, or refused by its box, fails the test: the flow went another way.
class CDialogTestBed
{
public:
    CDialogTestBed();
    ~CDialogTestBed();
    CDialogTestBed(const CDialogTestBed&) = delete;
    CDialogTestBed& operator=(const CDialogTestBed&) = delete;

    CDialogContext& Context() { return m_context; }
    CDataLayer& DataLayer() { return m_dataLayer; }
    CAppSettings& Settings() { return m_settings; }
    const std::filesystem::path& DatabasePath() const { return m_database; }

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

// The texts of a drop-down list's rows, in order.
QStringList Rows(const QComboBox& list);
