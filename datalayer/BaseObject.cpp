#include "BaseObject.h"

#include "StringHelper.h"

void CBaseObject::SetText(CAutoPtr<wchar_t>& field, const wchar_t* text)
{
    // The copy is made before the old buffer is let go, so setting a record's own text back is safe.
    field = CStringHelper::StrDupW(text);
}
