#pragma once

#include "AppSettings.h"
#include "DialogContext.h"

#include <DataLayer.h>
#include <DataLayerEventHandler.h>

#include <QCoreApplication>
#include <QFont>
#include <QString>

#include <filesystem>
#include <memory>

class CMainFrame;
class ILogEditors;

// The application object, one for the whole run. It owns the settings, the data layer's event handler,
// the one data layer (connected from start-up to exit) and the two screen fonts, and every dialog
// reaches them through it. The settings come before the handler that refers to them, since a reference
// to their interface may only be taken once they exist. Members go in reverse order at exit: the main
// window, the fonts, the data layer (disconnecting), the handler and the settings (saving).
class CNutrilogApp
{
    Q_DECLARE_TR_FUNCTIONS(CNutrilogApp)

public:
    // The template database beside the program: "nutrilog.ENU" in the executable's folder.
    static std::filesystem::path DefaultTemplatePath();
    // The program's version as the upgrade records it, "major.minor".
    static QString AppVersionText();

    // Loads the settings and makes the fonts; QApplication must exist.
    explicit CNutrilogApp(std::filesystem::path templatePath = DefaultTemplatePath());
    ~CNutrilogApp();
    CNutrilogApp(const CNutrilogApp&) = delete;
    CNutrilogApp& operator=(const CNutrilogApp&) = delete;

    // The rest of start-up: the database path, the database, the main window, the version check and
    // upgrade, and the last profile. False when the program must end before a window exists; a failed
    // version check instead closes the shown main window through the event loop.
    bool InitInstance();
    // Shows the program in front: the prompt it waits on, else the main window.
    void BringForward();

    // What dialogs and pages get: data layer, settings, fonts, open profile.
    CDialogContext& Context() { return m_context; }
    CAppSettings& GetSettings() { return m_settings; }
    CDataLayer& GetDataLayer() { return m_dataLayer; }
    // 10-point faces of the system font: the normal one for lists, the bold one for captions.
    const QFont& GetFont() const { return m_font; }
    const QFont& GetBoldFont() const { return m_boldFont; }
    ILogEditors& GetLogEditors() { return *m_logEditors; }
    void SetLogEditors(std::unique_ptr<ILogEditors> editors);
    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    const std::filesystem::path& GetTemplatePath() const { return m_templatePath; }

    // Connects to DBPath, making a new database from the template when the file is missing or cannot
    // be opened; false (after telling the user) when there is no database to work on.
    bool OpenDatabase();
    // Passes a current database, upgrades an older one, refuses a newer one; false closes the program.
    bool CheckDatabaseVersion();

private:
    void PrvMakeFonts();
    void PrvEnsureDBPath();
    // `problem` says what is wrong with a file that is set aside ("cannot be opened" and the like).
    // `lacking` names what a file with the wrong tables lacks; empty for a file that cannot be opened.
    bool PrvReplaceWithTemplate(CDataLayerBase::ConnectStatus status, const QString& lacking);
    bool PrvSetAsideBrokenFile(const QString& lacking);
    // An older file brought to the current version against the template; false when that failed.
    bool PrvUpgradeDatabase();

    CAppSettings m_settings;
    CDataLayerEventHandler m_eventHandler;
    CDataLayer m_dataLayer;
    QFont m_font;
    QFont m_boldFont;
    CDialogContext m_context;
    std::filesystem::path m_templatePath;
    std::unique_ptr<ILogEditors> m_logEditors;
    std::unique_ptr<CMainFrame> m_mainFrame;
};
