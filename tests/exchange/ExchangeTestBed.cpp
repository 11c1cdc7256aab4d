/*
 * Gives each exchange test a fresh fixture database in a scratch directory, a data layer connected
 * to it, and settings with profile 100 open, all bundled into one dialog context. The destructor
 * disconnects, then turns any message-box problems into a test failure, so a scripted answer no
 * box consumed fails the test that queued it. Exec and QueryNumber work on the file directly,
 * bypassing the data layer.
 */
#include "ExchangeTestBed.h"

#include "FixtureDatabase.h"
#include "KitTestEnvironment.h"
#include "TestHome.h"

#include <MessageBox.h>
#include <TextConvert.h>

#include <QStringList>
#include <QTest>

#include <stdexcept>

void CExchangeTestBed::InitEnvironment()
{
    CKitTestEnvironment::Init();
}

// Members are built in declaration order. The path comes first and the context last, so the data
// layer, settings and fonts already exist when the context is given them.
CExchangeTestBed::CExchangeTestBed()
    : m_database(testsupport::MakeScratchDir("exchange") / "nutrilog.dat"),
      m_context(m_dataLayer, m_settings, m_font, m_boldFont)
{
    m_boldFont.setBold(true);
    // The database file must exist before Connect opens it.
    fixture::MakeDatabase(m_database);
    // Connect takes a wide string, so the path is converted from UTF-8.
    if (m_dataLayer.Connect(textconv::WideFromUtf8(m_database.string()).c_str()) !=
        CDataLayerBase::eConnectOk)
        throw std::runtime_error("cannot connect to the fixture database");
    m_settings.SetLastProfileId(fixture::kProfileAnna);
}

CExchangeTestBed::~CExchangeTestBed()
{
    // Disconnects first, so the file is released even when the check below fails the test.
    m_dataLayer.Disconnect();
    // A queued answer that no box took, or one a box refused, means the flow went another way.
    QStringList problems;
    for (const QString& problem : CMessageBox::TakeProblems())
        problems << problem;
    if (!problems.isEmpty())
        QTest::qFail(qPrintable(problems.join(QStringLiteral("; "))), __FILE__, __LINE__);
}

void CExchangeTestBed::Exec(const char* sql) const
{
    fixture::Exec(m_database, sql);
}

// Returns the query's result as a number, which callers use for counts and single values.
double CExchangeTestBed::QueryNumber(const char* sql) const
{
    return fixture::QueryNumber(m_database, sql);
}
