/*
 * Tests the main window: the soft keys and menu tree, which form is in front as profiles open and
 * close, and which commands are enabled on each form. It also runs whole flows through the real
 * editors, driven by a scripted user that answers dialogs in the order they open. CFrameFixture
 * builds, shows and starts a frame on the fixture database with an optional stored profile. Two
 * tests run a helper process that writes to the same database and notifies the window, so the
 * event loop must keep turning while it runs.
 */
#include "FakeLogEditors.h"
#include "FixtureDatabase.h"
#include "ScriptedUser.h"
#include "TestApp.h"

#include <ActivitySheet.h>
#include <ActivityTimeEdit.h>
#include <DecimalField.h>
#include <DlgActivity.h>
#include <DlgCategories.h>
#include <DlgExercise.h>
#include <DlgFindFood.h>
#include <DlgJournal.h>
#include <DlgMealSummary.h>
#include <DropList.h>
#include <DurationEdit.h>
#include <FoodSheet.h>
#include <MealSheet.h>

#include <ActivityListCtrl.h>
#include <DialogRunner.h>
#include <DlgOptions.h>
#include <DlgPassword.h>
#include <DlgProfile.h>
#include <DlgProfileMgrForm.h>
#include <DlgProfileSheet.h>
#include <DlgTodayForm.h>
#include <MainFrame.h>
#include <MainMenu.h>
#include <MessageBox.h>
#include <SoftKeyBar.h>

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QDate kDay1(2026, 12, 6);

// Entry texts in order, skipping separators.
QStringList Texts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

struct CFrameFixture
{
    // 0 leaves no profile open, so Start shows the profile manager; a profile id opens its daily
    // summary. The day is set before Start so the first summary shows kDay1.
    explicit CFrameFixture(uint32_t lastProfile = 0)
    {
        app->GetSettings().SetLastProfileId(lastProfile);
        frame = std::make_unique<CMainFrame>(app.App());
        frame->GetTodayForm()->SetSelectedDay(kDay1);
        frame->show();
        frame->Start();
    }

    CDlgTodayForm* Today() const { return frame->GetTodayForm(); }
    CDlgProfileMgrForm* Profiles() const { return frame->GetProfileMgrForm(); }
    // Paths join menu texts with "/", and "&&" is the literal ampersand of a text. A missing path
    // stops the whole run at once instead of crashing later on a null action.
    QAction* Command(const char* path) const
    {
        QAction* action = frame->GetMenu()->Find(QString::fromUtf8(path));
        if (!action)
            qFatal("no menu item %s", path);
        return action;
    }

    CTestApp app;
    std::unique_ptr<CMainFrame> frame;
};

// Runs the helper that plays the synchronisation library, keeping this process's loop running so
// that the window can answer it.
int RunSyncNotice(const CTestApp& app, const char* action)
{
    QProcess notice;
    notice.setProcessChannelMode(QProcess::ForwardedChannels);
    // The helper receives this test's database path and the action word.
    notice.start(QStringLiteral(NUTRILOG_SYNC_NOTICE),
                 {QString::fromStdString(app.DatabasePath().string()), QString::fromLatin1(action)});
    if (!notice.waitForStarted())
        return -1;
    // qWaitFor processes events while it polls, unlike a blocking wait, so the window can handle
    // the notice meanwhile. It gives up after 30 seconds.
    if (!QTest::qWaitFor([&] { return notice.state() == QProcess::NotRunning; }, 30000))
        return -3;
    // Returns the helper's exit code, -1 if it never started, -2 if it crashed, or -3 on timeout.
    return notice.exitStatus() == QProcess::NormalExit ? notice.exitCode() : -2;
}

} // namespace

class MainFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CTestApp::InitEnvironment(); }
    void init() { CMessageBox::ClearHistory(); }

    void menusHoldEveryCommand();
    void openProfile();
    void commandsFollowTheVisibleForm();
    void manageProfilesClosesTheProfile();
    void foodDatabaseFromTheProfileManager();
    void newProfileFromTheSummary();
    void optionsRefreshTheVisibleSummary();
    void editAndDeleteGoToTheVisibleForm();
    void logsADayWithTheRealEditors();
    void logsAMealFromAFavoriteAndViewsIt();
    void syncNoticeFromAnotherProcess();
    void closeRequestFromAnotherProcess();
    void exitAndCtrlQ();
};

void MainFrameTest::menusHoldEveryCommand()
{
    CFrameFixture fixture;
    QCOMPARE(fixture.frame->windowTitle(), QStringLiteral("Nutrilog"));
    QCOMPARE(fixture.frame->size(), QSize(480, 640));
    CSoftKeyBar* keys = fixture.frame->GetSoftKeys();
    QCOMPARE(keys->Left()->text(), QStringLiteral("New"));
    QCOMPARE(keys->Right()->text(), QStringLiteral("Menu"));
    const CMainMenu* menu = fixture.frame->GetMenu();
    // The soft keys open the very menu objects the main menu holds.
    QCOMPARE(keys->Left()->menu(), menu->GetNewMenu());
    QCOMPARE(keys->Right()->menu(), menu->GetMainMenu());
    const QStringList newItems{"Daily Journal Entry", "Meal", "Exercise", "Other Activity", "Profile"};
    QCOMPARE(Texts(menu->GetNewMenu()), newItems);
    QCOMPARE(Texts(menu->GetMainMenu()),
             QStringList({"New", "Edit", "Delete", "Manage Profiles", "Reports && Calculators",
                          "Food Database", "Tools", "Exit"}));
    // The main menu's New entry lists the same items as the soft key's menu.
    QCOMPARE(Texts(fixture.Command("New")->menu()), newItems);
    QCOMPARE(
        Texts(fixture.Command("Reports && Calculators")->menu()),
        QStringList({"Generate Graphs", "BMI && Ideal Weight", "Target Heart Rate", "Export to Excel..."}));
    QStringList foodItems;
    for (const QAction* action : fixture.Command("Food Database")->menu()->actions())
        foodItems << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(foodItems, QStringList({"New Food Item", "New Custom Meal", "-", "Edit Food Item",
                                     "Delete Food Item", "-", "Manage Categories..."}));
    QCOMPARE(Texts(fixture.Command("Tools")->menu()),
             QStringList({"Import from Previous Version", "Delete Old Data...", "Options"}));
    QCOMPARE(fixture.Command("Exit")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
}

void MainFrameTest::openProfile()
{
    CFrameFixture fixture;
    // With no stored profile, the profile manager lists both fixture profiles.
    QCOMPARE(fixture.frame->GetVisibleForm(), fixture.Profiles());
    QCOMPARE(fixture.Profiles()->GetList()->count(), 2);

    fixture.frame->OpenProfile(fixture::kProfileAnna);
    QCOMPARE(fixture.frame->GetVisibleForm(), fixture.Today());
    QCOMPARE(fixture.Today()->GetTitle(), QStringLiteral("Daily Summary for Anna"));
    QCOMPARE(fixture.app->GetSettings().GetLastProfileId(), uint32_t(fixture::kProfileAnna));
    QCOMPARE(fixture.Today()->GetList()->count(), 2);

    // An unknown id leaves the profile manager in front and clears the stored profile.
    fixture.frame->OpenProfile(4242);
    QCOMPARE(fixture.frame->GetVisibleForm(), fixture.Profiles());
    QCOMPARE(fixture.app->GetSettings().GetLastProfileId(), 0u);

    // Ben's password, refused.
    CScriptedUser user;
    // Cancelling the password dialog refuses the profile.
    user.Cancel<CDlgPassword>();
    fixture.frame->OpenProfile(fixture::kProfileBen);
    QCOMPARE(fixture.frame->GetVisibleForm(), fixture.Profiles());
    QCOMPARE(fixture.app->GetSettings().GetLastProfileId(), 0u);
}

void MainFrameTest::commandsFollowTheVisibleForm()
{
    CFrameFixture fixture(fixture::kProfileAnna);
    // Returns the given paths whose action is enabled, in the given order.
    const auto enabled = [&](std::initializer_list<const char*> paths) {
        QStringList on;
        for (const char* path : paths)
            if (fixture.Command(path)->isEnabled())
                on << QString::fromLatin1(path);
        return on;
    };
    // Every command under test; "Target Heart Rate" is not among them.
    const std::initializer_list<const char*> all{"New/Daily Journal Entry",
                                                 "New/Meal",
                                                 "New/Exercise",
                                                 "New/Other Activity",
                                                 "New/Profile",
                                                 "Edit",
                                                 "Delete",
                                                 "Manage Profiles",
                                                 "Reports && Calculators/Generate Graphs",
                                                 "Reports && Calculators/BMI && Ideal Weight",
                                                 "Reports && Calculators/Export to Excel...",
                                                 "Food Database/New Food Item",
                                                 "Food Database/New Custom Meal",
                                                 "Food Database/Edit Food Item",
                                                 "Food Database/Delete Food Item",
                                                 "Food Database/Manage Categories...",
                                                 "Tools/Import from Previous Version",
                                                 "Tools/Delete Old Data...",
                                                 "Tools/Options",
                                                 "Exit"};
    const QStringList onSummary = {"New/Daily Journal Entry",
                                   "New/Meal",
                                   "New/Exercise",
                                   "New/Other Activity",
                                   "New/Profile",
                                   "Edit",
                                   "Delete",
                                   "Manage Profiles",
                                   "Reports && Calculators/Generate Graphs",
                                   "Reports && Calculators/BMI && Ideal Weight",
                                   "Reports && Calculators/Export to Excel...",
                                   "Food Database/New Food Item",
                                   "Food Database/New Custom Meal",
                                   "Food Database/Edit Food Item",
                                   "Food Database/Delete Food Item",
                                   "Food Database/Manage Categories...",
                                   "Tools/Import from Previous Version",
                                   "Tools/Delete Old Data...",
                                   "Tools/Options",
                                   "Exit"};
    // On the summary, every listed command is enabled.
    QCOMPARE(enabled(all), onSummary);

    // The fake editors report that editors exist, so the commands disabled below are turned off by
    // the form in front, not by missing editors.
    fixture.app->SetLogEditors(std::make_unique<CFakeLogEditors>());
    fixture.frame->ShowForm(fixture.Profiles());
    QCOMPARE(enabled(all), QStringList({"New/Profile", "Edit", "Delete", "Manage Profiles",
                                        "Food Database/New Food Item", "Food Database/New Custom Meal",
                                        "Food Database/Edit Food Item", "Food Database/Delete Food Item",
                                        "Food Database/Manage Categories...", "Tools/Options", "Exit"}));
    fixture.frame->ShowForm(fixture.Today());
    // Back on the summary, every command is enabled again.
    QCOMPARE(enabled(all), onSummary);
}

void MainFrameTest::foodDatabaseFromTheProfileManager()
{
    CFrameFixture fixture;
    QCOMPARE(fixture.frame->GetVisibleForm(), fixture.Profiles());
    CScriptedUser user;
    // The food commands work with no profile open.
    user.Confirm<CDlgCategories>([](CDlgCategories& dialog) {
        QCOMPARE(dialog.GetList()->count(), 2);
        QCOMPARE(dialog.GetList()->item(0)->text(), QStringLiteral("Fruit"));
    });
    fixture.Command("Food Database/Manage Categories...")->trigger();
    user.Cancel<CFoodSheet>();
    fixture.Command("Food Database/New Food Item")->trigger();
    user.Cancel<CFoodSheet>([](CFoodSheet& sheet) { QVERIFY(sheet.GetItemsPage()); });
    fixture.Command("Food Database/New Custom Meal")->trigger();
    // Three dialogs opened, one per command.
    QCOMPARE(user.DialogCount(), 3);
}

void MainFrameTest::manageProfilesClosesTheProfile()
{
    CFrameFixture fixture(fixture::kProfileAnna);
    QCOMPARE(fixture.frame->GetVisibleForm(), fixture.Today());
    fixture.Command("Manage Profiles")->trigger();
    QCOMPARE(fixture.frame->GetVisibleForm(), fixture.Profiles());
    // Leaving for the profile manager clears the stored profile.
    QCOMPARE(fixture.app->GetSettings().GetLastProfileId(), 0u);
}

void MainFrameTest::newProfileFromTheSummary()
{
    CFrameFixture fixture(fixture::kProfileAnna);
    CScriptedUser user;
    user.Confirm<CDlgProfileSheet>([](CDlgProfileSheet& sheet) {
        sheet.GetDetailsPage()->GetNameField()->setText(QStringLiteral("Dora"));
    });
    fixture.Command("New/Profile")->trigger();
    // The new profile is greeted, opened and put in front with no activities.
    QCOMPARE(CMessageBox::LastText(), QString::fromLatin1(CDlgProfileMgrForm::kWelcome));
    QCOMPARE(fixture.frame->GetVisibleForm(), fixture.Today());
    QCOMPARE(fixture.Today()->GetTitle(), QStringLiteral("Daily Summary for Dora"));
    QCOMPARE(fixture.Profiles()->GetList()->count(), 3);
    QCOMPARE(fixture.Today()->GetList()->count(), 0);
}

void MainFrameTest::optionsRefreshTheVisibleSummary()
{
    CFrameFixture fixture(fixture::kProfileAnna);
    QLabel* weight = fixture.Today()->GetWeightLabel();
    QCOMPARE(weight->text(), QStringLiteral("141.50 lbs"));
    bool metric = true;
    CScriptedUser user;
    // Captures metric by reference, so the same step can choose either unit system.
    const auto chooseUnits = [&](CDlgOptions& options) {
        (metric ? options.GetMetricYes() : options.GetMetricNo())->click();
    };
    user.Confirm<CDlgOptions>(chooseUnits);
    fixture.Command("Tools/Options")->trigger();
    QCOMPARE(weight->text(), QStringLiteral("141.50 kgs"));

    // With the profile manager in front nothing is refreshed; the summary shows the change later.
    fixture.frame->ShowForm(fixture.Profiles());
    metric = false;
    user.Confirm<CDlgOptions>(chooseUnits);
    fixture.Command("Tools/Options")->trigger();
    // The setting changed, even though the summary was not refreshed.
    QCOMPARE(fixture.app->GetSettings().GetUseMetricUnits(), 0);
    QCOMPARE(weight->text(), QStringLiteral("141.50 kgs"));
    // An explicit refresh picks up the stored setting.
    fixture.Today()->RefreshSummary(0);
    QCOMPARE(weight->text(), QStringLiteral("141.50 lbs"));
}

void MainFrameTest::editAndDeleteGoToTheVisibleForm()
{
    CFrameFixture fixture(fixture::kProfileAnna);
    fixture.Today()->GetList()->setCurrentRow(1);
    // On the summary, Delete removes the selected activity (RefID 701), not a profile.
    fixture.Command("Delete")->trigger();
    QCOMPARE(fixture.app.QueryNumber("SELECT count(*) FROM Activity WHERE RefID=701"), 0.0);
    QCOMPARE(fixture.app.QueryNumber("SELECT count(*) FROM Profiles"), 2.0);

    fixture.Command("Manage Profiles")->trigger();
    // Reload selects the given profile in the manager's list.
    fixture.Profiles()->Reload(fixture::kProfileAnna);
    // Answers Yes to the question Delete asks.
    CMessageBox::SetNextAnswer(CMessageBox::AnswerYes);
    fixture.Command("Delete")->trigger();
    QVERIFY(CMessageBox::TakeProblems().empty());
    QCOMPARE(fixture.app.QueryNumber("SELECT count(*) FROM Profiles"), 1.0);

    // Ben's password prompt, cancelled: no sheet follows.
    CScriptedUser user;
    user.Cancel<CDlgPassword>();
    fixture.Profiles()->Reload(fixture::kProfileBen);
    fixture.Command("Edit")->trigger();
    // Only the password dialog opened.
    QCOMPARE(user.DialogCount(), 1);
}

void MainFrameTest::logsADayWithTheRealEditors()
{
    CFrameFixture fixture(fixture::kProfileAnna);
    CActivityListCtrl* list = fixture.Today()->GetList();
    // Clears a field and types the text key by key, so the field's edit handling runs.
    const auto retype = [](QLineEdit* field, const char* text) {
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(text));
    };
    // Returns a copy, so later reloads of the list cannot leave it dangling. Returns a default
    // activity when no row is selected.
    const auto selected = [list]() -> CActivity {
        const CActivity* activity = list->GetSelectedActivity();
        return activity ? *activity : CActivity();
    };
    const double rows = fixture.app.QueryNumber("SELECT count(*) FROM Activity WHERE ProfileId=100");
    // New entries start on the day shown at the current hour and minute (10:30).
    const double now = fixture::kDay1 + 10.5 / 24;

    CScriptedUser user;
    // The steps match the commands below in order: journal, exercise, other activity, Edit on the
    // new row, then the cancelled activation.
    user.Confirm<CDlgJournal>([&](CDlgJournal& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Daily Journal (12/6/26)"));
            retype(dialog.GetField(CDlgJournal::eWeight), "150");
        })
        .Confirm<CActivitySheet>([](CActivitySheet& sheet) {
            auto* details = qobject_cast<CDlgExercise*>(sheet.GetPage(0));
            QVERIFY(details);
            QCOMPARE(details->GetDurationField()->Minutes(), 15);
            QCOMPARE(details->GetTimeField()->time(), QTime(10, 30));
        })
        .Confirm<CActivitySheet>([&](CActivitySheet& sheet) {
            auto* details = qobject_cast<CDlgActivity*>(sheet.GetPage(0));
            QVERIFY(details);
            QCOMPARE(details->GetDurationField()->Minutes(), 30);
            retype(details->GetDescriptionField(), "Cycling");
            retype(details->GetCaloriesField(), "200");
        })
        .Confirm<CActivitySheet>([&](CActivitySheet& sheet) {
            retype(qobject_cast<CDlgActivity*>(sheet.GetPage(0))->GetCaloriesField(), "240");
        })
        .Cancel<CActivitySheet>();

    fixture.Command("New/Daily Journal Entry")->trigger();
    // The weight saved through the journal is also stored in the profile's Weight column.
    QCOMPARE(fixture.app.QueryNumber("SELECT Weight FROM Profiles WHERE RefID=100"), 150.0);

    fixture.Command("New/Exercise")->trigger();
    const CActivity exercise = selected();
    QCOMPARE(exercise.GetType(), CActivity::eActivityExercise);
    QCOMPARE(exercise.GetNumUnits(), 15.0f);
    // A tolerance of 1e-6 days, under a tenth of a second.
    QVERIFY(qAbs(exercise.GetDate() - now) < 1e-6);

    fixture.Command("New/Other Activity")->trigger();
    const uint32_t cycling = selected().GetRefID();
    QCOMPARE(QString::fromWCharArray(selected().GetDescription()), QStringLiteral("Cycling"));
    // The journal entry is not an activity, so only the two new activities add rows.
    QCOMPARE(fixture.app.QueryNumber("SELECT count(*) FROM Activity WHERE ProfileId=100"), rows + 2);

    // "Edit" on the row saves, reloads and keeps the row selected.
    fixture.Command("Edit")->trigger();
    QCOMPARE(selected().GetRefID(), cycling);
    QCOMPARE(selected().GetNutrientData().GetCalories(), 240.0f);

    // The row's default action opens the same editor; cancelled, nothing changes.
    emit list->itemActivated(list->currentItem());
    QCOMPARE(selected().GetRefID(), cycling);
    QCOMPARE(user.Pending(), 0);
}

