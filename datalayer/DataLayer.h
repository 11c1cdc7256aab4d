#pragma once

#include "DataLayerBase.h"

class IDataLayerEventHandler;

// The only way to the database for the program and the synchronisation library: loads, saves and
// deletions of every record kind, queries, bulk maintenance and the upgrade of older files.
class CDataLayer : public CDataLayerBase
{
public:
    // The handler (may be null, not owned) hears of every profile read, so the application can
    // complete it.
    explicit CDataLayer(IDataLayerEventHandler* eventHandler = nullptr);

    IDataLayerEventHandler* GetEventHandler() const { return m_eventHandler; }

private:
    IDataLayerEventHandler* m_eventHandler;
};
