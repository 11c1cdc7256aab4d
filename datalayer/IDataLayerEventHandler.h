#pragma once

class CProfile;

// Called by the data layer after every profile it has read, so that the application can complete it.
class IDataLayerEventHandler
{
public:
    virtual void OnLoadProfile(CProfile* profile) = 0;

protected:
    ~IDataLayerEventHandler() = default;
};