void MainFrameTest::logsAMealFromAFavoriteAndViewsIt()
{
    CFrameFixture fixture(fixture::kProfileAnna);
    fixture.app->GetSettings().SetMealInstantEdit(1);
    CActivityListCtrl* list = fixture.Today()->GetList();
    const double rows = fixture.app.QueryNumber("SELECT count(*) FROM Activity WHERE ProfileId=100");

    CScriptedUser user;
    user.Expect<CDlgFindFood>([](CDlgFindFood& dialog) {
            // The favourite chosen in the opened list acts as "Done" at once.
            CDropList* favorites = dialog.GetFavoritesList();
            favorites->showPopup();
            QAbstractItemView* view = favorites->view();
            // Row 1 of the favourites is the fixture's apple, as the meal's reference shows below.
            view->setCurrentIndex(view->model()->index(1, 0));
            QTest::keyClick(view, Qt::Key_Return);
            // The result reports how the dialog closed.
            return dialog.result();
        })
        .Confirm<CMealSheet>()
        .Cancel<CDlgMealSummary>();

    fixture.Command("New/Meal")->trigger();
    // One meal row added.
    QCOMPARE(fixture.app.QueryNumber("SELECT count(*) FROM Activity WHERE ProfileId=100"), rows + 1);
    const CActivity* meal = list->GetSelectedActivity();
    QVERIFY(meal);
    QCOMPARE(meal->GetType(), CActivity::eActivityMeal);
    QCOMPARE(meal->GetReferenceID(), uint32_t(fixture::kFoodApple));

    // The row's default action on a meal shows its summary; closing it changes nothing.
    emit list->itemActivated(list->currentItem());
    QCOMPARE(user.Pending(), 0);
}

