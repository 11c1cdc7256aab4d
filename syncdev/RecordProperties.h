#pragma once

#include "PropertyPacket.h"

class CBaseObject;

// Which record field travels under which property identifier, and in which order the fields of each
// record kind are sent. The receiving side sets fields by identifier in whatever order they come.
class CRecordProperties
{
public:
    static constexpr uint32_t kKind = 0x80010003;
    static constexpr uint32_t kDescription = 0x8004001F;
    static constexpr uint32_t kRefID = 0x80000003;

    // The kind, the description, the RefID, then the fields of the record's kind; the first failed
    // append's result, else S_OK.
    static HRESULT AppendAll(CPropertyPacket& packet, const CBaseObject& record);
    // Sets the field that the identifier names, when the record's kind has it and the types agree.
    // The kind and the RefID are the caller's business and are not applied here, nor are fields that
    // are only sent.
    static void Apply(CBaseObject& record, const CProperty& property);
};
