#pragma once

#include <NutrilogContract.h>
#include "ReplService.h"

#include <memory>
#include <optional>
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
    static constexpr const char* kErrorCaption = "Error";
    static constexpr const char* kBusyText =
        "The database is locked by another program. Synchronise again when it is free.";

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
    // Why the last Open failed: E_DATABASE_BUSY, E_DATABASE_NOT_CURRENT (a file that is not a current
    // Nutrilog database, left untouched), or E_FAIL.
    HRESULT GetFailure() const { return m_failure; }
    const std::string& GetFailureText() const { return m_failureText; }

    // The time the provider's own writes carry from a synchronisation's walk to its end, and which is
    // then kept as the partner's last synchronisation: one step of the stored dates' grid (six decimals
    // of a day) before the walk's start as stored. Whatever anyone else writes from the walk's start on
    // is stamped later, so it counts as changed at the next synchronisation, while what the provider
    // wrote does not.
    static double StampOf(double now);
    void SetWriteStamp(std::optional<double> stamp) { m_writeStamp = stamp; }
    std::optional<double> GetWriteStamp() const { return m_writeStamp; }

    // While alive, the data layer stamps what it writes with the write stamp (when there is one).
    class CStampedWrites
    {
    public:
        explicit CStampedWrites(const CSyncConnection& connection);
        ~CStampedWrites();
        CStampedWrites(const CStampedWrites&) = delete;
        CStampedWrites& operator=(const CStampedWrites&) = delete;

    private:
        bool m_pinned = false;
    };

    // Only after Open returned true.
    CDataLayer& GetLayer();
    CObjectFinder& GetFinder();

private:
    class CSession;

    std::wstring m_path;
    std::unique_ptr<CSession> m_session;
    HRESULT m_failure = S_OK;
    std::optional<double> m_writeStamp;
    std::string m_failureText;
};
