/*
 * An entry is blank when every measurement is zero and the blood-pressure text is empty.
 */
#include "JournalEntry.h"

int CJournalEntry::IsBlank() const
{
    return m_weight == 0 && m_sleep == 0 && m_pulse == 0 && m_insulin == 0 && m_glucose == 0 && *GetBp() == 0;
}
