#pragma once

#include "IDataLayerEventHandler.h"

class IAppSettings;

// Completes every profile the data layer reads: its daily calorie target is not stored, so it is
// computed from the diet goal with the current settings.
class CDataLayerEventHandler final : public IDataLayerEventHandler
{
public:
    explicit CDataLayerEventHandler(IAppSettings& settings) : m_settings(settings) {}

    void OnLoadProfile(CProfile* profile) override;

private:
    IAppSettings& m_settings;
};
