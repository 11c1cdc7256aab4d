/*
 * Exercises CDlgProfileMgrForm, the profile list, against the fixture database of a CTestApp that
 * holds the profiles Anna and Ben. CScriptedUser queues answers for the dialogs the form opens
 * (password prompts, the profile sheet and message boxes) and counts them. CMessageBox keeps a
 * history, which init clears before each case. The cases follow the form's actions: Reload fills
 * the list and selects a row, New and Edit open the profile sheet, and Delete asks first and may
 * need a password. View, the row menu and Enter emit OpenProfileRequested with the profile id.
 */
#include "FixtureDatabase.h"
#include "ScriptedUser.h"
#include "TestApp.h"

#include <DialogRunner.h>
#include <DlgPassword.h>
#include <DlgProfile.h>
#include <DlgProfileMgrForm.h>
#include <DlgProfileSheet.h>
#include <HintList.h>
#include <MessageBox.h>
#include <OwnerName.h>

#include <Registry.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// The password prompt as the user answers it: the password typed and "Done", or "Cancel" when empty.
void TypePasswords(CScriptedUser& user, const QStringList& passwords)
{
    // Each password queues one prompt that is confirmed with it, in the order of the list.
    for (const QString& password : passwords)
        user.Confirm<CDlgPassword>([password](CDlgPassword& prompt) { prompt.SetPassword(password); });
}

QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

QString SelectedRow(const QListWidget* list)
{
    const auto selected = list->selectedItems();
    // Gives an empty string when nothing is selected, so a comparison fails instead of reading
    // past an empty selection.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void SetOwner(const std::u16string& name)
{
    using platform::Registry;
    // The key is created before the value is written, so SetString has somewhere to put the owner
    // name that New later reads.
    Registry::CreateKey(platform::RegRoot::CurrentUser, COwnerName::kKey);
    Registry::SetString(platform::RegRoot::CurrentUser, COwnerName::kKey, COwnerName::kValue, name);
}

} // namespace

class DlgProfileMgrFormTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CTestApp::InitEnvironment(); }
    // Cleared before every case so that History and LastText see only this case's message boxes.
    void init() { CMessageBox::ClearHistory(); }

    void reloadSelectsByIdentity();
    void newProfileStartsWithTheOwnersName();
    void newProfileWithoutOwnerNeedsAName();
    void editAsksThePasswordFirst();
    void emptyListHintsAndActsOnNothing();
    void deleteOfAProtectedProfile_data();
    void deleteOfAProtectedProfile();
    void deleteNeedsYes();
    void rowMenuAndView();
};

void DlgProfileMgrFormTest::reloadSelectsByIdentity()
{
    CTestApp app;
    CDlgProfileMgrForm form(app->Context());
    // Reload takes the id of the profile to select once the list is filled.
    form.Reload(fixture::kProfileBen);
    QCOMPARE(Rows(form.GetList()), QStringList({"Anna", "Ben"}));
    QCOMPARE(SelectedRow(form.GetList()), QStringLiteral("Ben"));
    QCOMPARE(form.GetSelectedId(), uint32_t(fixture::kProfileBen));
    // Without a match the first row is the current one, so that Enter and Edit have a row to act on.
    for (uint32_t refId : {0u, 12345u}) {
        form.Reload(refId);
        QCOMPARE(form.GetSelectedId(), uint32_t(fixture::kProfileAnna));
        QCOMPARE(SelectedRow(form.GetList()), QStringLiteral("Anna"));
    }
    // Rows carry an icon as well as the profile's name.
    QVERIFY(!form.GetList()->item(0)->icon().isNull());
}

