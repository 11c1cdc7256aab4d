/*
 * Builds the environment a screen test runs on and checks it afterwards. The constructor clears
 * the stored settings, creates a scratch fixture database, connects the data layer to it and
 * selects a fixture profile. The destructor disconnects, clears the settings again and fails the
 * current test with every problem the message-box wrapper has collected. Exec and QueryNumber
 * reach the same database file through the fixture helpers, bypassing the data layer, and Rows
 * reads the texts of a combo box.
 */
#include "DialogTestBed.h"

#include "FixtureDatabase.h"
#include "TestHome.h"

#include <MessageBox.h>
#include <Registry.h>
#include <TextConvert.h>

#include <QComboBox>
#include <QStringList>
#include <QTest>

#include <stdexcept>

namespace {

// The settings of an earlier test in the same process would otherwise carry over.
void ForgetSettings()
{
    platform::Registry::DeleteKey(platform::RegRoot::CurrentUser, CAppSettings::kKey);
}

} // namespace

// ForgetSettings runs through the comma operator inside m_database's initializer, so the key is
// deleted before any later member is built; m_context holds members that are declared before it
// and so already exist.
CDialogTestBed::CDialogTestBed()
    : m_database((ForgetSettings(), testsupport::MakeScratchDir("screens")) / "nutrilog.dat"),
      m_context(m_dataLayer, m_settings, m_font, m_boldFont)
{
    m_boldFont.setBold(true);
    fixture::MakeDatabase(m_database);
    // A failed connection throws from the constructor, so the destructor, with its Disconnect and
    // its problem check, never runs for a half-built bed.
    if (m_dataLayer.Connect(textconv::WideFromUtf8(m_database.string()).c_str()) !=
        CDataLayerBase::eConnectOk)
        throw std::runtime_error("cannot connect to the fixture database");
    m_settings.SetLastProfileId(fixture::kProfileAnna);
}

CDialogTestBed::~CDialogTestBed()
{
    m_dataLayer.Disconnect();
    // Clearing the key again means the next bed in the same process starts from a new-install
    // state.
    ForgetSettings();
    QStringList problems;
    // TakeProblems empties the wrapper's list, as MessageBoxTest checks, so each bed reports only
    // what was left during its own life.
    for (const QString& problem : CMessageBox::TakeProblems())
        problems << problem;
    if (!problems.isEmpty())
        QTest::qFail(qPrintable(problems.join(QStringLiteral("; "))), __FILE__, __LINE__);
}

void CDialogTestBed::Exec(const char* sql) const
{
    fixture::Exec(m_database, sql);
}

double CDialogTestBed::QueryNumber(const char* sql) const
{
    return fixture::QueryNumber(m_database, sql);
}

QStringList Rows(const QComboBox& list)
{
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows << list.itemText(i);
    return rows;
}
