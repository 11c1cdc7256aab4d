#include "SyncConnection.h"

#include "DataLayer.h"
#include "ObjectFinder.h"

#include <NamedMutex.h>

// The data layer with the mutex that guards it, and the finder with statements on its connection.
class CSyncConnection::CSession
{
public:
    CSession() : m_mutex(kDatabaseMutexName) {}
    ~CSession() { Disconnect(); }

    bool Connect(const std::wstring& path)
    {
        m_mutex.Lock();
        if (m_layer.Connect(path.c_str()) != CDataLayerBase::eConnectOk) {
            // Nothing to guard without a connection, so the other process need not wait for our close.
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
        return m_session->Connect(m_path);
    } catch (...) {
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
