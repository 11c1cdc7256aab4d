#pragma once

#include <functional>

class QDialog;

// Every modal dialog is run through here. The program runs it with exec(); a test installs a script
// that plays the user's part (fills the dialog and confirms or cancels it) and returns the dialog's
// result, so that flows running one dialog after another can be tested without a modal loop.
class CDialogRunner
{
public:
    using Script = std::function<int(QDialog& dialog)>;

    // QDialog::Accepted or QDialog::Rejected.
    static int Run(QDialog& dialog);
    // The modal loop itself, for dialogs with scripts of their own (messages, file pickers): exec(),
    // then the keys go back to the window the dialog came from.
    static int Exec(QDialog& dialog);

    // ---- for tests ----
    static void SetScript(Script script);
    static void ClearScript();
    // How many dialogs have been run since the script was set.
    static int RunCount();
};
