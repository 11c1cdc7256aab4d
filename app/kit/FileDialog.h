#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

class QWidget;

// Every file picker of the program goes through here (export asks where to save, import what to open),
// so that both start in the user's documents folder and ask before overwriting, and tests can name the
// next file in advance and read back what was asked.
class CFileDialog
{
public:
    struct Asked
    {
        bool save;
        QString caption;
        QString suggested;
        QString filter;
    };

    // The file to write; empty when the user cancelled. A name without the suffix gets it, and an
    // existing file is replaced only after the user agreed.
    static QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                                   const QString& filter, const QString& suffix);
    // The file to read; empty when the user cancelled.
    static QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& filter);
    // The folder pickers start in: the user's documents folder.
    static QString StartFolder();

    // ---- for tests ----
    // The next picker answers this name (empty: cancelled) without opening.
    static void SetNextFileName(const QString& path);
    static const std::vector<Asked>& History();
    // Clears the history and the queued names.
    static void Clear();
    // Queued names no picker took; tests fail on them.
    static QStringList TakeUnused();
};
