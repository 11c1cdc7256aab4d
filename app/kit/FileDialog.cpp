/*
 * Routes both file pickers through a process-wide test hook. Each call first records what was
 * asked, then answers with the oldest queued name if one is waiting; otherwise it runs a
 * QFileDialog, fitted and centred by Chosen, through the dialog runner's modal loop. Save pickers
 * start at the suggested name inside the start folder and add the default suffix, while open
 * pickers accept only existing files. Tests queue names, read the history, and take back any names
 * no picker used.
 */
#include "FileDialog.h"

#include "DialogRunner.h"
#include "Placement.h"

#include <Files.h>

#include <QDir>
#include <QFileDialog>

namespace {

// nextNames is consumed front first; history grows until Clear.
struct TestHook
{
    std::deque<QString> nextNames;
    std::vector<CFileDialog::Asked> history;
};

TestHook& Hook()
{
    static TestHook hook;
    return hook;
}

// The file the user chose, or an empty text when the dialog was cancelled.
QString Chosen(QFileDialog& dialog)
{
    // Qt's file dialog opens wider than a handheld-sized screen and wherever it likes.
    dialog.resize(CPlacement::FitOnScreen(dialog.sizeHint(), dialog));
    // Centring comes after resizing, so it uses the fitted size.
    CPlacement::CentreOn(dialog, dialog.parentWidget());
    // A cancel, or an accept with no file selected, gives an empty text.
    return CDialogRunner::Exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().first()
               : QString();
}

} // namespace

QString CFileDialog::StartFolder()
{
    const std::filesystem::path folder = platform::PersonalFolder();
    // An empty platform folder falls back to the home directory.
    return folder.empty() ? QDir::homePath() : QString::fromStdString(folder.string());
}

QString CFileDialog::GetSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                                     const QString& filter, const QString& suffix)
{
    TestHook& hook = Hook();
    // The question is recorded before the queue is checked, so answers given from the queue appear
    // in the history as well.
    hook.history.push_back({true, caption, suggestedName, filter});
    if (!hook.nextNames.empty()) {
        const QString name = hook.nextNames.front();
        hook.nextNames.pop_front();
        return name;
    }
    QFileDialog dialog(parent, caption, QDir(StartFolder()).filePath(suggestedName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // QFileDialog asks before replacing a file unless told not to.
    return Chosen(dialog);
}

QString CFileDialog::GetOpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    TestHook& hook = Hook();
    hook.history.push_back({false, caption, QString(), filter});
    if (!hook.nextNames.empty()) {
        const QString name = hook.nextNames.front();
        hook.nextNames.pop_front();
        return name;
    }
    QFileDialog dialog(parent, caption, StartFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Chosen(dialog);
}

void CFileDialog::SetNextFileName(const QString& path)
{
    Hook().nextNames.push_back(path);
}

const std::vector<CFileDialog::Asked>& CFileDialog::History()
{
    return Hook().history;
}

void CFileDialog::Clear()
{
    Hook().nextNames.clear();
    Hook().history.clear();
}

QStringList CFileDialog::TakeUnused()
{
    QStringList unused(Hook().nextNames.begin(), Hook().nextNames.end());
    Hook().nextNames.clear();
    return unused;
}
