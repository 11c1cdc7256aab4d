#include "BaseObject.h"

#include "StringHelper.h"

void CBaseObject::SetText(CAutoPtr<wchar_t>& field, const wchar_t* text)
{
    // The copy is made before the old buffer is let go, so setting a record's own text back is safe.
    // An empty text keeps no buffer: it reads as "" all the same, and a list of thousands of foods
    // (most without a second or third serving) is spared two allocations per empty field.
    field = text && *text ? CStringHelper::StrDupW(text) : CAutoPtr<wchar_t>();
}
