#include "DialogRunner.h"

#include <QDialog>

namespace {

struct Scripted
{
    CDialogRunner::Script script;
    int runs = 0;
};

Scripted& State()
{
    static Scripted state;
    return state;
}

} // namespace

int CDialogRunner::Run(QDialog& dialog)
{
    Scripted& state = State();
    if (!state.script)
        return dialog.exec();
    ++state.runs;
    // Copied, so that a script that replaces itself keeps running to its end.
    const Script script = state.script;
    return script(dialog);
}

void CDialogRunner::SetScript(Script script)
{
    State().script = std::move(script);
    State().runs = 0;
}

void CDialogRunner::ClearScript()
{
    State().script = nullptr;
    State().runs = 0;
}

int CDialogRunner::RunCount()
{
    return State().runs;
}
