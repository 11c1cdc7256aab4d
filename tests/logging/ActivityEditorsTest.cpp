/*
 * Tests the exercise and other-activity editors on a fixture database. Each test opens a
 * CDialogTestBed, shapes the rows it needs with SQL, queues the expected CActivitySheet on a
 * CScriptedUser, then calls an editor, whose sheet that user plays. Results are checked by loading
 * the activity again by RefID and through CMessageBox's history. Exercise sheets carry details on
 * page 0 and optional values on page 1; other activities use a CDlgActivity details page.
 */
#include "DialogTestBed.h"
#include "FixtureDatabase.h"
#include "KitTestEnvironment.h"
#include "ScriptedUser.h"

#include <ActivityEditors.h>
#include <ActivitySheet.h>
#include <ActivityTimeEdit.h>
#include <DataHelper.h>
#include <DlgActivity.h>
#include <DlgExercise.h>
#include <DlgExerciseOptional.h>
#include <DurationEdit.h>
#include <LogEditorSet.h>
#include <OleDate.h>
#include <UpDown.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// Builds an unsaved activity for kProfileAnna half a day after kDay2, with the minutes held as its
// number of units.
CActivity NewActivity(CActivity::ActivityType type, float minutes)
{
    CActivity activity;
    activity.SetProfileID(fixture::kProfileAnna);
    activity.SetType(type);
    activity.SetDate(fixture::kDay2 + 0.5);
    activity.SetNumUnits(minutes);
    return activity;
}

// Reads the row back through the data layer by RefID, so checks see what was written, not the
// test's copy.
CActivity Stored(CDialogTestBed& log, uint32_t refId)
{
    CActivity activity;
    activity.SetRefID(refId);
    log.DataLayer().Load(&activity);
    return activity;
}

// Clears, then types key by key, so the field reacts as it would to a user's typing.
void Type(QLineEdit* field, const QString& text)
{
    field->clear();
    QTest::keyClicks(field, text);
}

// Null when the page at index is not a Page.
template <class Page> Page* PageOf(CActivitySheet& sheet, int index)
{
    return qobject_cast<Page*>(sheet.GetPage(index));
}

} // namespace

class ActivityEditorsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CKitTestEnvironment::Init(); }
    void init() { CMessageBox::ClearHistory(); }

    void exerciseNeedsTheProfileWeight_data();
    void exerciseNeedsTheProfileWeight();
    void exerciseIsCostedFromTheWeight_data();
    void exerciseIsCostedFromTheWeight();
    void exerciseNeedsAMinute();
    void optionalValuesAreStored();
    void otherActivityKeepsItsWholeCalories();
    void otherActivityAcceptsEmptyAndZero();
    void editorSetRoutesByType();
};

void ActivityEditorsTest::exerciseNeedsTheProfileWeight_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("new") << false;
    QTest::newRow("logged before") << true;
}

void ActivityEditorsTest::exerciseNeedsTheProfileWeight()
{
    QFETCH(bool, existing);
    CDialogTestBed log;
    // With no weight on the profile, the editor must refuse before opening any sheet.
    log.Exec("UPDATE Profiles SET Weight=0 WHERE RefID=100");
    CActivity activity =
        existing ? Stored(log, fixture::kActivityAnnaHike) : NewActivity(CActivity::eActivityExercise, 15);
    // A user with no steps turns any dialog into a failure, besides the DialogCount check.
    CScriptedUser user;
    QVERIFY(!CActivityEditors(log.Context()).EditExercise(nullptr, activity));
    QCOMPARE(user.DialogCount(), 0);
    QCOMPARE(CMessageBox::LastText(), CActivityEditors::NoWeightMessage());
    QCOMPARE(CMessageBox::History().back().icon, CMessageBox::Information);
}

void ActivityEditorsTest::exerciseIsCostedFromTheWeight_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("fat");
    // Both rows store the same body weight, in pounds and converted to kilograms, so calories
    // match and only the fat unit differs.
    QTest::newRow("imperial") << 0 << 110.0 << "0.14 lbs";
    QTest::newRow("metric") << 1 << 110.0 / CDataHelper::GetLbsInKg() << "55.00 g";
}

