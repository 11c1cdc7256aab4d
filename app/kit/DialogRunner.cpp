#include "DialogRunner.h"

#include <QDialog>
#include <QWidget>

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
        return Exec(dialog);
    ++state.runs;
    // Copied, so that a script that replaces itself keeps running to its end.
    const Script script = state.script;
    return script(dialog);
}

int CDialogRunner::Exec(QDialog& dialog)
{
    const int result = dialog.exec();
    // A window manager gives the focus back to the window below; without one (a bare X server, a
    // kiosk) it would go nowhere, and the keyboard would be dead until a click.
    if (QWidget* parent = dialog.parentWidget(); parent && parent->window()->isVisible())
        parent->window()->activateWindow();
    return result;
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
