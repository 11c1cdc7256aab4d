#pragma once

// The settings that the record library's calculations depend on; the application's settings implement
// it. Not owned through this interface, hence the protected destructor.
class IAppSettings
{
public:
    // Nonzero: weights are entered and shown in kilograms (else pounds), heights in centimetres.
    virtual int GetUseMetricUnits() const = 0;
    // Nonzero: the diet points of a newly logged meal are recalculated when it is saved.
    virtual int GetAutoCalcWWPoints() const = 0;

protected:
    ~IAppSettings() = default;
};
