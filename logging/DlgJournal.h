#pragma once

#include "SoftKeyDialog.h"

#include <JournalEntry.h>

class CDecimalField;
class CDialogContext;
class QLabel;
class QLineEdit;

// The "Daily Journal" dialog of one day: weight (in the unit the settings choose, decimals allowed),
// sleep, insulin, pulse, glucose and blood pressure. "Done" refuses a field that holds no number.
class CDlgJournal : public CSoftKeyDialog
{
    Q_OBJECT

public:
    enum Reading
    {
        eWeight,
        eSleep,
        eInsulin,
        ePulse,
        eGlucose,
        eReadingCount
    };

    // The span of days an OLE date can name: 1 January 100 up to the end of 31 December 9999.
    static constexpr double kFirstOleDay = -657434.0;
    static constexpr double kAfterLastOleDay = 2958466.0;

    CDlgJournal(CDialogContext& context, const CJournalEntry& entry, QWidget* parent = nullptr);

    // Copies what was confirmed into the entry.
    void Save(CJournalEntry& entry) const;

    static QString Title(double entryDate);

    CDecimalField* GetField(Reading reading) const { return m_fields[reading]; }
    QLineEdit* GetBpField() const { return m_bp; }
    QLabel* GetUnitLabel() const { return m_unit; }

protected:
    bool OnDone() override;

private:
    CDecimalField* m_fields[eReadingCount];
    QLineEdit* m_bp;
    QLabel* m_unit;
    double m_values[eReadingCount] = {};
};
