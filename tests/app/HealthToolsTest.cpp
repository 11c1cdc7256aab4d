/*
 * Tests the BMI and target heart rate dialogs against the fixture database, and drives the report
 * and tool commands of the main window's menu through a scripted user. Each dialog's Prepare fills
 * its labels from the open profile, or reports through a message box when it cannot. init clears
 * the message history so each test counts only its own boxes. One test pins the clock to another
 * instant and restores CTestApp::kNow before checking.
 */
#include "FixtureDatabase.h"
#include "ScriptedUser.h"
#include "TestApp.h"

#include <DlgDeleteOldData.h>
#include <DlgReportsBMI.h>
#include <DlgReportsGraphs.h>
#include <DlgReportsHeartRate.h>
#include <DlgTodayForm.h>
#include <MainFrame.h>
#include <MainMenu.h>
#include <MessageBox.h>

#include <ActivityListCtrl.h>
#include <Clock.h>

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Parses an ISO UTC timestamp and fixes the platform clock at it. Callers must put it back to
// CTestApp::kNow.
void PinClock(const char* iso)
{
    uint64_t now = 0;
    QVERIFY(platform::ParseIsoUtc(iso, now));
    platform::PinNow(now);
}

} // namespace

// The health calculators, and the report commands of the main window's menu.
class HealthToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CTestApp::InitEnvironment(); }
    void init() { CMessageBox::ClearHistory(); }

    void bmiCategory_data();
    void bmiCategory();
    void bmiOfTheOpenProfile();
    void bmiWithoutHeightOrWeight_data();
    void bmiWithoutHeightOrWeight();
    void heartRateZonesFollowTheRestingRate();
    void ageIsTheCalendarYearsSinceBirth();
    void menuRunsTheReports();
};

void HealthToolsTest::bmiCategory_data()
{
    QTest::addColumn<float>("bmi");
    QTest::addColumn<QString>("category");
    // Each boundary value falls in the higher category: 18.5 is Normal, 24.9 Overweight and 29.9
    // Obesity, while values just below stay in the lower one.
    QTest::newRow("below 18.5") << 18.49f << "Underweight";
    QTest::newRow("18.5") << 18.5f << "Normal (Ideal)";
    QTest::newRow("below 24.9") << 24.89f << "Normal (Ideal)";
    QTest::newRow("24.9") << 24.9f << "Overweight";
    QTest::newRow("below 29.9") << 29.89f << "Overweight";
    QTest::newRow("29.9") << 29.9f << "Obesity";
    QTest::newRow("45") << 45.f << "Obesity";
}

void HealthToolsTest::bmiCategory()
{
    QFETCH(float, bmi);
    QFETCH(QString, category);
    QCOMPARE(CDlgReportsBMI::Category(bmi), category);
}

void HealthToolsTest::bmiOfTheOpenProfile()
{
    CTestApp app;
    // Anna: 65 inches, her latest weight 140 lbs.
    app->GetSettings().SetLastProfileId(fixture::kProfileAnna);
    CDlgReportsBMI dialog(app->Context());
    // True means the profile's height and weight were usable and the labels are filled.
    QVERIFY(dialog.Prepare());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Body Mass Index and Ideal Weight"));
    QCOMPARE(dialog.GetBasedOn()->text(), QStringLiteral("Based on your weight of 140 lbs:"));
    QCOMPARE(dialog.GetBmi()->text(), QStringLiteral("23.35"));
    QCOMPARE(dialog.GetStatus()->text(), QStringLiteral("Normal (Ideal)"));
    QVERIFY(dialog.GetIdealWeight()->text().endsWith(QStringLiteral(" lbs")));
    // The range bounds are whole pounds.
    QCOMPARE(dialog.GetHealthyRange()->text(), QStringLiteral("110 lbs - 149 lbs"));
    QVERIFY(CMessageBox::History().empty());
}

void HealthToolsTest::bmiWithoutHeightOrWeight_data()
{
    QTest::addColumn<QString>("sql");
    // Either value at zero makes Prepare fail. Each case changes one column of the fixture
    // profile.
    QTest::newRow("no height") << "UPDATE Profiles SET Height=0 WHERE RefID=100";
    QTest::newRow("no weight") << "UPDATE Profiles SET Weight=0 WHERE RefID=100";
}

void HealthToolsTest::bmiWithoutHeightOrWeight()
{
    QFETCH(QString, sql);
    CTestApp app;
    app.Exec(sql.toUtf8().constData());
    app->GetSettings().SetLastProfileId(fixture::kProfileAnna);
    CDlgReportsBMI dialog(app->Context());
    // Prepare refuses, shows one information box and leaves the labels empty.
    QVERIFY(!dialog.Prepare());
    QCOMPARE(CMessageBox::History().size(), size_t(1));
    QCOMPARE(CMessageBox::History()[0].icon, CMessageBox::Information);
    QCOMPARE(
        CMessageBox::LastText(),
        QStringLiteral("You have not entered a valid height in your profile or weight in the Daily Journal "
                       "Entry.  These values are required to calculate BMI."));
    QVERIFY(dialog.GetBmi()->text().isEmpty());
}

