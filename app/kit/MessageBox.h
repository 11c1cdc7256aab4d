#pragma once

#include <QString>

#include <deque>
#include <vector>

class QWidget;

// Every message box of the program goes through here, so that the icons follow one rule (error for
// failures, warning for input errors, information for notices, question for choices), a box shown
// before the main window opens where that window will be, and tests can answer a box in advance and
// read back what it said and offered.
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
        OkCancel,
        YesNo,
        YesNoCancel,
    };
    enum Answer
    {
        // The button the box chooses for itself: Ok for Ok and OK/Cancel, No for Yes/No, Cancel for
        // Yes/No/Cancel, so that a stray Enter never confirms a question.
        NoAnswer,
        AnswerOk,
        AnswerCancel,
        AnswerYes,
        AnswerNo,
    };

    struct Shown
    {
        Icon icon;
        QString caption;
        QString text;
        Buttons buttons;
        // The button Enter presses.
        Answer defaultAnswer;
    };

    // The caption of a box that names none: the program's name.
    static const QString& DefaultCaption();
    // Whether the box offers the answer (Escape's answer included).
    static bool Offers(Buttons buttons, Answer answer);
    static Answer DefaultAnswerOf(Buttons buttons);

    static Answer Show(QWidget* parent, Icon icon, const QString& text, Buttons buttons = Ok,
                       const QString& caption = QString(), Answer defaultAnswer = NoAnswer);
    static void ShowError(QWidget* parent, const QString& text, const QString& caption = QString());
    static void ShowWarning(QWidget* parent, const QString& text);
    static void ShowInformation(QWidget* parent, const QString& text);
    // Yes/No with the warning icon, as destructive commands ask; true for Yes. No is the default.
    static bool AskYesNo(QWidget* parent, const QString& text, Icon icon = Warning);

    // ---- for tests ----
    // From now on no box opens: each takes the next queued answer, else its default button, and is
    // recorded.
    static void SetAutoAnswer(bool on);
    // Queues the answer of a box to come. A box that does not offer the queued answer refuses it: the
    // box takes its default answer, the queued one is dropped, and the refusal is recorded.
    static void SetNextAnswer(Answer answer);
    static const std::vector<Shown>& History();
    static QString LastText();
    // Clears the history, the queued answers and the refusals.
    static void ClearHistory();
    // What went wrong with the queued answers since the last clear: refused answers and answers left
    // unused; empty when all is well. Test helpers fail the test on it.
    static std::vector<QString> TakeProblems();

private:
    static Answer Answered(const Shown& shown);
    static Answer Exec(QWidget* parent, const Shown& shown);
};
