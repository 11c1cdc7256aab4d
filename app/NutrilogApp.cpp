/*
 * Owns the application's data layer, settings, fonts, log editors and main window, and takes the
 * program from start-up to a usable database. InitInstance settles the database path and opens the
 * file, remaking it from the template when it is missing, empty or unreadable. It then shows the
 * window and checks the version, upgrading an older file from the template. Only after that are
 * abandoned custom meals removed and the frame started. The destructor releases the window before
 * anything else, because the window's dialogs use the data layer.
 */
#include "NutrilogApp.h"

#include "DatabaseFile.h"
#include "DatabaseUpdater.h"
#include "FoodCommands.h"
#include "LogEditorSet.h"
#include "MainFrame.h"
#include "MessageBox.h"

#include <Files.h>
#include <TemplateDataLayer.h>
#include <TextConvert.h>

#include <QApplication>

namespace fs = std::filesystem;

namespace {

const char* const kTemplateName = "nutrilog.ENU";
const char* const kDatabaseName = "nutrilog.dat";

// Database paths are held as wide strings in the settings and converted through UTF-8 to and from
// filesystem paths.
fs::path PathOf(const wchar_t* text)
{
    return fs::path(textconv::Utf8FromWide(text));
}

std::wstring WideOf(const fs::path& path)
{
    return textconv::WideFromUtf8(path.string());
}

} // namespace

fs::path CNutrilogApp::DefaultTemplatePath()
{
    return platform::ExecutableDir() / kTemplateName;
}

QString CNutrilogApp::AppVersionText()
{
    // The version text handed to the database updater; for example, major 2 and minor 1 give
    // "2.1".
    return QString::asprintf("%i.%i", NUTRILOG_VERSION_MAJOR, NUTRILOG_VERSION_MINOR);
}

CNutrilogApp::CNutrilogApp(fs::path templatePath)
    : m_eventHandler(m_settings), m_dataLayer(&m_eventHandler),
      m_context(m_dataLayer, m_settings, m_font, m_boldFont), m_templatePath(std::move(templatePath)),
      m_logEditors(std::make_unique<CLogEditorSet>(m_context))
{
    m_settings.Load();
    PrvMakeFonts();
}

CNutrilogApp::~CNutrilogApp()
{
    // The window and its dialogs use the data layer; they go first.
    m_mainFrame.reset();
}

// The normal font is the application font at 10 points; the bold font is a copy of it with bold
// weight.
void CNutrilogApp::PrvMakeFonts()
{
    m_font = QApplication::font();
    m_font.setPointSize(10);
    m_boldFont = m_font;
    m_boldFont.setWeight(QFont::Bold);
}

// When the window already exists, it is given the new set, which also re-evaluates its enabled
// commands.
void CNutrilogApp::SetLogEditors(std::unique_ptr<ILogEditors> editors)
{
    m_logEditors = std::move(editors);
    if (m_mainFrame)
        m_mainFrame->SetLogEditors(*m_logEditors);
}

// Returns false only when no database could be opened. A file that is too new, or whose upgrade
// failed, still returns true: its error is shown over the window, and the window closes once the
// event loop runs.
bool CNutrilogApp::InitInstance()
{
    PrvEnsureDBPath();
    if (!OpenDatabase())
        return false;
    m_mainFrame = std::make_unique<CMainFrame>(*this);
    m_mainFrame->show();
    if (!CheckDatabaseVersion()) {
        // Nothing of this file may be shown or changed; the window closes once the loop runs.
        QMetaObject::invokeMethod(m_mainFrame.get(), &QWidget::close, Qt::QueuedConnection);
        return true;
    }
    CFoodCommands::RemoveAbandonedCustomMeals(m_dataLayer);
    m_mainFrame->Start();
    return true;
}

// Raises an open modal dialog if there is one, otherwise the main window, restoring it first if it
// is minimised. Before the window exists it does nothing.
void CNutrilogApp::BringForward()
{
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = m_mainFrame.get();
    if (!front)
        return;
    if (front->isMinimized())
        front->showNormal();
    front->raise();
    front->activateWindow();
}

// Acts only when no path is set yet. The file goes in the personal folder, or relative to the
// working directory when that folder is unknown, and the choice is saved at once.
void CNutrilogApp::PrvEnsureDBPath()
{
    if (*m_settings.GetDBPath())
        return;
    const fs::path folder = platform::PersonalFolder();
    const fs::path path = folder.empty() ? fs::path(kDatabaseName) : folder / kDatabaseName;
    m_settings.SetDBPath(WideOf(path).c_str());
    m_settings.Save();
}

