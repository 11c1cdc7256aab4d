/*
 * Hands out records from one stage's list at a time, and LoadNextStage loads the next stage's list
 * when the current one runs dry. Setting m_stage to kWalkStageCount at the end, or when a load
 * fails, makes every later call fail.
 */
#include "ObjectEnumerator.h"

#include <Trace.h>

HRESULT CObjectEnumerator::EnumerateFirst(const CBaseObject*& record)
{
    if (m_stage != -1)
        return E_INVALIDARG;
    return EnumerateNext(record);
}

HRESULT CObjectEnumerator::EnumerateNext(const CBaseObject*& record)
{
    record = nullptr;
    // A loop, so that a stage whose list is empty is passed over instead of ending the walk.
    while (!m_list || m_nextIndex == m_list->GetCount())
        if (!LoadNextStage())
            return E_FAIL;
    record = m_list->Get(m_nextIndex++);
    return S_OK;
}

bool CObjectEnumerator::LoadNextStage()
{
    m_list.reset();
    m_nextIndex = 0;
    if (m_stage + 1 >= kWalkStageCount) {
        m_stage = kWalkStageCount; // the walk is over and stays over
        return false;
    }
    const CWalkStage& stage = kWalkStages[++m_stage];
    platform::Trace(stage.trace);
    m_list = stage.loadList(m_layer);
    if (!m_list) {
        m_failed = true;
        m_stage = kWalkStageCount;
        return false;
    }
    if (stage.endTrace)
        platform::Trace(stage.endTrace);
    return true;
}
