/*
 * Holds the shared setup for the program's window tests: the test environment, the built template
 * path, registry clean-up, and a CTestApp object. The object builds a CNutrilogApp on a fresh
 * fixture database in its own scratch directory. When it is destroyed, every message-box answer
 * that went wrong during the test becomes a test failure.
 */
#include "TestApp.h"

#include "FixtureDatabase.h"
#include "TestHome.h"

#include <MessageBox.h>
#include <Registry.h>
#include <TextConvert.h>

#include <QStringList>
#include <QTest>

#include <stdexcept>

namespace fs = std::filesystem;

void CTestApp::InitEnvironment()
{
    CKitTestEnvironment::Init();
}

fs::path CTestApp::TemplatePath()
{
    return NUTRILOG_TEMPLATE_PATH;
}

void CTestApp::ClearSettings()
{
    platform::Registry::DeleteKey(platform::RegRoot::CurrentUser, CAppSettings::kKey);
}

// Settings are cleared before the app is built, so the app does not start from values an earlier
// test left. The database path is set only after the fixture file exists. A failed connect throws,
// rather than letting the test run with no connection.
CTestApp::CTestApp(bool connect) : m_database(testsupport::MakeScratchDir("app") / "nutrilog.dat")
{
    ClearSettings();
    fixture::MakeDatabase(m_database);
    m_app = std::make_unique<CNutrilogApp>(TemplatePath());
    m_app->GetSettings().SetDBPath(textconv::WideFromUtf8(m_database.string()).c_str());
    if (connect &&
        m_app->GetDataLayer().Connect(m_app->GetSettings().GetDBPath()) != CDataLayerBase::eConnectOk)
        throw std::runtime_error("cannot connect to the fixture database");
}

CTestApp::~CTestApp()
{
    // The app is destroyed before the settings are cleared, so any settings it writes on teardown
    // are removed as well.
    m_app.reset();
    ClearSettings();
    // A queued answer that no box took, or one a box refused, means the flow went another way.
    QStringList problems;
    for (const QString& problem : CMessageBox::TakeProblems())
        problems << problem;
    if (!problems.isEmpty())
        QTest::qFail(qPrintable(problems.join(QStringLiteral("; "))), __FILE__, __LINE__);
}

void CTestApp::Exec(const char* sql) const
{
    fixture::Exec(m_database, sql);
}

double CTestApp::QueryNumber(const char* sql) const
{
    return fixture::QueryNumber(m_database, sql);
}
