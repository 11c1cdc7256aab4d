#include "SyncConnection.h"

#include "DataLayer.h"
#include "ObjectFinder.h"

#include "Schema.h"

#include <Clock.h>
#include <NamedMutex.h>

#include <cmath>

namespace {

// Only a current database is synchronised: an older one waits for the program's upgrade, and anything
// else is left exactly as it is.
HRESULT Refusal(const CDatabaseCheck::CFacts& facts, std::string& reason)
{
    switch (facts.kind) {
    case CDatabaseCheck::eNutrilog:
        if (facts.version == schema::kCurrentVersion)
            return S_OK;
        reason = "The database is of an older version. Start Nutrilog once to update it, then synchronise.";
        break;
    case CDatabaseCheck::eNewer:
        reason = "Incorrect database version!";
        break;
    case CDatabaseCheck::eBadSchema:
        reason = "The database lacks the " + facts.detail + " and cannot be synchronised.";
        break;
    case CDatabaseCheck::eBusy:
        reason = CSyncConnection::kBusyText;
        break;
    default:
        reason = "The file is not a Nutrilog database.";
        break;
    }
    return facts.kind == CDatabaseCheck::eBusy ? E_DATABASE_BUSY : E_DATABASE_NOT_CURRENT;
}

} // namespace

// The data layer with the mutex that guards it, and the finder with statements on its connection.
class CSyncConnection::CSession
{
public:
    CSession() : m_mutex(kDatabaseMutexName) {}
    ~CSession() { Disconnect(); }

    bool Connect(const std::wstring& path, HRESULT& failure, std::string& reason)
    {
        m_mutex.Lock();
        failure = E_FAIL;
        reason = "The database cannot be opened.";
        if (m_layer.Connect(path.c_str()) == CDataLayerBase::eConnectOk)
            failure = Refusal(m_layer.GetDatabaseFacts(), reason);
        if (failure == S_OK)
            reason.clear();
        else {
            // Nothing to guard without a connection, so the other process need not wait for our close.
            m_layer.Disconnect();
            m_mutex.Unlock();
            return false;
        }
        m_layer.CreateDeletedItemsTable();
        m_finder = std::make_unique<CObjectFinder>(m_layer);
        return true;
    }

    void Disconnect()
    {
        if (!m_layer.IsConnected())
            return;
        m_finder.reset(); // its statements first, so that the file really closes
        m_layer.Disconnect();
        m_mutex.Unlock();
    }

    CDataLayer m_layer;
    platform::NamedMutex m_mutex;
    std::unique_ptr<CObjectFinder> m_finder;
};

CSyncConnection::CSyncConnection() = default;

CSyncConnection::~CSyncConnection()
{
    Close();
}

void CSyncConnection::SetDatabasePath(const std::wstring& path)
{
    if (path != m_path)
        Close();
    m_path = path;
}

bool CSyncConnection::Open()
{
    if (m_session)
        return m_session->m_layer.IsConnected();
    try {
        m_session = std::make_unique<CSession>();
        return m_session->Connect(m_path, m_failure, m_failureText);
    } catch (...) {
        m_failure = E_FAIL;
        return false;
    }
}

void CSyncConnection::Close()
{
    m_session.reset();
}

bool CSyncConnection::Reopen()
{
    Close();
    return Open();
}

CDataLayer& CSyncConnection::GetLayer()
{
    return m_session->m_layer;
}

CObjectFinder& CSyncConnection::GetFinder()
{
    return *m_session->m_finder;
}

double CSyncConnection::StampOf(double now)
{
    return (std::round(now * 1e6) - 1) / 1e6;
}

CSyncConnection::CStampedWrites::CStampedWrites(const CSyncConnection& connection)
{
    if (const auto stamp = connection.GetWriteStamp()) {
        platform::PinNow(platform::OleDateToFileTime(*stamp));
        m_pinned = true;
    }
}

CSyncConnection::CStampedWrites::~CStampedWrites()
{
    if (m_pinned)
        platform::UnpinNow();
}
