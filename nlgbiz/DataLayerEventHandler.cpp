/*
 * Recomputes each loaded profile's daily calorie target with the current settings; null is
 * ignored.
 */
#include "DataLayerEventHandler.h"

#include "Profile.h"

void CDataLayerEventHandler::OnLoadProfile(CProfile* profile)
{
    if (profile)
        profile->RecalcDailyTarget(m_settings);
}
