#pragma once

#include "ReplService.h"
#include "WalkStage.h"

#include <memory>

class CDataLayer;

// The walk over every synchronised record, one table at a time in the fixed order of kWalkStages.
// It holds one table's records at a time: a record handed out stays valid until the walk moves to the
// next table or the enumerator goes, so callers copy what they need before asking for the next one.
// An enumerator walks once; make a new one for each walk.
class CObjectEnumerator
{
public:
    explicit CObjectEnumerator(CDataLayer& layer) : m_layer(layer) {}

    // The first record; E_INVALIDARG once the walk has started.
    HRESULT EnumerateFirst(const CBaseObject*& record);
    // S_OK with the next record; E_FAIL when the walk is over or a table could not be read, in which
    // case the later tables are not visited.
    HRESULT EnumerateNext(const CBaseObject*& record);
    // Whether the walk ended because a table could not be read.
    bool Failed() const { return m_failed; }

private:
    bool LoadNextStage();

    int m_stage = -1; // index into kWalkStages of the list held
    CDataLayer& m_layer;
    std::unique_ptr<CWalkList> m_list;
    int m_nextIndex = 0;
    bool m_failed = false;
};
