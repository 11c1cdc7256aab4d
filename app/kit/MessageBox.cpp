/*
 * Routes every message box through Show, which fills in the caption and a default button the box
 * actually offers, then either answers from the test hook or runs a real QMessageBox. The hook is
 * one static shared by all calls. It holds an auto-answer switch, a queue of answers, the history
 * of boxes it answered and the refusals; TakeProblems and ClearHistory drain it. Exec maps the
 * program's enums onto Qt's, picks the Escape button and centres the box when its parent's window
 * is not shown.
 */
#include "MessageBox.h"

#include "DialogRunner.h"
#include "Placement.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Test-mode state, created on first use by Hook and kept for the rest of the run.
struct TestHook
{
    bool autoAnswer = false;
    std::deque<CMessageBox::Answer> nextAnswers;
    std::vector<CMessageBox::Shown> history;
    // Messages about queued answers a box did not offer, kept until TakeProblems or ClearHistory.
    std::vector<QString> refusals;
};

TestHook& Hook()
{
    static TestHook hook;
    return hook;
}

QMessageBox::Icon QtIcon(CMessageBox::Icon icon)
{
    switch (icon) {
    case CMessageBox::Error:
        return QMessageBox::Critical;
    case CMessageBox::Warning:
        return QMessageBox::Warning;
    case CMessageBox::Information:
        return QMessageBox::Information;
    case CMessageBox::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons QtButtons(CMessageBox::Buttons buttons)
{
    switch (buttons) {
    case CMessageBox::Ok:
        return QMessageBox::Ok;
    case CMessageBox::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case CMessageBox::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case CMessageBox::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton QtButton(CMessageBox::Answer answer)
{
    switch (answer) {
    case CMessageBox::AnswerOk:
        return QMessageBox::Ok;
    case CMessageBox::AnswerCancel:
        return QMessageBox::Cancel;
    case CMessageBox::AnswerYes:
        return QMessageBox::Yes;
    case CMessageBox::AnswerNo:
        return QMessageBox::No;
    case CMessageBox::NoAnswer:
        break;
    }
    return QMessageBox::NoButton;
}

const char* NameOf(CMessageBox::Answer answer)
{
    switch (answer) {
    case CMessageBox::AnswerOk:
        return "OK";
    case CMessageBox::AnswerCancel:
        return "Cancel";
    case CMessageBox::AnswerYes:
        return "Yes";
    case CMessageBox::AnswerNo:
        return "No";
    case CMessageBox::NoAnswer:
        break;
    }
    return "no answer";
}

} // namespace

const QString& CMessageBox::DefaultCaption()
{
    static const QString caption = QStringLiteral("Nutrilog");
    return caption;
}

bool CMessageBox::Offers(Buttons buttons, Answer answer)
{
    // Tests the answer's Qt button against the box's button set: YesNo offers AnswerNo but not
    // AnswerCancel.
    return answer != NoAnswer && QtButtons(buttons).testFlag(QtButton(answer));
}

CMessageBox::Answer CMessageBox::DefaultAnswerOf(Buttons buttons)
{
    switch (buttons) {
    case Ok:
    case OkCancel:
        return AnswerOk;
    case YesNo:
        return AnswerNo;
    case YesNoCancel:
        return AnswerCancel;
    }
    return AnswerOk;
}

CMessageBox::Answer CMessageBox::Show(QWidget* parent, Icon icon, const QString& text, Buttons buttons,
                                      const QString& caption, Answer defaultAnswer)
{
    // An empty caption takes the program's name. A default the buttons do not offer, NoAnswer
    // included, is replaced by DefaultAnswerOf, so AnswerYes asked of an Ok box becomes AnswerOk.
    const Shown shown{icon, caption.isEmpty() ? DefaultCaption() : caption, text, buttons,
                      Offers(buttons, defaultAnswer) ? defaultAnswer : DefaultAnswerOf(buttons)};
    TestHook& hook = Hook();
    // A queued answer alone answers the box even with auto-answer off. Only boxes answered this
    // way enter the history.
    if (hook.autoAnswer || !hook.nextAnswers.empty()) {
        hook.history.push_back(shown);
        return Answered(shown);
    }
    return Exec(parent, shown);
}

CMessageBox::Answer CMessageBox::Answered(const Shown& shown)
{
    TestHook& hook = Hook();
    // With the queue empty (auto-answer on), the box takes its default button.
    if (hook.nextAnswers.empty())
        return shown.defaultAnswer;
    const Answer answer = hook.nextAnswers.front();
    hook.nextAnswers.pop_front();
    // A refused answer is still consumed, so the next box gets the answer queued after it.
    if (Offers(shown.buttons, answer))
        return answer;
    hook.refusals.push_back(QStringLiteral("the box \"%1\" does not offer the queued answer %2")
                                .arg(shown.text, QString::fromLatin1(NameOf(answer))));
    return shown.defaultAnswer;
}

CMessageBox::Answer CMessageBox::Exec(QWidget* parent, const Shown& shown)
{
    QMessageBox box(QtIcon(shown.icon), shown.caption, shown.text, QtButtons(shown.buttons), parent);
    box.setDefaultButton(QtButton(shown.defaultAnswer));
    // Escape answers Cancel where there is one, else the default (No, or OK).
    box.setEscapeButton(box.button(Offers(shown.buttons, AnswerCancel) ? QMessageBox::Cancel
                                                                       : QtButton(shown.defaultAnswer)));
    // Over the nearest window that shows: a dialog that reports before it opens (or after it closed)
    // would otherwise put the box at the corner of the screen. Before the main window exists: where
    // it will be.
    QWidget* anchor = parent;
    // Walks up through the parents' windows until one is visible. The anchor ends null when none
    // is, and CentreOn then uses the main window's future place.
    while (anchor && !anchor->window()->isVisible())
        anchor = anchor->window()->parentWidget();
    // A visible parent window is left to Qt's own placement. Otherwise adjustSize gives the box
    // its size before it is centred.
    if (anchor != parent || !parent) {
        box.adjustSize();
        CPlacement::CentreOn(box, anchor);
    }
    switch (CDialogRunner::Exec(box)) {
    case QMessageBox::Ok:
        return AnswerOk;
    case QMessageBox::Cancel:
        return AnswerCancel;
    case QMessageBox::Yes:
        return AnswerYes;
    case QMessageBox::No:
        return AnswerNo;
    // Any other result counts as the default answer.
    default:
        return shown.defaultAnswer;
    }
}

void CMessageBox::ShowError(QWidget* parent, const QString& text, const QString& caption)
{
    Show(parent, Error, text, Ok, caption);
}

void CMessageBox::ShowWarning(QWidget* parent, const QString& text)
{
    Show(parent, Warning, text);
}

void CMessageBox::ShowInformation(QWidget* parent, const QString& text)
{
    Show(parent, Information, text);
}

bool CMessageBox::AskYesNo(QWidget* parent, const QString& text, Icon icon)
{
    // Only Yes returns true; Escape on a Yes/No box gives its default, No.
    return Show(parent, icon, text, YesNo) == AnswerYes;
}

void CMessageBox::SetAutoAnswer(bool on)
{
    Hook().autoAnswer = on;
}

void CMessageBox::SetNextAnswer(Answer answer)
{
    // Answers are used in the order they are queued, one per box shown.
    Hook().nextAnswers.push_back(answer);
}

const std::vector<CMessageBox::Shown>& CMessageBox::History()
{
    return Hook().history;
}

QString CMessageBox::LastText()
{
    const auto& history = Hook().history;
    return history.empty() ? QString() : history.back().text;
}

void CMessageBox::ClearHistory()
{
    Hook().history.clear();
    Hook().nextAnswers.clear();
    Hook().refusals.clear();
}

std::vector<QString> CMessageBox::TakeProblems()
{
    TestHook& hook = Hook();
    // The refusals are moved out and the member is cleared, since a moved-from vector is left in
    // an unspecified state.
    std::vector<QString> problems = std::move(hook.refusals);
    hook.refusals.clear();
    // Each answer still queued becomes a problem, then the queue is emptied.
    for (Answer unused : hook.nextAnswers)
        problems.push_back(
            QStringLiteral("the queued answer %1 was never used").arg(QString::fromLatin1(NameOf(unused))));
    hook.nextAnswers.clear();
    return problems;
}
