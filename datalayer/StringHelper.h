#pragma once

#include "AutoPtr.h"

#include <vector>

// Converts between the wide text of the records and the narrow text of SQL.
class CStringHelper
{
public:
    virtual ~CStringHelper() = default;
    virtual const char* Encode(const wchar_t* text) = 0;
    virtual const wchar_t* Decode(const char* text) = 0;

    // Text read from the database arrives already wide.
    const wchar_t* Decode(const wchar_t* text) { return text; }

    // A private copy of a text (array-allocated); null stays null.
    static CAutoPtr<wchar_t> StrDupW(const wchar_t* text);
};

// UTF-8 both ways. Every buffer handed out lives exactly as long as the helper, so a statement builder
// makes one helper for its own lifetime and uses the returned pointers freely until then.
class CDefaultStringHelper : public CStringHelper
{
public:
    CDefaultStringHelper() = default;
    // A copy is a new, empty helper: the buffers belong to the helper that made them.
    CDefaultStringHelper(const CDefaultStringHelper&) : CStringHelper() {}
    CDefaultStringHelper& operator=(const CDefaultStringHelper&) { return *this; }

    const char* Encode(const wchar_t* text) override;
    const wchar_t* Decode(const char* text) override;
    using CStringHelper::Decode;
    const char* SystemEncodingToUtf8(const wchar_t* text);

private:
    std::vector<CAutoPtr<char>> m_narrow;
    std::vector<CAutoPtr<wchar_t>> m_wide;
};

class CStringHelperFactory
{
public:
    virtual ~CStringHelperFactory() = default;
    virtual CAutoPtr<CStringHelper> Create() = 0;
};

class CDefaultStringHelperFactory : public CStringHelperFactory
{
public:
    CAutoPtr<CStringHelper> Create() override;
};
