/*
 * Runs CPasswordCheck::Check on a profile that has a password, with CScriptedUser answering each
 * CDlgPassword the check opens. Each scripted answer types one entry and then accepts or rejects
 * the dialog. The test then compares the check's result, the number of dialogs, what each field
 * held when its dialog opened, and the CMessageBox history. init clears that history before every
 * test function and every data row.
 */
#include "ScriptedUser.h"
#include "TestApp.h"

#include <DialogRunner.h>
#include <DlgPassword.h>
#include <MessageBox.h>
#include <PasswordCheck.h>

#include <Profile.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

class PasswordCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CTestApp::InitEnvironment(); }
    // Clearing here makes the message count in each row belong to that row alone.
    void init() { CMessageBox::ClearHistory(); }

    void tries_data();
    void tries();
    void cancelFailsWithoutMessage();
    void profileWithoutPasswordIsNotAsked();
};

void PasswordCheckTest::tries_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<int>("invalidMessages");
    QTest::newRow("right at once") << QStringList{"Secret"} << true << 0;
    QTest::newRow("right at the third try") << QStringList{"secret", "SECRET", "Secret"} << true << 2;
    // The last entry differs from the password only by a trailing space, so the comparison must be
    // exact. Three wrong tries must fail the check, show three messages and open no fourth dialog.
    QTest::newRow("three wrong") << QStringList{"secret", "sesame", "Secret "} << false << 3;
}

void PasswordCheckTest::tries()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, passes);
    QFETCH(int, invalidMessages);
    CTestApp app;
    CProfile profile;
    profile.SetPassword(L"Secret");
    QStringList fieldsOnOpening;
    int next = 0;
    CScriptedUser user;
    for (int i = 0; i < typed.size(); ++i) {
        // One expectation is queued for each typed entry, and next walks typed in the order the
        // dialogs open. DialogCount equal to typed.size() therefore shows the check stopped asking
        // once it passed or gave up.
        user.Expect<CDlgPassword>([&](CDlgPassword& prompt) {
            fieldsOnOpening << prompt.GetPassword();
            QTest::keyClicks(prompt.GetField(), typed.value(next++));
            // The dialog's result follows Confirm: true becomes Accepted and false becomes
            // Rejected.
            return prompt.Confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    QCOMPARE(CPasswordCheck::Check(app->Context(), profile, nullptr), passes);
    QCOMPARE(user.DialogCount(), int(typed.size()));
    // Every dialog must open with an empty field, so a wrong entry is never carried into the next
    // try.
    QCOMPARE(fieldsOnOpening, QStringList(QList<QString>(typed.size(), QString())));
    QCOMPARE(int(CMessageBox::History().size()), invalidMessages);
    for (const CMessageBox::Shown& shown : CMessageBox::History()) {
        QCOMPARE(shown.text, QStringLiteral("Invalid Password"));
        QCOMPARE(shown.icon, CMessageBox::Error);
    }
}

void PasswordCheckTest::cancelFailsWithoutMessage()
{
    CTestApp app;
    CProfile profile;
    profile.SetPassword(L"Secret");
    QString caption;
    QString prompt;
    CScriptedUser user;
    user.Cancel<CDlgPassword>([&](CDlgPassword& dialog) {
        caption = dialog.windowTitle();
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Enter")))
                prompt = label->text();
    });
    // Cancelling fails the check, yet it must not add any message box to the history.
    QVERIFY(!CPasswordCheck::Check(app->Context(), profile, nullptr));
    QCOMPARE(user.DialogCount(), 1);
    QCOMPARE(caption, QStringLiteral("Password"));
    QCOMPARE(prompt, QStringLiteral("Enter the password to access this profile:"));
    QVERIFY(CMessageBox::History().empty());
}

void PasswordCheckTest::profileWithoutPasswordIsNotAsked()
{
    CTestApp app;
    CScriptedUser user;
    // A default CProfile has no password set, so Check must pass without opening a dialog.
    QVERIFY(CPasswordCheck::Check(app->Context(), CProfile(), nullptr));
    QCOMPARE(user.DialogCount(), 0);
}

QTEST_MAIN(PasswordCheckTest)
#include "PasswordCheckTest.moc"
