#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

class CDataLayer;
class QIODevice;

// One export of a log of a profile into a device, apart from any dialog.
class CCsvExport
{
public:
    // In the order of the dialog's list.
    enum Report
    {
        FoodIntake = 0,
        ExerciseLog = 1,
        Journal = 2,
    };

    // Writes the header and every record of the report whose date d lies in from <= d < to; the rows
    // written, or -1 when the device refused a write.
    static int Run(CDataLayer& dataLayer, uint32_t profileId, Report report, double from, double to,
                   QIODevice& device, const QString& weightUnit, const QLocale& locale = QLocale());
};