void ActivityEditorsTest::exerciseIsCostedFromTheWeight()
{
    QFETCH(int, metric);
    QFETCH(double, weight);
    QFETCH(QString, fat);
    CDialogTestBed log;
    log.Settings().SetUseMetricUnits(metric);
    log.Exec(
        QStringLiteral("UPDATE Profiles SET Weight=%1 WHERE RefID=100").arg(weight, 0, 'g', 17).toUtf8());
    CActivity activity = NewActivity(CActivity::eActivityExercise, 15);
    CScriptedUser user;
    user.Confirm<CActivitySheet>([&](CActivitySheet& sheet) {
        QCOMPARE(sheet.GetPageCount(), 3);
        auto* details = PageOf<CDlgExercise>(sheet, 0);
        QCOMPARE(details->GetDurationField()->Minutes(), 15);
        QCOMPARE(details->GetTypeList()->currentRow(), 0);
        details->GetDurationField()->SetMinutes(90);
        QCOMPARE(details->GetCaloriesField()->text(), QStringLiteral("495.00"));
        QCOMPARE(details->GetFatField()->text(), fat);
    });
    QVERIFY(CActivityEditors(log.Context()).EditExercise(nullptr, activity));
    const CActivity saved = Stored(log, activity.GetRefID());
    QCOMPARE(saved.GetNumUnits(), 90.0f);
    // The stored calories are per minute: 495 / 90 = 5.5.
    QVERIFY(qAbs(saved.GetNutrientData().GetCalories() - 5.5f) < 1e-4f);
    // Type row 0 is expected to be kExerciseHiking, whose description is saved with it.
    QCOMPARE(saved.GetReferenceID(), uint32_t(fixture::kExerciseHiking));
    QCOMPARE(QString::fromWCharArray(saved.GetDescription()), QStringLiteral("Hiking"));
    // The date chosen in NewActivity is kept.
    QCOMPARE(saved.GetDate(), fixture::kDay2 + 0.5);
}

void ActivityEditorsTest::exerciseNeedsAMinute()
{
    CDialogTestBed log;
    // The profile weight is set so the weight check passes; exercise 401 gets zero calories per
    // minute.
    log.Exec("UPDATE Profiles SET Weight=150 WHERE RefID=100; UPDATE Exercises SET CaloriesPerMinute=0 "
             "WHERE RefID=401");
    CActivity activity = Stored(log, fixture::kActivityAnnaHike);
    CScriptedUser user;
    user.Expect<CActivitySheet>([](CActivitySheet& sheet) {
        auto* details = PageOf<CDlgExercise>(sheet, 0);
        // With this data, row 1 shows N/A for both costs.
        details->GetTypeList()->setCurrentRow(1);
        // QCOMPARE returns without a value on failure, which the int-returning act cannot do, so
        // the checks run in a void lambda called at once.
        [&] {
            QCOMPARE(details->GetCaloriesField()->text(), QStringLiteral("N/A"));
            QCOMPARE(details->GetFatField()->text(), QStringLiteral("N/A"));
        }();
        // Zero minutes makes the sheet refuse Done; ConfirmDialog then cancels it, so the editor
        // returns false.
        details->GetDurationField()->SetMinutes(0);
        return CScriptedUser::ConfirmDialog(sheet);
    });
    QVERIFY(!CActivityEditors(log.Context()).EditExercise(nullptr, activity));
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("The duration must be at least 1 minute."));
    QCOMPARE(CMessageBox::History().back().icon, CMessageBox::Warning);
    // The stored activity keeps its fixture duration of 45 minutes.
    QCOMPARE(Stored(log, fixture::kActivityAnnaHike).GetNumUnits(), 45.0f);
}

void ActivityEditorsTest::optionalValuesAreStored()
{
    CDialogTestBed log;
    log.Exec("UPDATE Profiles SET Weight=150 WHERE RefID=100");
    CActivity activity = NewActivity(CActivity::eActivityExercise, 15);
    CScriptedUser user;
    user.Expect<CActivitySheet>([](CActivitySheet& sheet) {
        // Moves to page 1, the optional values.
        sheet.SetActivePage(1);
        auto* optional = PageOf<CDlgExerciseOptional>(sheet, 1);
        // The empty heart rate must be refused; an early Accepted return would save wrong data and
        // fail the checks below.
        Type(optional->GetHeartRateField(), "");
        // An empty field is refused on leaving the page and on "Done".
        if (sheet.SetActivePage(0) || CScriptedUser::ConfirmDialog(sheet) == QDialog::Accepted)
            return int(QDialog::Accepted);
        Type(optional->GetHeartRateField(), "120");
        Type(optional->GetPointsField(), "3");
        // The arrows stop at 60; a larger number typed is taken.
        optional->GetZoneField(0)->setValue(60);
        // One step up from 60 must stay at 60; otherwise act returns Rejected and the editor
        // returns false.
        optional->GetZoneField(0)->stepBy(1);
        if (optional->GetZoneField(0)->value() != 60)
            return int(QDialog::Rejected);
        optional->GetZoneField(0)->setValue(10);
        optional->GetZoneField(1)->setValue(20);
        // 75 is over the arrows' limit of 60 but is taken as set, and is stored.
        optional->GetZoneField(2)->setValue(75);
        return CScriptedUser::ConfirmDialog(sheet);
    });
    QVERIFY(CActivityEditors(log.Context()).EditExercise(nullptr, activity));
    // Two warnings: one for the refused page change, one for the refused Done.
    QCOMPARE(CMessageBox::History().size(), size_t(2));
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("Please enter an integer."));
    const CNutrientData data = Stored(log, activity.GetRefID()).GetNutrientData();
    // The optional values are stored in nutrient fields: heart rate as fat, points as points, and
    // the three zones as carbs, protein and fiber.
    QCOMPARE(data.GetFat(), 120.0f);
    QCOMPARE(data.GetPoints(), 3.0f);
    QCOMPARE(data.GetCarbs(), 10.0f);
    QCOMPARE(data.GetProtein(), 20.0f);
    QCOMPARE(data.GetFiber(), 75.0f);
}

