#include "DataLayerBase.h"

#include "Schema.h"
#include "TextConvert.h"

#include <Clock.h>
#include <Files.h>
#include <Trace.h>

#include <sqlite3.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

// ---- CDlString ----

CDataLayerBase::CDlString::CDlString(const char* text)
{
    if (!text)
        return;
    const size_t length = std::strlen(text);
    char* buffer = new char[length + 1];
    std::memcpy(buffer, text, length + 1);
    m_text.Assign(buffer, &CAutoPtr<const char>::DeleteArray);
}

CDataLayerBase::CDlString CDataLayerBase::CDlString::FromSqliteText(char* text)
{
    CDlString result;
    result.m_text.Assign(text, &CDataLayerBase::DeleteStatementString);
    return result;
}

CDataLayerBase::CDlString& CDataLayerBase::CDlString::Append(const char* text)
{
    // The buffer may be shared with copies, so appending makes a new one.
    *this = CDlString((std::string(c_str()) + (text ? text : "")).c_str());
    return *this;
}

CDataLayerBase::CDlString operator+(const char* prefix, const CDataLayerBase::CDlString& text)
{
    return CDataLayerBase::CDlString(prefix).Append(text.c_str());
}

// ---- connection ----

CDataLayerBase::CDataLayerBase() = default;

CDataLayerBase::~CDataLayerBase()
{
    Disconnect();
}

void CDataLayerBase::Reset()
{
    Disconnect();
    m_connected = 0;
    m_db = nullptr;
    m_path[0] = 0;
    ClearLastError();
}

CDataLayerBase::ConnectStatus CDataLayerBase::Connect(const wchar_t* path)
{
    Reset();
    if (!path || !*path)
        return eConnectFileNotFound;

    const platform::FileAttributes attributes = platform::GetFileAttributes(textconv::Utf8FromWide(path));
    if (!attributes.exists) {
        OutputDebugStringF("\nDatabase file not found\n");
        return eConnectFileNotFound;
    }
    if (attributes.readOnly) {
        OutputDebugStringF("\nDatabase is marked read-only\n");
        return eConnectReadOnly;
    }

    if (!OpenHandle(path))
        return eConnectFailed;

    SetDBPath(path);
    m_connected = 1;
    CheckVersionInfo();
    OutputDebugStringF("\nDatabase Connected\n%s", textconv::Utf8FromWide(m_path).c_str());
    return eConnectOk;
}

bool CDataLayerBase::OpenHandle(const wchar_t* path)
{
    const std::u16string utf16 = textconv::Utf16FromWide(path);
    if (sqlite3_open16(utf16.c_str(), &m_db) != SQLITE_OK || !m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
        if (sqlite3_open(textconv::Utf8FromWide(path).c_str(), &m_db) != SQLITE_OK || !m_db) {
            sqlite3_close(m_db);
            m_db = nullptr;
            return false;
        }
    }
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
    // SQLite reads the file only when it first needs to, so a file that is no database would
    // otherwise pass for one here and fail at the first statement.
    if (!HandleIsReadable()) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    return true;
}

bool CDataLayerBase::HandleIsReadable()
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &statement, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    // A database that the other process keeps locked past the wait is still a database: only a file
    // SQLite cannot read as one fails here, so a busy file is never taken for a broken one.
    return rc == SQLITE_ROW || rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

void CDataLayerBase::Disconnect()
{
    if (!m_connected)
        return;
    for (auto& cached : m_statementCache)
        sqlite3_finalize(cached.second);
    m_statementCache.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_connected = 0;
    OutputDebugStringF("\nDatabase Disconnected");
}

void CDataLayerBase::SetDBPath(const wchar_t* path)
{
    std::wcsncpy(m_path, path ? path : L"", kMaxPath);
    m_path[kMaxPath] = 0;
}

