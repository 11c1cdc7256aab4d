#pragma once

#include "CsvReader.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <functional>

class CActivity;
class CDataLayer;

// One import of a comma-separated file into a profile, apart from any dialog. The whole import is one
// transaction with identities from the bulk generator; a refused record ends it, and the records before
// it are kept.
class CCsvImport
{
public:
    // In the order of the dialog's radio buttons.
    enum Layout
    {
        FoodIntake = 0,
        ExerciseLog = 1,
        Journal = 2,
    };
    enum Status
    {
        Imported,
        // The file holds a zero byte.
        NotText,
        // The header does not match the layout.
        BadHeader,
        // The data layer refused a record (or the database failed).
        Refused,
    };
    struct Result
    {
        Status status = Imported;
        // Records saved (or skipped as duplicates) before the import ended.
        int records = 0;
        // The line of the refused record.
        int line = 0;
    };
    // Called after each record with the fields read so far and their total, to show progress.
    using Progress = std::function<void(qsizetype done, qsizetype total)>;

    CCsvImport(CDataLayer& dataLayer, uint32_t profileId, bool ignoreDuplicates, bool recalcPoints,
               const QLocale& locale = QLocale());

    Result Run(Layout layout, const QByteArray& bytes, const Progress& progress = {});

    static int FieldsPerRecord(Layout layout);
    // Whether the fields open with the layout's header (trailing blanks ignored, case counted).
    static bool HasHeader(Layout layout, const std::vector<CCsvReader::Field>& fields);
    // "%f"-like: the number at the start of the text, else 0.
    static float Number(const QString& text);

private:
    // The record's line as our export writes it.
    QByteArray LineOf(const CActivity& activity) const;
    // Whether the profile holds an activity that our export writes as the same line: with "Ignore
    // duplicate data" such a record is skipped, so a file exported, edited and read back adds only
    // what changed.
    bool IsStored(const CActivity& activity);

    CDataLayer& m_dataLayer;
    uint32_t m_profileId;
    bool m_ignoreDuplicates;
    bool m_recalcPoints;
    QLocale m_locale;
};
