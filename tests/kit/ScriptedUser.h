#pragma once

#include <DialogRunner.h>
#include <FileDialog.h>
#include <MessageBox.h>
#include <SoftKeyDialog.h>

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>

// Plays the user of a flow that runs one dialog after another: each expected dialog, in order, is
// checked for its type, filled by the test's function, and confirmed ("Done") or cancelled; message
// boxes get the answers queued with Answer, file pickers the names queued with ChooseFile. When the
// helper goes, the running test fails if a dialog
// came that was not expected, an expected one never came, or a queued answer was refused or not
// used, or a queued file name was never asked for.
class CScriptedUser
{
public:
    CScriptedUser();
    ~CScriptedUser();
    CScriptedUser(const CScriptedUser&) = delete;
    CScriptedUser& operator=(const CScriptedUser&) = delete;

    // The next dialog is a D: fill it, then press "Done". A dialog that refuses "Done" stays open, and
    // the user then cancels it.
    template <class D> CScriptedUser& Confirm(std::function<void(D&)> fill = {})
    {
        return Expect<D>([fill](D& dialog) {
            if (fill)
                fill(dialog);
            return ConfirmDialog(dialog);
        });
    }
    // The next dialog is a D: look at it, then press "Cancel".
    template <class D> CScriptedUser& Cancel(std::function<void(D&)> look = {})
    {
        return Expect<D>([look](D& dialog) {
            if (look)
                look(dialog);
            dialog.reject();
            return int(QDialog::Rejected);
        });
    }
    // The next dialog is a D, and act plays it to the end, returning the dialog's result.
    template <class D> CScriptedUser& Expect(std::function<int(D&)> act)
    {
        m_steps.push_back({QString::fromLatin1(D::staticMetaObject.className()), [act](QDialog& dialog) {
                               D* typed = qobject_cast<D*>(&dialog);
                               return typed ? std::optional<int>(act(*typed)) : std::nullopt;
                           }});
        return *this;
    }
    // The answer of the next message box.
    CScriptedUser& Answer(CMessageBox::Answer answer);
    // The file the next file picker returns (empty: the user cancelled it).
    CScriptedUser& ChooseFile(const QString& path);

    // Dialogs run so far.
    int DialogCount() const { return m_runs; }
    // Expected dialogs still to come.
    int Pending() const { return static_cast<int>(m_steps.size()); }

    // "Done" as the soft key does it; QDialog::Accepted when the dialog closed.
    static int ConfirmDialog(QDialog& dialog);

private:
    struct Step
    {
        QString type;
        std::function<std::optional<int>(QDialog&)> act;
    };

    int Play(QDialog& dialog);

    std::deque<Step> m_steps;
    QStringList m_problems;
    int m_runs = 0;
};
