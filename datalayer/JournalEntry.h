#pragma once

#include "BaseObject.h"

// One day's health readings of one profile. Description is not used.
class CJournalEntry : public CBaseObject
{
public:
    CJournalEntry() = default;
    CJournalEntry(const CJournalEntry&) = default;
    CJournalEntry& operator=(const CJournalEntry&) = default;
    ~CJournalEntry() override = default;

    eNLItemType GetObjType() const override { return eItemJournalEntry; }

    // RefID of the profile.
    uint32_t GetProfileId() const { return m_profileId; }
    void SetProfileId(uint32_t refId) { m_profileId = refId; }
    double GetEntryDate() const { return m_entryDate; }
    void SetEntryDate(double date) { m_entryDate = date; }
    // In the unit the settings displayed when it was entered.
    float GetWeight() const { return m_weight; }
    void SetWeight(float weight) { m_weight = weight; }
    float GetSleep() const { return m_sleep; }
    void SetSleep(float hours) { m_sleep = hours; }
    float GetPulse() const { return m_pulse; }
    void SetPulse(float pulse) { m_pulse = pulse; }
    float GetInsulin() const { return m_insulin; }
    void SetInsulin(float insulin) { m_insulin = insulin; }
    float GetGlucose() const { return m_glucose; }
    void SetGlucose(float glucose) { m_glucose = glucose; }
    // Blood pressure as typed, such as "120/80".
    const wchar_t* GetBp() const { return TextOf(m_bp); }
    void SetBp(const wchar_t* text) { SetText(m_bp, text); }

    // Nonzero when no reading is filled in.
    int IsBlank() const;

private:
    uint32_t m_profileId = 0;
    double m_entryDate = 0;
    float m_weight = 0;
    float m_sleep = 0;
    float m_pulse = 0;
    float m_insulin = 0;
    float m_glucose = 0;
    CAutoPtr<wchar_t> m_bp;
};
