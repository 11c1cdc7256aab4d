#pragma once

#include "ReplService.h"

#include <cstdint>

class CSyncConnection;

// Tells the service which objects exist and which of them changed since the last synchronisation with a
// partner. A record changed when its Modified stamp is later than that time; the provider keeps no change
// flags of its own.
class CChangeTracker
{
public:
    CChangeTracker(CSyncConnection& connection, uint32_t partnerBit)
        : m_connection(connection), m_partnerBit(partnerBit)
    {}

    // The identifiers of every synchronised record, the unchanged ones first, each group in walk order;
    // or, with kFindDoneWithList, frees the list handed out before.
    HRESULT FindObjects(FINDOBJINFO* find);
    // Whether a notified change concerns one of our records, and whether it counts as a change.
    BOOL ObjectNotify(OBJNOTIFY* notify);

private:
    CSyncConnection& m_connection;
    uint32_t m_partnerBit;
};
