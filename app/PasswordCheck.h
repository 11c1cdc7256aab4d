#pragma once

#include <cstdint>

class CDialogContext;
class CProfile;
class QWidget;

// Guards opening, editing and deleting a protected profile: up to three tries at its password.
class CPasswordCheck
{
public:
    static constexpr int kTries = 3;

    // True when the profile has no password or the user typed it (case-sensitive); false after
    // "Cancel" or the third wrong entry.
    static bool Check(CDialogContext& context, const CProfile& profile, QWidget* parent);
    // Loads the profile with the RefID into the record and checks its password; false when there is no
    // such profile or the check fails.
    static bool LoadAndCheck(CDialogContext& context, uint32_t refId, CProfile& profile, QWidget* parent);
};