void DlgProfileMgrFormTest::newProfileStartsWithTheOwnersName()
{
    CTestApp app;
    SetOwner(u"Carla");
    CDlgProfileMgrForm form(app->Context());
    form.Reload(0);
    // The spy is attached before New so that the request to open the new profile is caught.
    QSignalSpy opened(&form, &CDlgProfileMgrForm::OpenProfileRequested);
    QStringList sheetNames;
    CScriptedUser user;
    user.Confirm<CDlgProfileSheet>(
        [&](CDlgProfileSheet& sheet) { sheetNames << sheet.GetDetailsPage()->GetNameField()->text(); });

    // New seeds the sheet with the owner's name and saves the confirmed profile. It then adds and
    // selects the new row, shows one information box with kWelcome and asks to open the new
    // profile by its id.
    form.New();
    QCOMPARE(sheetNames, QStringList({"Carla"}));
    QCOMPARE(Rows(form.GetList()), QStringList({"Anna", "Ben", "Carla"}));
    QCOMPARE(SelectedRow(form.GetList()), QStringLiteral("Carla"));
    QCOMPARE(CMessageBox::History().size(), size_t(1));
    QCOMPARE(CMessageBox::History()[0].icon, CMessageBox::Information);
    QCOMPARE(CMessageBox::LastText(), QString::fromLatin1(CDlgProfileMgrForm::kWelcome));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened[0][0].toUInt(), form.GetSelectedId());
    QVERIFY(form.GetSelectedId() != 0);
}

void DlgProfileMgrFormTest::newProfileWithoutOwnerNeedsAName()
{
    CTestApp app;
    SetOwner(u"");
    CDlgProfileMgrForm form(app->Context());
    form.Reload(0);
    QSignalSpy opened(&form, &CDlgProfileMgrForm::OpenProfileRequested);
    bool stayedOpen = false;
    QString sheetName = QStringLiteral("none");
    CScriptedUser user;
    // Expect lets the callback drive the sheet itself: Confirm fails because the name is empty,
    // and the sheet stays open until Cancel.
    user.Expect<CDlgProfileSheet>([&](CDlgProfileSheet& sheet) {
        sheetName = sheet.GetDetailsPage()->GetNameField()->text();
        stayedOpen = !sheet.Confirm();
        sheet.Cancel();
        return int(QDialog::Rejected);
    });

    form.New();
    // An empty owner gives an empty name field, so the placeholder set above is overwritten with
    // an empty string.
    QCOMPARE(sheetName, QString());
    QVERIFY(stayedOpen);
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("A name is required."));
    QCOMPARE(Rows(form.GetList()), QStringList({"Anna", "Ben"}));
    QCOMPARE(opened.count(), 0);
}

void DlgProfileMgrFormTest::editAsksThePasswordFirst()
{
    CTestApp app;
    CDlgProfileMgrForm form(app->Context());
    form.Reload(fixture::kProfileBen);
    {
        CScriptedUser user;
        TypePasswords(user, {"secret"});
        user.Confirm<CDlgProfileSheet>([](CDlgProfileSheet& sheet) {
            QCOMPARE(sheet.GetDetailsPage()->GetNameField()->text(), QStringLiteral("Ben"));
            sheet.GetDetailsPage()->GetNameField()->setText(QStringLiteral("Benjamin"));
        });
        form.Edit();
        // Ben is protected: the password prompt comes first and the sheet second, which makes two
        // dialogs.
        QCOMPARE(user.DialogCount(), 2);
        QCOMPARE(Rows(form.GetList()), QStringList({"Anna", "Benjamin"}));
        QCOMPARE(SelectedRow(form.GetList()), QStringLiteral("Benjamin"));
    }

    // Without the password there is no sheet.
    CScriptedUser user;
    TypePasswords(user, {"wrong", "wrong", "wrong"});
    form.Edit();
    // Three wrong answers end the attempt; a count of 3 shows that no fourth prompt and no sheet
    // followed.
    QCOMPARE(user.DialogCount(), 3);
}

void DlgProfileMgrFormTest::emptyListHintsAndActsOnNothing()
{
    CTestApp app;
    app.Exec("DELETE FROM Profiles");
    CDlgProfileMgrForm form(app->Context());
    form.Reload(0);
    // With no profiles the list shows a hint in place of rows, and Edit, Delete and View do
    // nothing: no dialog and no message box.
    QCOMPARE(form.GetList()->count(), 0);
    QCOMPARE(form.GetList()->GetEmptyHint(),
             QStringLiteral("Choose New \u25b8 Profile to create your first profile."));
    CScriptedUser user;
    form.Edit();
    form.Delete();
    form.View();
    QCOMPARE(user.DialogCount(), 0);
    QVERIFY(CMessageBox::History().empty());
}

