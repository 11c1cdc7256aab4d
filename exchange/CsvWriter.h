#pragma once

#include <Activity.h>

#include <QLocale>
#include <QString>

class CJournalEntry;
class QIODevice;

// Writes the three logs as comma-separated text onto a device: UTF-8 without a byte-order mark, every
// field quoted, every line ending in CR LF. A quote inside a text is doubled, as spreadsheets expect, so
// that a description such as 6" sub stays one field. Each call reports whether the device took all the
// bytes.
class CCsvWriter
{
public:
    explicit CCsvWriter(QIODevice& device, const QLocale& locale = QLocale());

    // The header of the food intake (meals) or the exercise log (exercises).
    bool WriteActivityHeader(CActivity::ActivityType type);
    bool WriteActivity(const CActivity& activity);
    // weightUnit: "kgs" or "lbs", named in the weight column's header.
    bool WriteJournalHeader(const QString& weightUnit);
    bool WriteJournal(const CJournalEntry& entry);

    // The locale's short date with a four-digit year, so that a file read back decades later (or by a
    // spreadsheet) does not take 2026 for 1926.
    static QString DateFormat(const QLocale& locale);

private:
    bool WriteLine(const QString& line);
    // A line of fields each closed with a comma: the last comma becomes the line end.
    bool WriteBytes(QByteArray line);

    QIODevice& m_device;
    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
};
