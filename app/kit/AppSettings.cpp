/*
 * Reads and writes the program's settings as registry values under kKey for the current user. Load
 * leaves every default in place when the key is absent and skips each value it cannot read. The
 * path is taken only as a terminated UTF-16 string. Save, also run by the destructor, writes every
 * field each time.
 */
#include "AppSettings.h"

#include <Registry.h>
#include <TextConvert.h>
#include <Utf16.h>

using platform::Registry;
using platform::RegRoot;
using platform::RegType;

namespace {

constexpr RegRoot kRoot = RegRoot::CurrentUser;

} // namespace

CAppSettings::~CAppSettings()
{
    Save();
}

void CAppSettings::SetDBPath(const wchar_t* path)
{
    // A null path clears the setting; a path of 300 characters keeps its first 260.
    m_dbPath = path ? path : L"";
    if (m_dbPath.size() > kMaxPath)
        m_dbPath.resize(kMaxPath);
}

void CAppSettings::Load()
{
    if (!Registry::KeyExists(kRoot, kKey))
        return;
    LoadDword("UseMetricUnits", m_useMetricUnits);
    LoadDword("MealInstantEdit", m_mealInstantEdit);
    LoadDword("AutoCalcWWPoints", m_autoCalcWWPoints);
    LoadDword("GraphStyle", m_graphStyle);
    LoadDword("LastProfileId", m_lastProfileId);
    LoadDBPath();
}

template <class T> void CAppSettings::LoadDword(const char* name, T& field)
{
    // The value is cast into the field's type; a value the query does not return leaves the field
    // as it is.
    if (const auto value = Registry::QueryDword(kRoot, kKey, name))
        field = static_cast<T>(*value);
}

void CAppSettings::LoadDBPath()
{
    // Not Registry::QueryString, which takes a value without its terminator: a path cut short in the
    // file must not name another database.
    const auto value = Registry::QueryValue(kRoot, kKey, contract::kDatabasePathValue);
    if (!value || (value->type != RegType::String && value->type != RegType::ExpandString))
        return;
    const auto& bytes = value->data;
    // A 6-byte value ending in two zero bytes passes; the same text without them is dropped and
    // the previous path stays.
    const bool terminated = bytes.size() >= 2 && bytes[bytes.size() - 1] == 0 && bytes[bytes.size() - 2] == 0;
    if (bytes.size() % 2 != 0 || !terminated)
        return;
    if (const auto text = platform::TextOfUtf16Le(bytes))
        SetDBPath(textconv::WideFromUtf16(*text).c_str());
}

void CAppSettings::Save() const
{
    if (!Registry::CreateKey(kRoot, kKey))
        return;
    Registry::SetDword(kRoot, kKey, "UseMetricUnits", static_cast<uint32_t>(m_useMetricUnits));
    Registry::SetDword(kRoot, kKey, "MealInstantEdit", static_cast<uint32_t>(m_mealInstantEdit));
    Registry::SetDword(kRoot, kKey, "AutoCalcWWPoints", static_cast<uint32_t>(m_autoCalcWWPoints));
    Registry::SetDword(kRoot, kKey, "GraphStyle", static_cast<uint32_t>(m_graphStyle));
    Registry::SetDword(kRoot, kKey, "LastProfileId", m_lastProfileId);
    Registry::SetString(kRoot, kKey, contract::kDatabasePathValue, textconv::Utf16FromWide(m_dbPath));
}