void ActivityEditorsTest::otherActivityKeepsItsWholeCalories()
{
    CDialogTestBed log;
    CActivity activity = NewActivity(CActivity::eActivityOther, 30);
    CScriptedUser user;
    user.Confirm<CActivitySheet>([](CActivitySheet& sheet) {
        auto* details = PageOf<CDlgActivity>(sheet, 0);
        QCOMPARE(details->GetDurationField()->Minutes(), 30);
        Type(details->GetDescriptionField(), "Cycling to work");
        details->GetDurationField()->SetMinutes(45);
        Type(details->GetCaloriesField(), "200");
        details->GetTimeField()->setTime(QTime(7, 45));
    });
    QVERIFY(CActivityEditors(log.Context()).EditOtherActivity(nullptr, activity));
    const CActivity saved = Stored(log, activity.GetRefID());
    QCOMPARE(saved.GetNutrientData().GetCalories(), 200.0f);
    QCOMPARE(saved.GetNumUnits(), 45.0f);
    // Other activities store whole calories: the total is 200, not 200 times 45 minutes.
    QCOMPARE(saved.CalcTotalCalories(), 200.0);
    // Only the time of day changes; the date part of kDay2 must stay.
    QCOMPARE(COleDate::ToDate(saved.GetDate()), COleDate::ToDate(fixture::kDay2));
    QCOMPARE(COleDate::ToTime(saved.GetDate()), QTime(7, 45));
}

void ActivityEditorsTest::otherActivityAcceptsEmptyAndZero()
{
    CDialogTestBed log;
    CActivity activity = NewActivity(CActivity::eActivityOther, 30);
    CScriptedUser user;
    user.Expect<CActivitySheet>([](CActivitySheet& sheet) {
        auto* details = PageOf<CDlgActivity>(sheet, 0);
        // Zero minutes is allowed here; the empty calories field is what gets refused.
        details->GetDurationField()->SetMinutes(0);
        Type(details->GetCaloriesField(), "");
        if (CScriptedUser::ConfirmDialog(sheet) == QDialog::Accepted)
            return int(QDialog::Accepted);
        // After the refusal, 0 is accepted and saved with zero minutes.
        Type(details->GetCaloriesField(), "0");
        return CScriptedUser::ConfirmDialog(sheet);
    });
    QVERIFY(CActivityEditors(log.Context()).EditOtherActivity(nullptr, activity));
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("Please enter an integer."));
    QCOMPARE(Stored(log, activity.GetRefID()).GetNumUnits(), 0.0f);
}

void ActivityEditorsTest::editorSetRoutesByType()
{
    CDialogTestBed log;
    CLogEditorSet editors(log.Context());
    QVERIFY(editors.HasActivityEditors() && editors.HasJournalEditor());
    // The garden activity is an other activity, so viewing it opens the CDlgActivity page.
    CActivity garden = Stored(log, fixture::kActivityAnnaGarden);
    CScriptedUser user;
    user.Confirm<CActivitySheet>([](CActivitySheet& sheet) {
        QVERIFY(PageOf<CDlgActivity>(sheet, 0) != nullptr);
        Type(PageOf<CDlgActivity>(sheet, 0)->GetCaloriesField(), "260");
    });
    // Viewing an other activity edits it.
    QVERIFY(editors.ViewActivity(nullptr, garden));
    // The calories typed while viewing are stored.
    QCOMPARE(Stored(log, fixture::kActivityAnnaGarden).GetNutrientData().GetCalories(), 260.0f);
}

QTEST_MAIN(ActivityEditorsTest)
#include "ActivityEditorsTest.moc"
