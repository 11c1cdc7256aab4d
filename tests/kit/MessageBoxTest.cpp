// The message wrapper's buttons, default answers and the test hook's refusals.
#include <MessageBox.h>

#include <QTest>

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // Auto-answer keeps every box recorded rather than opened, and clearing the history before
    // each row makes History().back() the box shown by that row.
    void initTestCase() { CMessageBox::SetAutoAnswer(true); }
    void init() { CMessageBox::ClearHistory(); }
    void answers_data();
    void answers();
    void unusedAnswersAreReported();
};

void MessageBoxTest::answers_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultAnswer");
    QTest::addColumn<int>("queued");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("recordedDefault");
    QTest::addColumn<bool>("refused");
    using M = CMessageBox;
    // Columns: buttons, default passed, answer queued (NoAnswer means none), answer returned,
    // default recorded, and whether a problem is logged. With nothing queued the box returns its
    // default: OK for an OK box, and No for Yes/No unless Yes is passed.
    QTest::newRow("OK, unqueued") << int(M::Ok) << int(M::NoAnswer) << int(M::NoAnswer) << int(M::AnswerOk)
                                  << int(M::AnswerOk) << false;
    QTest::newRow("OK/Cancel, Cancel") << int(M::OkCancel) << int(M::NoAnswer) << int(M::AnswerCancel)
                                       << int(M::AnswerCancel) << int(M::AnswerOk) << false;
    QTest::newRow("Yes/No defaults to No") << int(M::YesNo) << int(M::NoAnswer) << int(M::NoAnswer)
                                           << int(M::AnswerNo) << int(M::AnswerNo) << false;
    QTest::newRow("Yes/No with Yes as default") << int(M::YesNo) << int(M::AnswerYes) << int(M::NoAnswer)
                                                << int(M::AnswerYes) << int(M::AnswerYes) << false;
    QTest::newRow("Yes/No/Cancel, No") << int(M::YesNoCancel) << int(M::NoAnswer) << int(M::AnswerNo)
                                       << int(M::AnswerNo) << int(M::AnswerCancel) << false;
    // A queued answer the buttons lack is refused: the box returns its own default and logs one
    // problem.
    QTest::newRow("Yes queued for an OK box") << int(M::Ok) << int(M::NoAnswer) << int(M::AnswerYes)
                                              << int(M::AnswerOk) << int(M::AnswerOk) << true;
    QTest::newRow("Cancel queued for Yes/No") << int(M::YesNo) << int(M::NoAnswer) << int(M::AnswerCancel)
                                              << int(M::AnswerNo) << int(M::AnswerNo) << true;
    // A default the buttons lack is quietly replaced by the box's own, OK here, and no problem is
    // logged.
    QTest::newRow("a default the box lacks") << int(M::OkCancel) << int(M::AnswerYes) << int(M::NoAnswer)
                                             << int(M::AnswerOk) << int(M::AnswerOk) << false;
}

void MessageBoxTest::answers()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultAnswer);
    QFETCH(int, queued);
    QFETCH(int, answer);
    QFETCH(int, recordedDefault);
    QFETCH(bool, refused);
    // Only rows that name an answer queue one; the others test the defaults.
    if (queued != CMessageBox::NoAnswer)
        CMessageBox::SetNextAnswer(CMessageBox::Answer(queued));
    QCOMPARE(
        int(CMessageBox::Show(nullptr, CMessageBox::Question, QStringLiteral("Sure?"),
                              CMessageBox::Buttons(buttons), QString(), CMessageBox::Answer(defaultAnswer))),
        answer);
    const CMessageBox::Shown& shown = CMessageBox::History().back();
    QCOMPARE(int(shown.buttons), buttons);
    QCOMPARE(int(shown.defaultAnswer), recordedDefault);
    // The empty caption passed to Show is recorded as a fixed caption.
    QCOMPARE(shown.caption, QStringLiteral("Nutrilog"));
    // TakeProblems also clears the list, so a refusal in one row cannot be counted again in the
    // next.
    QCOMPARE(CMessageBox::TakeProblems().size(), size_t(refused ? 1 : 0));
}

void MessageBoxTest::unusedAnswersAreReported()
{
    // Answers are queued in order: AskYesNo takes Yes and returns true, the unused No is reported
    // once, and a second take finds nothing.
    CMessageBox::SetNextAnswer(CMessageBox::AnswerYes);
    CMessageBox::SetNextAnswer(CMessageBox::AnswerNo);
    QVERIFY(CMessageBox::AskYesNo(nullptr, QStringLiteral("Delete?")));
    const std::vector<QString> problems = CMessageBox::TakeProblems();
    QCOMPARE(problems.size(), size_t(1));
    QCOMPARE(problems[0], QStringLiteral("the queued answer No was never used"));
    QVERIFY(CMessageBox::TakeProblems().empty());
}

QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
