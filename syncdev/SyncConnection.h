#pragma once

#include <NutrilogContract.h>

#include <memory>
#include <string>

class CDataLayer;
class CObjectFinder;

// The provider's one connection to the database file, opened on demand and closed at the points of a
// synchronisation where the program's latest writes must be seen. While it is open the provider holds
// the database-access mutex, waiting for it as long as another holder keeps it.
class CSyncConnection
{
public:
    static constexpr const char* kDatabaseMutexName = contract::kDatabaseMutexName;

    CSyncConnection();
    ~CSyncConnection();
    CSyncConnection(const CSyncConnection&) = delete;
    CSyncConnection& operator=(const CSyncConnection&) = delete;

    const std::wstring& GetDatabasePath() const { return m_path; }
    // A connection to another file goes, so that the next Open is on the file named now.
    void SetDatabasePath(const std::wstring& path);

    // True when a connected data layer is there afterwards. An existing connection is reused as it is,
    // also one whose connect failed, until Close.
    bool Open();
    void Close();
    // Close, then Open: the way to see what the program wrote meanwhile.
    bool Reopen();

    // Only after Open returned true.
    CDataLayer& GetLayer();
    CObjectFinder& GetFinder();

private:
    class CSession;

    std::wstring m_path;
    std::unique_ptr<CSession> m_session;
};