void CDataLayerBase::SetBusyTimeout(int milliseconds)
{
    m_busyTimeoutMs = milliseconds;
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

// ---- identities ----

uint32_t CDataLayerBase::GenerateRefID()
{
    platform::SleepMs(10);
    return ComposeRefID();
}

uint32_t CDataLayerBase::ComposeRefID()
{
    const uint64_t fileTime = platform::FileTimeNow();
    const uint32_t random1 = static_cast<uint32_t>(std::rand());
    const uint32_t random2 = static_cast<uint32_t>(std::rand());
    const uint32_t ticks = platform::TickCount();
    return static_cast<uint32_t>(fileTime) + static_cast<uint32_t>(fileTime >> 32) + random1 + random2 +
           ticks;
}

uint32_t CDataLayerBase::GenerateUnusedRefID()
{
    for (;;) {
        const uint32_t refID = GenerateRefID();
        // 0 means "no identity yet" everywhere, so it is never handed out.
        if (refID != 0 && !IsRefIDInUse(refID))
            return refID;
    }
}

bool CDataLayerBase::IsRefIDInUse(uint32_t refID)
{
    // Tables may be missing (the deletion log is made on first use, an old file lacks some), so ask
    // only those that exist.
    std::vector<std::string> present;
    {
        CAutoPtr<sqlite3_stmt> tables = SqlitePrepare("SELECT name FROM sqlite_master WHERE type='table'");
        while (SqliteStep(tables.GetPtr())) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.GetPtr(), 0));
            for (int i = 0; i < schema::kRecordTableCount; ++i)
                if (name && sqlite3_stricmp(name, schema::kRecordTables[i]) == 0)
                    present.emplace_back(schema::kRecordTables[i]);
        }
    }
    for (const std::string& table : present) {
        CAutoPtr<sqlite3_stmt> hit =
            SqlitePrepare(SqlitePrintF("SELECT 1 FROM %s WHERE RefID=%u LIMIT 1", table.c_str(), refID));
        if (SqliteStep(hit.GetPtr()))
            return true;
    }
    return false;
}

// ---- transactions ----

int CDataLayerBase::BeginTransaction()
{
    return m_connected &&
           NoteResult(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) == SQLITE_OK;
}

CDataLayerBase::CommitResult CDataLayerBase::Commit()
{
    if (!m_connected)
        return eCommitFailed;
    switch (NoteResult(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr))) {
    case SQLITE_OK:
        return eCommitOk;
    case SQLITE_BUSY:
        return eCommitBusy;
    default:
        return eCommitFailed;
    }
}

int CDataLayerBase::RollBack()
{
    return m_connected && NoteResult(sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr)) == SQLITE_OK;
}

double CDataLayerBase::GetSystemTimeAsOLEDate()
{
    return platform::OleDateNow();
}

// ---- statements ----

CDataLayerBase::CDlString CDataLayerBase::SqlitePrintF(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    char* text = sqlite3_vmprintf(format, args);
    va_end(args);
    if (!text)
        ThrowNoMem();
    return CDlString::FromSqliteText(text);
}

CAutoPtr<sqlite3_stmt> CDataLayerBase::SqlitePrepare(const char* sql)
{
    // The v2 call rather than the legacy one: a statement then reports the precise failure (a
    // constraint violation as 19, not a generic error) and survives a schema change made by the other
    // process between prepare and step.
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
    CAutoPtr<sqlite3_stmt> owned(statement, &FinalizeStatement);
    ThrowOnFailure(rc);
    return owned;
}

CDataLayerBase::CCachedStatement CDataLayerBase::CachedStatement(const char* sql)
{
    auto found = m_statementCache.find(sql);
    if (found == m_statementCache.end()) {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(statement);
            ThrowOnFailure(rc);
        }
        found = m_statementCache.emplace(sql, statement).first;
    }
    return CCachedStatement(*this, found->second);
}

CDataLayerBase::CCachedStatement::~CCachedStatement()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void CDataLayerBase::CCachedStatement::BindInt64(int index, int64_t value)
{
    m_owner.ThrowOnFailure(sqlite3_bind_int64(m_statement, index, value));
}

void CDataLayerBase::CCachedStatement::BindText(int index, const char* text)
{
    m_owner.ThrowOnFailure(sqlite3_bind_text(m_statement, index, text ? text : "", -1, SQLITE_TRANSIENT));
}

