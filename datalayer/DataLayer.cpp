#include "DataLayer.h"

CDataLayer::CDataLayer(IDataLayerEventHandler* eventHandler) : m_eventHandler(eventHandler)
{
}
