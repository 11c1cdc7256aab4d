#include "MessageBox.h"

#include <QMessageBox>

namespace {

struct TestHook
{
    bool autoAnswer = false;
    std::deque<CMessageBox::Answer> nextAnswers;
    std::vector<CMessageBox::Shown> history;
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

} // namespace

const QString& CMessageBox::DefaultCaption()
{
    static const QString caption = QStringLiteral("Nutrilog");
    return caption;
}

CMessageBox::Answer CMessageBox::Show(QWidget* parent, Icon icon, const QString& text, Buttons buttons,
                                      const QString& caption)
{
    const QString title = caption.isEmpty() ? DefaultCaption() : caption;
    TestHook& hook = Hook();
    if (hook.autoAnswer || !hook.nextAnswers.empty()) {
        hook.history.push_back({icon, title, text});
        return Answered(buttons);
    }
    return Exec(parent, icon, text, buttons, title);
}

CMessageBox::Answer CMessageBox::Answered(Buttons buttons)
{
    TestHook& hook = Hook();
    if (hook.nextAnswers.empty())
        return buttons == YesNo ? AnswerNo : AnswerOk;
    const Answer answer = hook.nextAnswers.front();
    hook.nextAnswers.pop_front();
    return answer;
}

CMessageBox::Answer CMessageBox::Exec(QWidget* parent, Icon icon, const QString& text, Buttons buttons,
                                      const QString& caption)
{
    QMessageBox box(QtIcon(icon), caption, text,
                    buttons == YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    // A destructive question must not be confirmed by a stray Return.
    box.setDefaultButton(buttons == YesNo ? QMessageBox::No : QMessageBox::Ok);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return AnswerYes;
    case QMessageBox::No:
        return AnswerNo;
    default:
        return buttons == YesNo ? AnswerNo : AnswerOk;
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
    return Show(parent, icon, text, YesNo) == AnswerYes;
}

void CMessageBox::SetAutoAnswer(bool on)
{
    Hook().autoAnswer = on;
}

void CMessageBox::SetNextAnswer(Answer answer)
{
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
}