void HealthToolsTest::heartRateZonesFollowTheRestingRate()
{
    CTestApp app;
    // Anna, born 1980, is 46 in 2026: at most 174 beats.
    app->GetSettings().SetLastProfileId(fixture::kProfileAnna);
    CDlgReportsHeartRate dialog(app->Context());
    QVERIFY(dialog.Prepare());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Target Heart Rate"));
    QCOMPARE(dialog.GetBasedOn()->text(), QStringLiteral("Based on your age of 46 years:"));
    // 220 - 46 = 174.
    QCOMPARE(dialog.GetMaxRate()->text(), QStringLiteral("174 bpm"));
    QCOMPARE(dialog.GetRestingRate()->text(), QStringLiteral("72"));
    // Reserve 102: 72 + 0.60, 0.75, 0.85, 0.90 of it.
    QCOMPARE(dialog.GetBeginner()->text(), QStringLiteral("133-149 bpm"));
    QCOMPARE(dialog.GetAdvanced()->text(), QStringLiteral("159-164 bpm"));

    QLineEdit* resting = dialog.GetRestingRate();
    resting->selectAll();
    // An emptied field leaves the zones as they were instead of using 0.
    QTest::keyClick(resting, Qt::Key_Backspace);
    QCOMPARE(dialog.GetBeginner()->text(), QStringLiteral("133-149 bpm"));
    QTest::keyClicks(resting, QStringLiteral("60"));
    // Reserve 114.
    QCOMPARE(dialog.GetBeginner()->text(), QStringLiteral("128-146 bpm"));
    // 60 + 96.9 → 157 and 60 + 102.6 → 163.
    QCOMPARE(dialog.GetAdvanced()->text(), QStringLiteral("157-163 bpm"));
    QVERIFY(CMessageBox::History().empty());
}

void HealthToolsTest::ageIsTheCalendarYearsSinceBirth()
{
    CTestApp app;
    app.Exec("UPDATE Profiles SET BirthYear=1950 WHERE RefID=100");
    app->GetSettings().SetLastProfileId(fixture::kProfileAnna);
    // The pinned instant is half an hour into a year, so the age is the difference of years, 58,
    // and 220 - 58 = 162.
    PinClock("2008-01-01T00:30:00Z");
    CDlgReportsHeartRate dialog(app->Context());
    const bool prepared = dialog.Prepare();
    // Restored before the check, since a failing QVERIFY returns at once and would leave the clock
    // pinned for later tests.
    PinClock(CTestApp::kNow);
    QVERIFY(prepared);
    QCOMPARE(dialog.GetBasedOn()->text(), QStringLiteral("Based on your age of 58 years:"));
    QCOMPARE(dialog.GetMaxRate()->text(), QStringLiteral("162 bpm"));
}

void HealthToolsTest::menuRunsTheReports()
{
    CTestApp app;
    app->GetSettings().SetLastProfileId(fixture::kProfileAnna);
    // Start opens the stored profile, so the summary of the chosen day is in front.
    CMainFrame frame(app.App());
    frame.GetTodayForm()->SetSelectedDay(QDate(2026, 12, 6));
    frame.show();
    frame.Start();
    const auto command = [&](const char* path) { return frame.GetMenu()->Find(QString::fromUtf8(path)); };
    QCOMPARE(frame.GetTodayForm()->GetList()->count(), 2);

    CScriptedUser user;
    // Steps answer dialogs in the order they open. The graphs, BMI and heart rate dialogs are
    // cancelled. The deletion dialog gets a one-day range and is confirmed, and its question box
    // is answered Yes.
    user.Cancel<CDlgReportsGraphs>([](CDlgReportsGraphs& graphs) { QVERIFY(graphs.IsLoaded()); })
        .Cancel<CDlgReportsBMI>()
        .Cancel<CDlgReportsHeartRate>()
        .Confirm<CDlgDeleteOldData>([](CDlgDeleteOldData& deletion) {
            deletion.GetFromDate()->setDate(QDate(2026, 12, 6));
            deletion.GetToDate()->setDate(QDate(2026, 12, 6));
        })
        .Answer(CMessageBox::AnswerYes);
    command("Reports && Calculators/Generate Graphs")->trigger();
    command("Reports && Calculators/BMI && Ideal Weight")->trigger();
    command("Reports && Calculators/Target Heart Rate")->trigger();
    command("Tools/Delete Old Data...")->trigger();
    // Every scripted step was used, so each command opened its dialog.
    QCOMPARE(user.Pending(), 0);
    // The summary shows the day emptied at once.
    QCOMPARE(frame.GetTodayForm()->GetList()->count(), 0);
}

QTEST_MAIN(HealthToolsTest)
#include "HealthToolsTest.moc"
