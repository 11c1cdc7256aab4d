#pragma once

#include "AutoPtr.h"
#include "DataLayerException.h"
#include "Export.h"
#include "StringHelper.h"

#include <cstdint>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The one connection to the database file and the primitives that all SQL of the program is built on.
// A layer is used by one thread at a time; SQLite's file locking keeps the program and the
// synchronisation library apart.
class NLDATA_EXPORT CDataLayerBase
{
public:
    enum ConnectStatus
    {
        eConnectOk = 0,
        eConnectFileNotFound = 1,
        eConnectReadOnly = 2,
        eConnectFailed = 4,
    };

    enum CommitResult
    {
        eCommitOk = 0,
        eCommitBusy = 1,
        eCommitFailed = 2,
    };

    // A narrow, NUL-terminated SQL text; copies share the buffer.
    class CDlString
    {
    public:
        CDlString() = default;
        CDlString(const char* text);
        // Takes over a buffer from SQLite's formatter, freed with SQLite's free.
        static CDlString FromSqliteText(char* text);

        CDlString& Append(const char* text);
        CDlString& operator+=(const char* text) { return Append(text); }
        friend CDlString operator+(const char* prefix, const CDlString& text);

        bool IsEmpty() const { return !m_text.GetPtr() || !*m_text.GetPtr(); }
        const char* c_str() const { return m_text.GetPtr() ? m_text.GetPtr() : ""; }
        operator const char*() const { return c_str(); }

    private:
        CAutoPtr<const char> m_text;
    };

    // A statement of the connection's cache, for the same SQL run once per record of a bulk operation.
    // The guard resets the statement and clears its bindings when it goes, so the next user starts
    // clean and no read stays open.
    class CCachedStatement
    {
    public:
        CCachedStatement(CDataLayerBase& owner, sqlite3_stmt* statement)
            : m_owner(owner), m_statement(statement)
        {}
        ~CCachedStatement();
        CCachedStatement(const CCachedStatement&) = delete;
        CCachedStatement& operator=(const CCachedStatement&) = delete;

        sqlite3_stmt* Get() const { return m_statement; }
        void BindInt64(int index, int64_t value);
        void BindText(int index, const char* text);
        // The value as SQLite's "%f" writes it into SQL text (six decimals), bound as that text: with a
        // NUMERIC column SQLite converts it just as it converts the literal, so a statement bound this
        // way stores and matches exactly what the formatted statement did.
        void BindFormattedReal(int index, double value);
        // SqliteStep on the statement.
        int Step();

    private:
        CDataLayerBase& m_owner;
        sqlite3_stmt* m_statement;
    };

    static constexpr int kMaxPath = 260;
    // How long a statement waits for the other process's lock before it fails as busy.
    static constexpr int kDefaultBusyTimeoutMs = 5000;

    CDataLayerBase();
    ~CDataLayerBase();
    CDataLayerBase(const CDataLayerBase&) = delete;
    CDataLayerBase& operator=(const CDataLayerBase&) = delete;

    virtual void CheckVersionInfo() {}
    virtual void Reset();

    ConnectStatus Connect(const wchar_t* path);
    void Disconnect();
    int IsConnected() const { return m_connected; }

    wchar_t* GetDBPath() { return m_path; }
    void SetDBPath(const wchar_t* path);
    sqlite3* GetDB() const { return m_db; }
    uint32_t GetStoreID() const { return m_storeID; }
    int GetDBVersion() const { return m_dbVersion; }

    // Applies to the open connection and to every later one.
    void SetBusyTimeout(int milliseconds);

    // A new identity for a single save: ComposeRefID after a 10 ms wait, so that two calls in a row
    // differ. Bulk work uses CBulkRefIDGenerator instead.
    uint32_t GenerateRefID();
    // The identity formula without the wait: the file time, two random numbers and the tick count.
    static uint32_t ComposeRefID();
    // A generated RefID that no record table holds yet. Synchronisation finds a record by its RefID
    // alone, so an identity must be unique across all tables, which the per-table UNIQUE constraints
    // and the random part of GenerateRefID cannot promise on their own.
    uint32_t GenerateUnusedRefID();
    // Whether any record table (including the deletion log) holds this RefID; indexed look-ups.
    bool IsRefIDInUse(uint32_t refID);

    int BeginTransaction();
    CommitResult Commit();
    int RollBack();

    static double GetSystemTimeAsOLEDate();

    static CDlString SqlitePrintF(const char* format, ...);
    CAutoPtr<sqlite3_stmt> SqlitePrepare(const char* sql);
    // The statement for this SQL, prepared on first use and kept until the connection closes. One user
    // at a time: a statement must not be asked for again while its guard lives.
    CCachedStatement CachedStatement(const char* sql);
    void SqliteExec(const char* sql);
    int SqliteStep(sqlite3_stmt* statement);
    // The column as wide text, or null for NULL. The text stays valid until the next SqlText call
    // for the same column on the same thread.
    static const wchar_t* SqlText(sqlite3_stmt* statement, int column);

    static void ThrowIfError(int rc);
    // ThrowIfError for a result of this connection: a failure is first kept as the last error (with
    // SQLite's message for it) and written to the trace.
    void ThrowOnFailure(int rc);

    // Why the last failed statement of this connection failed, so that a screen can say more than that
    // something failed ("database is locked", "database or disk is full"). Record operations still
    // report only 0; they leave the reason here. GetLastErrorCode() is SQLite's result code (SQLITE_BUSY,
    // SQLITE_FULL, SQLITE_CONSTRAINT...), SQLITE_OK when nothing has failed; GetLastErrorMessage() is
    // SQLite's text for it in UTF-8, empty when nothing has failed. Both keep the last failure until the
    // next one, a new connection, or ClearLastError(): a success does not clear them, so read them right
    // after an operation reports 0 (or clear them before it).
    int GetLastErrorCode() const { return m_lastErrorCode; }
    std::string GetLastErrorMessage() const { return m_lastErrorMessage; }
    void ClearLastError();
    [[noreturn]] static void ThrowNoMem();
    static void FinalizeStatement(sqlite3_stmt* statement);
    static void DeleteStatementString(const char* text);

    CAutoPtr<CStringHelper> CreateStringHelper();
    void SetStringHelperFactory(CAutoPtr<CStringHelperFactory> factory);

    static void OutputDebugStringF(const char* format, ...) __attribute__((format(printf, 1, 2)));

protected:
    void SetStoreID(uint32_t storeID) { m_storeID = storeID; }
    void SetDBVersion(int version) { m_dbVersion = version; }

private:
    bool OpenHandle(const wchar_t* path);
    bool HandleIsReadable();
    // Keeps a failed result as the last error; returns rc.
    int NoteResult(int rc);

    int m_connected = 0;
    sqlite3* m_db = nullptr;
    wchar_t m_path[kMaxPath + 1] = {};
    CAutoPtr<CStringHelperFactory> m_stringHelperFactory;
    uint32_t m_storeID = 0;
    int m_dbVersion = 0;
    int m_busyTimeoutMs = kDefaultBusyTimeoutMs;
    int m_lastErrorCode = 0;
    std::string m_lastErrorMessage;
    // Looked up by the caller's SQL text as it stands, without a copy.
    std::map<std::string, sqlite3_stmt*, std::less<>> m_statementCache;
};
