/*
 * Drives each dialog the code under test runs: the constructor makes message boxes answer
 * automatically and routes every dialog run to Play, which matches it against the next queued
 * step. Problems are only collected while dialogs run; the destructor reports unmet steps,
 * message-box problems and file names never asked for as one test failure.
 */
#include "ScriptedUser.h"

#include <QTest>

CScriptedUser::CScriptedUser()
{
    CMessageBox::SetAutoAnswer(true);
    CDialogRunner::SetScript([this](QDialog& dialog) { return Play(dialog); });
}

CScriptedUser::~CScriptedUser()
{
    // The script captures this, so it is cleared before anything else here.
    CDialogRunner::ClearScript();
    for (const Step& step : m_steps)
        m_problems << QStringLiteral("the expected %1 never came").arg(step.type);
    for (const QString& problem : CMessageBox::TakeProblems())
        m_problems << problem;
    for (const QString& unused : CFileDialog::TakeUnused())
        m_problems << QStringLiteral("the file %1 was never asked for").arg(unused);
    if (!m_problems.isEmpty())
        QTest::qFail(qPrintable(m_problems.join(QStringLiteral("; "))), __FILE__, __LINE__);
}

CScriptedUser& CScriptedUser::ChooseFile(const QString& path)
{
    CFileDialog::SetNextFileName(path);
    return *this;
}

CScriptedUser& CScriptedUser::Answer(CMessageBox::Answer answer)
{
    CMessageBox::SetNextAnswer(answer);
    return *this;
}

int CScriptedUser::ConfirmDialog(QDialog& dialog)
{
    if (auto* softKeys = qobject_cast<CSoftKeyDialog*>(&dialog)) {
        if (softKeys->Confirm())
            return QDialog::Accepted;
        softKeys->Cancel();
        return QDialog::Rejected;
    }
    dialog.accept();
    return QDialog::Accepted;
}

int CScriptedUser::Play(QDialog& dialog)
{
    ++m_runs;
    const QString type = QString::fromLatin1(dialog.metaObject()->className());
    if (m_steps.empty()) {
        m_problems << QStringLiteral("an unexpected %1 came").arg(type);
        dialog.reject();
        return QDialog::Rejected;
    }
    const Step step = std::move(m_steps.front());
    m_steps.pop_front();
    // act yields nothing when the dialog is not the step's type; the step is still used up, so
    // later steps keep their order.
    if (const std::optional<int> result = step.act(dialog))
        return *result;
    m_problems << QStringLiteral("a %1 came where a %2 was expected").arg(type, step.type);
    dialog.reject();
    return QDialog::Rejected;
}
