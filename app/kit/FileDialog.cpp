#include "FileDialog.h"

#include <Files.h>

#include <QDir>
#include <QFileDialog>

namespace {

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

} // namespace

QString CFileDialog::StartFolder()
{
    const std::filesystem::path folder = platform::PersonalFolder();
    return folder.empty() ? QDir::homePath() : QString::fromStdString(folder.string());
}

QString CFileDialog::GetSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                                     const QString& filter, const QString& suffix)
{
    TestHook& hook = Hook();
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
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().first()
               : QString();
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
    return QFileDialog::getOpenFileName(parent, caption, StartFolder(), filter);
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
