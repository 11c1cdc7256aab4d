#pragma once

#include <QString>

#include <deque>
#include <vector>

class QWidget;

// Every message box of the program goes through here, so that the icons follow one rule (error for
// failures, warning for input errors, information for notices, question for choices) and tests can
// answer a box in advance and read back what it said.
class CMessageBox
{
public:
    enum Icon
    {
        Error,
        Warning,
        Information,
        Question,
    };
    enum Buttons
    {
        Ok,
        YesNo,
    };
    enum Answer
    {
        NoAnswer,
        AnswerOk,
        AnswerYes,
        AnswerNo,
    };

    struct Shown
    {
        Icon icon;
        QString caption;
        QString text;
    };

    // The caption of a box that names none: the program's name.
    static const QString& DefaultCaption();

    static Answer Show(QWidget* parent, Icon icon, const QString& text, Buttons buttons = Ok,
                       const QString& caption = QString());
    static void ShowError(QWidget* parent, const QString& text, const QString& caption = QString());
    static void ShowWarning(QWidget* parent, const QString& text);
    static void ShowInformation(QWidget* parent, const QString& text);
    // Yes/No with the warning icon, as destructive commands ask; true for Yes.
    static bool AskYesNo(QWidget* parent, const QString& text, Icon icon = Warning);

    // ---- for tests ----
    // From now on no box opens: each takes the next queued answer, else Ok for Ok boxes and No for
    // Yes/No boxes, and is recorded.
    static void SetAutoAnswer(bool on);
    static void SetNextAnswer(Answer answer);
    static const std::vector<Shown>& History();
    static QString LastText();
    static void ClearHistory();

private:
    static Answer Answered(Buttons buttons);
    static Answer Exec(QWidget* parent, Icon icon, const QString& text, Buttons buttons,
                       const QString& caption);
};