void CDataLayerBase::CCachedStatement::BindFormattedReal(int index, double value)
{
    // Formatting is a good part of a bulk write's cost, and the same values come again and again: a
    // record's date in its duplicate check and then in its insert, the same nutrients for the same
    // food. So the last few texts are kept, by the value's bits.
    struct SFormatted
    {
        uint64_t bits;
        int length; // 0: the slot is free
        char text[40];
    };
    static thread_local SFormatted recent[64] = {};
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    SFormatted& slot = recent[(bits * 0x9E3779B97F4A7C15ull) >> 58];
    if (slot.length == 0 || slot.bits != bits) {
        char text[400];
        sqlite3_snprintf(sizeof text, text, "%f", value);
        const size_t length = std::strlen(text);
        if (length >= sizeof slot.text) {
            BindText(index, text);
            return;
        }
        std::memcpy(slot.text, text, length + 1);
        slot.bits = bits;
        slot.length = static_cast<int>(length);
    }
    m_owner.ThrowOnFailure(sqlite3_bind_text(m_statement, index, slot.text, slot.length, SQLITE_TRANSIENT));
}

int CDataLayerBase::CCachedStatement::Step()
{
    // Unlike SqliteStep, a cached statement is meant to run again after its reset.
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return 1;
    m_owner.ThrowOnFailure(rc);
    return 0;
}

void CDataLayerBase::SqliteExec(const char* sql)
{
    ThrowOnFailure(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr));
}

int CDataLayerBase::SqliteStep(sqlite3_stmt* statement)
{
    // SQLite would silently run a finished statement again (an insert twice); a statement here is
    // stepped through once and then only reports that it is done.
    if (!sqlite3_stmt_busy(statement) && sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_RUN, 0) > 0)
        return 0;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return 1;
    ThrowOnFailure(rc);
    return 0;
}

const wchar_t* CDataLayerBase::SqlText(sqlite3_stmt* statement, int column)
{
    if (column < 0)
        return nullptr;
    // Read as stored (UTF-8) and widened once: asking SQLite for UTF-16 would convert every text into a
    // buffer of its own first, only for us to convert it again.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!utf8)
        return nullptr;
    const int bytes = sqlite3_column_bytes(statement, column);
    thread_local std::vector<std::wstring> buffers;
    if (static_cast<size_t>(column) >= buffers.size())
        buffers.resize(column + 1);
    textconv::WideFromUtf8(std::string_view(utf8, bytes), buffers[column]);
    return buffers[column].c_str();
}

void CDataLayerBase::ThrowIfError(int rc)
{
    switch (rc) {
    case SQLITE_OK:
    case SQLITE_DONE:
        return;
    case SQLITE_NOMEM:
        ThrowNoMem();
    default:
        throw CDataLayerException(rc);
    }
}

void CDataLayerBase::ThrowOnFailure(int rc)
{
    ThrowIfError(NoteResult(rc));
}

int CDataLayerBase::NoteResult(int rc)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return rc;
    m_lastErrorCode = rc;
    // The connection's message is more precise (it names the table, the constraint, the trigger's text),
    // but only while it still describes this result.
    const char* message = m_db && sqlite3_errcode(m_db) == rc ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    m_lastErrorMessage = message ? message : "";
    OutputDebugStringF("\nSQLite error %d: %s\n", rc, m_lastErrorMessage.c_str());
    return rc;
}

void CDataLayerBase::ClearLastError()
{
    m_lastErrorCode = SQLITE_OK;
    m_lastErrorMessage.clear();
}

void CDataLayerBase::ThrowNoMem()
{
    throw std::bad_alloc();
}

void CDataLayerBase::FinalizeStatement(sqlite3_stmt* statement)
{
    sqlite3_finalize(statement);
}

void CDataLayerBase::DeleteStatementString(const char* text)
{
    sqlite3_free(const_cast<char*>(text));
}

// ---- helpers ----

CAutoPtr<CStringHelper> CDataLayerBase::CreateStringHelper()
{
    if (m_stringHelperFactory)
        return m_stringHelperFactory->Create();
    return CAutoPtr<CStringHelper>(new CDefaultStringHelper());
}

void CDataLayerBase::SetStringHelperFactory(CAutoPtr<CStringHelperFactory> factory)
{
    m_stringHelperFactory = factory;
}

void CDataLayerBase::OutputDebugStringF(const char* format, ...)
{
    if (!platform::TraceEnabled())
        return;
    va_list args;
    va_start(args, format);
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    platform::Trace(buffer);
}
