#pragma once

#include <exception>
#include <string>

// Every SQLite failure other than running out of memory travels as this exception, carrying SQLite's
// result code, until a public operation of the data layer catches it and reports failure.
class CDataLayerException : public std::exception
{
public:
    explicit CDataLayerException(int errorCode);

    int GetErrorCode() const { return m_errorCode; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    int m_errorCode;
    std::string m_message;
};
