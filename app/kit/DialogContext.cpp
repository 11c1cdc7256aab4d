#include "DialogContext.h"

#include "AppSettings.h"

uint32_t CDialogContext::GetOpenProfileId() const
{
    // The open profile is the one remembered for the next start; leaving it for the profile manager
    // sets that to 0.
    return m_settings.GetLastProfileId();
}
