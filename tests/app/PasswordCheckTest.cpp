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
    void init() { CMessageBox::ClearHistory(); }
    void cleanup() { CDialogRunner::ClearScript(); }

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
    CDialogRunner::SetScript([&](QDialog& dialog) {
        auto& prompt = dynamic_cast<CDlgPassword&>(dialog);
        fieldsOnOpening << prompt.GetPassword();
        QTest::keyClicks(prompt.GetField(), typed.value(next++));
        return prompt.Confirm() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });

    QCOMPARE(CPasswordCheck::Check(app->Context(), profile, nullptr), passes);
    QCOMPARE(CDialogRunner::RunCount(), int(typed.size()));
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
    CDialogRunner::SetScript([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Enter")))
                prompt = label->text();
        dynamic_cast<CDlgPassword&>(dialog).Cancel();
        return int(QDialog::Rejected);
    });
    QVERIFY(!CPasswordCheck::Check(app->Context(), profile, nullptr));
    QCOMPARE(CDialogRunner::RunCount(), 1);
    QCOMPARE(caption, QStringLiteral("Password"));
    QCOMPARE(prompt, QStringLiteral("Enter the password to access this profile:"));
    QVERIFY(CMessageBox::History().empty());
}

void PasswordCheckTest::profileWithoutPasswordIsNotAsked()
{
    CTestApp app;
    CDialogRunner::SetScript([](QDialog&) { return int(QDialog::Rejected); });
    QVERIFY(CPasswordCheck::Check(app->Context(), CProfile(), nullptr));
    QCOMPARE(CDialogRunner::RunCount(), 0);
}

QTEST_MAIN(PasswordCheckTest)
#include "PasswordCheckTest.moc"
