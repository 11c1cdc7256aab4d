/*
 * Builds the exception's text from SQLite's own description of its result code.
 */
#include "DataLayerException.h"

#include <sqlite3.h>

CDataLayerException::CDataLayerException(int errorCode)
    : m_errorCode(errorCode),
      m_message("database error " + std::to_string(errorCode) + ": " + sqlite3_errstr(errorCode))
{}
