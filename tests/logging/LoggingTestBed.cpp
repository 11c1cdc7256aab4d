/*
 * Sets up the log editors' test bed: the stored settings are cleared, the fixture database is
 * written to a scratch file and connected, and Anna's profile is opened. PickBySearch scripts the
 * two dialogs that find a food by name.
 */
#include "LoggingTestBed.h"

#include "FixtureDatabase.h"
#include "ScriptedUser.h"
#include "TestHome.h"

#include <DlgFindFood.h>
#include <DlgPickFood.h>
#include <FoodListModel.h>

#include <MessageBox.h>
#include <Registry.h>
#include <TextConvert.h>

#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include <stdexcept>

CLoggingTestBed::CLoggingTestBed()
    : m_database(testsupport::MakeScratchDir("logging") / "nutrilog.dat"),
      m_context(m_dataLayer, m_settings, m_font, m_boldFont)
{
    // Deleting the settings key here and in the destructor keeps one test's stored settings from
    // reaching the next.
    platform::Registry::DeleteKey(platform::RegRoot::CurrentUser, CAppSettings::kKey);
    fixture::MakeDatabase(m_database);
    m_settings.SetLastProfileId(fixture::kProfileAnna);
    m_boldFont.setBold(true);
    // The path goes through UTF-8 to the wide string Connect takes; a failed connection throws, so
    // no test runs unconnected.
    if (m_dataLayer.Connect(textconv::WideFromUtf8(m_database.string()).c_str()) !=
        CDataLayerBase::eConnectOk)
        throw std::runtime_error("cannot connect to the fixture database");
}

CLoggingTestBed::~CLoggingTestBed()
{
    platform::Registry::DeleteKey(platform::RegRoot::CurrentUser, CAppSettings::kKey);
}

void CLoggingTestBed::Exec(const char* sql) const
{
    fixture::Exec(m_database, sql);
}

double CLoggingTestBed::QueryNumber(const char* sql) const
{
    return fixture::QueryNumber(m_database, sql);
}

void PickBySearch(CScriptedUser& user, const QString& text, const QString& food)
{
    user.Confirm<CDlgFindFood>([text](CDlgFindFood& dialog) {
            dialog.GetSearchOption()->setChecked(true);
            dialog.GetSearchField()->setText(text);
        })
        .Confirm<CDlgPickFood>([food](CDlgPickFood& dialog) {
            // Looks for one row whose display text equals the name exactly; if none matches, the
            // selection stays as it was and the dialog is still confirmed.
            const QModelIndexList found = dialog.GetFoods().match(dialog.GetFoods().index(0), Qt::DisplayRole,
                                                                  food, 1, Qt::MatchExactly);
            if (!found.isEmpty())
                dialog.GetFoodList()->setCurrentIndex(found.front());
        });
}
