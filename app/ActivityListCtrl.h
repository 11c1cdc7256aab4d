#pragma once

#include <Activity.h>
#include <ObjectListT.h>

#include "HintList.h"

class CDataLayer;

// The daily summary's list of one day's meals, exercises and other activities. It owns the records it
// shows until the next reload; each row knows its record by position.
class CActivityListCtrl : public CHintList
{
    Q_OBJECT

public:
    static constexpr const char* kEmptyText = "No activity found for this day.";

    explicit CActivityListCtrl(const QFont& font, QWidget* parent = nullptr);

    // Loads the profile's activities of the day and selects the one with the RefID, or the first row
    // for 0. False (with the list empty) when the load failed.
    bool Reload(CDataLayer& dataLayer, uint32_t profileId, double day, uint32_t selectRefId);
    void Clear();

    const CObjectListT<CActivity>& GetActivities() const { return m_activities; }
    CActivity* GetActivity(int row);
    CActivity* GetSelectedActivity();

private:
    void AddRow(const CActivity& activity, int index);
    void Select(uint32_t refId);

    CObjectListT<CActivity> m_activities;
};