void MainFrameTest::syncNoticeFromAnotherProcess()
{
    CFrameFixture fixture(fixture::kProfileAnna);
    // The frame must be listening for notices before the helper runs.
    QVERIFY(fixture.frame->IsListening());
    QCOMPARE(fixture.Today()->GetList()->count(), 2);
    QCOMPARE(fixture.Today()->GetValue(2), QStringLiteral("315"));

    // The helper adds an activity counted as 300 calories of exercise (315 → 615) and a third
    // profile.
    QCOMPARE(RunSyncNotice(fixture.app, "add"), 0);
    QCOMPARE(fixture.Today()->GetList()->count(), 3);
    QCOMPARE(fixture.Today()->GetValue(2), QStringLiteral("615"));
    QCOMPARE(fixture.Profiles()->GetList()->count(), 3);
    // The new profile is listed last.
    QCOMPARE(fixture.Profiles()->GetList()->item(2)->text(), QStringLiteral("Eve"));
}

void MainFrameTest::closeRequestFromAnotherProcess()
{
    CFrameFixture fixture;
    QVERIFY(fixture.frame->isVisible());
    QCOMPARE(RunSyncNotice(fixture.app, "close"), 0);
    // The window hides after the helper has returned, so the check polls.
    QTRY_VERIFY(!fixture.frame->isVisible());
}

void MainFrameTest::exitAndCtrlQ()
{
    CFrameFixture fixture;
    fixture.Command("Exit")->trigger();
    QVERIFY(!fixture.frame->isVisible());

    fixture.frame->show();
    fixture.frame->activateWindow();
    // The Ctrl+Q shortcut fires only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(fixture.frame.get()));
    QTest::keyClick(fixture.frame.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!fixture.frame->isVisible());
}

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