// Loops until a connect yields a Nutrilog database or a newer one. A missing, empty, read-only or
// unreadable file is replaced from the template at most once. For example, a missing file connects
// as not found, the template is copied, and the second pass connects. A file made from the
// template gets a new store ID.
bool CNutrilogApp::OpenDatabase()
{
    bool madeFromTemplate = false;
    for (;;) {
        CDataLayerBase::ConnectStatus status = m_dataLayer.Connect(m_settings.GetDBPath());
        QString lacking; // what a file with the wrong tables lacks; empty for one that cannot be opened
        if (status == CDataLayerBase::eConnectOk) {
            const CDatabaseCheck::CFacts facts = m_dataLayer.GetDatabaseFacts();
            if (facts.kind == CDatabaseCheck::eNutrilog || facts.kind == CDatabaseCheck::eNewer)
                break; // versions are the next step's business
            m_dataLayer.Disconnect();
            if (facts.kind == CDatabaseCheck::eForeign || facts.kind == CDatabaseCheck::eBusy) {
                // Another program's file, or one another program holds: never ours to change or move.
                const QString shownPath = QString::fromWCharArray(m_settings.GetDBPath());
                CMessageBox::ShowError(
                    nullptr,
                    facts.kind == CDatabaseCheck::eForeign
                        ? tr("The file %1 is not a Nutrilog database. "
                             "Nutrilog leaves it as it is and ends.")
                              .arg(shownPath)
                        : tr("The database %1 is locked by another program. Nutrilog ends.").arg(shownPath));
                return false;
            }
            // An empty file holds nothing to lose and is made anew, as a missing one; one whose tables
            // lack what records are read by is kept aside, as an unreadable one.
            status = facts.kind == CDatabaseCheck::eEmpty ? CDataLayerBase::eConnectFileNotFound
                                                          : CDataLayerBase::eConnectFailed;
            if (facts.kind == CDatabaseCheck::eBadSchema)
                lacking = QString::fromStdString(facts.detail);
        }
        if (madeFromTemplate) {
            // Copying the template again would not help, and would never end.
            CMessageBox::ShowError(nullptr, tr("The new database made from nutrilog.ENU cannot be opened."));
            return false;
        }
        if (!PrvReplaceWithTemplate(status, lacking))
            return false;
        madeFromTemplate = true;
    }
    if (madeFromTemplate)
        m_dataLayer.AssignNewStoreID();
    return true;
}

// A failed connect first moves the old file aside, so the template copy does not overwrite it. Not
// found goes straight to the copy. The settings are saved after a successful copy.
bool CNutrilogApp::PrvReplaceWithTemplate(CDataLayerBase::ConnectStatus status, const QString& lacking)
{
    if (status == CDataLayerBase::eConnectReadOnly)
        CMessageBox::ShowError(nullptr, tr("Database is marked read-only."));
    if (status == CDataLayerBase::eConnectFailed && !PrvSetAsideBrokenFile(lacking))
        return false;
    // A read-only file is refused here too, so the user's file stays as it is.
    if (!CDatabaseFile::CopyTemplate(m_templatePath, PathOf(m_settings.GetDBPath()))) {
        CMessageBox::ShowError(nullptr, tr("Could not copy template file."));
        return false;
    }
    m_settings.Save();
    return true;
}

// A path that is not a regular file, whether absent or a folder, has nothing to keep and passes.
// Otherwise the file is moved aside and the user is told its new name. If the move fails, the
// program ends with the file untouched. The message names what the tables lack whenever the schema
// check gave a detail.
bool CNutrilogApp::PrvSetAsideBrokenFile(const QString& lacking)
{
    const fs::path path = PathOf(m_settings.GetDBPath());
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return true;
    const fs::path aside = CDatabaseFile::SetAside(path);
    const QString shownPath = QString::fromStdString(path.string());
    if (aside.empty()) {
        CMessageBox::ShowError(
            nullptr, lacking.isEmpty() ? tr("The database %1 cannot be opened, and it could not be "
                                            "moved aside to keep it. Nutrilog leaves it as it is and ends.")
                                             .arg(shownPath)
                                       : tr("The database %1 lacks the %2 of a Nutrilog database, and it "
                                            "could not be moved aside to keep it. Nutrilog leaves it as "
                                            "it is and ends.")
                                             .arg(shownPath, lacking));
        return false;
    }
    const QString keptAs = QString::fromStdString(aside.string());
    CMessageBox::ShowError(
        nullptr, lacking.isEmpty() ? tr("The database %1 cannot be opened. It has been kept as %2, and a "
                                        "new database is made in its place.")
                                         .arg(shownPath, keptAs)
                                   : tr("The database %1 lacks the %2 of a Nutrilog database. It has been "
                                        "kept as %3, and a new database is made in its place.")
                                         .arg(shownPath, lacking, keptAs));
    return true;
}

// A version below the updater's target is upgraded; one above it aborts the program with an error.
bool CNutrilogApp::CheckDatabaseVersion()
{
    const int version = m_dataLayer.GetDBVersion();
    if (version == CDatabaseUpdater::kTargetVersion)
        return true;
    if (version > CDatabaseUpdater::kTargetVersion) {
        CMessageBox::ShowError(m_mainFrame.get(),
                               tr("Incorrect database version! Application will be aborted!"), tr("Error"));
        return false;
    }
    return PrvUpgradeDatabase();
}

// The template supplies what the upgrade needs. It is disconnected before the result is checked,
// so it is closed whether the upgrade succeeds or fails. After success the version info is checked
// again.
bool CNutrilogApp::PrvUpgradeDatabase()
{
    CTemplateDataLayer templateDb;
    if (templateDb.Connect(WideOf(m_templatePath).c_str()) != CDataLayerBase::eConnectOk) {
        CMessageBox::ShowError(m_mainFrame.get(),
                               tr("Can't connect to nutrilog.ENU. Please check that it is located in "
                                  "the dirrectory with the application."),
                               tr("Error"));
        return false;
    }
    CDatabaseUpdater updater(m_mainFrame.get());
    const int upgraded = updater.Run(m_dataLayer, templateDb, AppVersionText());
    templateDb.Disconnect();
    if (!upgraded) {
        // The upgrade is one transaction: what failed left nothing behind.
        CMessageBox::ShowError(m_mainFrame.get(),
                               tr("The update of the database %1 failed. The file was left as it "
                                  "was. Application will be aborted!")
                                   .arg(QString::fromWCharArray(m_settings.GetDBPath())),
                               tr("Error"));
        return false;
    }
    m_dataLayer.CheckVersionInfo();
    return true;
}
