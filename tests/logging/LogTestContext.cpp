/*
 * Connects a data layer to a fresh copy of the fixture database, opens Anna's profile in the
 * settings, and bundles both with the fonts into a dialog context.
 */
#include "LogTestContext.h"

#include "FixtureDatabase.h"
#include "TestHome.h"

#include <stdexcept>

// m_context is declared last, so the members it is given are already built.
CLogTestContext::CLogTestContext()
    : m_database(testsupport::MakeScratchDir("logging") / "nutrilog.dat"), m_dataLayer(nullptr),
      m_context(m_dataLayer, m_settings, m_font, m_boldFont)
{
    fixture::MakeDatabase(m_database);
    if (m_dataLayer.Connect(m_database.wstring().c_str()) != CDataLayerBase::eConnectOk)
        throw std::runtime_error("the fixture database does not open");
    m_settings.SetLastProfileId(fixture::kProfileAnna);
    m_boldFont.setBold(true);
}

CLogTestContext::~CLogTestContext()
{
    m_dataLayer.Disconnect();
}

void CLogTestContext::Exec(const char* sql) const
{
    fixture::Exec(m_database, sql);
}

double CLogTestContext::QueryNumber(const char* sql) const
{
    return fixture::QueryNumber(m_database, sql);
}