void DlgProfileMgrFormTest::deleteOfAProtectedProfile_data()
{
    // passwords are typed into successive prompts; deleted says whether Ben's rows must be gone
    // afterwards.
    QTest::addColumn<QStringList>("passwords");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("right password") << QStringList{"secret"} << true;
    // Case and extra characters count, so none of these three matches.
    QTest::newRow("three wrong passwords") << QStringList{"Secret", "SECRET", "secret!"} << false;
    QTest::newRow("cancelled prompt") << QStringList{} << false;
}

void DlgProfileMgrFormTest::deleteOfAProtectedProfile()
{
    QFETCH(QStringList, passwords);
    QFETCH(bool, deleted);
    CTestApp app;
    CDlgProfileMgrForm form(app->Context());
    form.Reload(fixture::kProfileBen);
    CScriptedUser user;
    user.Answer(CMessageBox::AnswerYes);
    TypePasswords(user, passwords);
    // An empty list stands for a user who cancels the first prompt.
    if (passwords.isEmpty())
        user.Cancel<CDlgPassword>();

    form.Delete();
    // The Yes/No question comes before any password prompt and uses a warning icon.
    QCOMPARE(CMessageBox::History()[0].text, QString::fromLatin1(CDlgProfileMgrForm::kDeleteQuestion));
    QCOMPARE(CMessageBox::History()[0].icon, CMessageBox::Warning);
    // Each query expects this count: a deletion removes profile 101 along with its Activity and
    // Journal rows, while the three Activity rows of profile 100 stay in every case.
    const double rows = deleted ? 0 : 1;
    QCOMPARE(app.QueryNumber("SELECT count(*) FROM Profiles WHERE RefID=101"), rows);
    QCOMPARE(app.QueryNumber("SELECT count(*) FROM Activity WHERE ProfileId=101"), rows);
    QCOMPARE(app.QueryNumber("SELECT count(*) FROM Journal WHERE ProfileId=101"), rows);
    QCOMPARE(app.QueryNumber("SELECT count(*) FROM Activity WHERE ProfileId=100"), 3.0);
    QCOMPARE(Rows(form.GetList()), deleted ? QStringList({"Anna"}) : QStringList({"Anna", "Ben"}));
}

void DlgProfileMgrFormTest::deleteNeedsYes()
{
    CTestApp app;
    CDlgProfileMgrForm form(app->Context());
    form.Reload(fixture::kProfileAnna);
    CScriptedUser user;
    user.Answer(CMessageBox::AnswerNo);
    // No leaves both profiles in place.
    form.Delete();
    QCOMPARE(app.QueryNumber("SELECT count(*) FROM Profiles"), 2.0);

    // Anna has no password: Yes deletes her at once.
    user.Answer(CMessageBox::AnswerYes);
    form.Delete();
    // Anna's deletion opens no password prompt, so no scripted dialog is used.
    QCOMPARE(user.DialogCount(), 0);
    QCOMPARE(app.QueryNumber("SELECT count(*) FROM Profiles"), 1.0);
    QCOMPARE(Rows(form.GetList()), QStringList({"Ben"}));
}

void DlgProfileMgrFormTest::rowMenuAndView()
{
    CTestApp app;
    CDlgProfileMgrForm form(app->Context());
    form.Reload(fixture::kProfileAnna);
    QMenu menu;
    form.FillRowMenu(menu);
    QStringList items;
    for (const QAction* action : menu.actions())
        items << action->text();
    // The row menu offers View, Edit and Delete, in that order.
    QCOMPARE(items, QStringList({"View", "Edit", "Delete"}));

    QSignalSpy opened(&form, &CDlgProfileMgrForm::OpenProfileRequested);
    // View is the first action; both it and Return on the list emit one open request for the
    // selected profile.
    menu.actions().first()->trigger();
    QTest::keyClick(form.GetList(), Qt::Key_Return);
    QCOMPARE(opened.count(), 2);
    QCOMPARE(opened[0][0].toUInt(), uint32_t(fixture::kProfileAnna));

    // Straight after the list was filled, Enter opens the current row.
    form.Reload(0);
    QTest::keyClick(form.GetList(), Qt::Key_Return);
    QCOMPARE(opened.count(), 3);
    // Reload(0) selects the first row, so Enter opens Anna without a click.
    QCOMPARE(opened[2][0].toUInt(), uint32_t(fixture::kProfileAnna));
}

QTEST_MAIN(DlgProfileMgrFormTest)
#include "DlgProfileMgrFormTest.moc"
