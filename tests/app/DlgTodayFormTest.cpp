/*
 * Tests the daily summary form against the fixture database: the activity rows it lists, the six
 * caption/value pairs in calorie and nutrient modes, the weight label, and the commands that pass
 * activities and journal entries to the log editors. Most tests build a CSummaryFixture, which
 * opens a profile, picks a day and refreshes before any check. Some tests swap in CFakeLogEditors,
 * which record what the form passes and can save through callbacks as a real editor would. After
 * such a save the form must show the saved row or weight.
 */
#include "FakeLogEditors.h"
#include "FixtureDatabase.h"
#include "TestApp.h"

#include <ActivityItemDelegate.h>
#include <ActivityListCtrl.h>
#include <DlgTodayForm.h>
#include <Format.h>
#include <MessageBox.h>
#include <OleDate.h>

#include <DataHelper.h>

#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

// The fixture's days. kDay1 is the test clock's day, with a meal, an exercise and a weighed
// journal entry. kDay2 has one activity and a journal entry without a weight. kEmptyDay has
// nothing until a test inserts rows.
const QDate kDay1(2026, 12, 6);
const QDate kDay2(2026, 12, 7);
const QDate kEmptyDay(2026, 12, 8);

// The four strings a list row shows. The defaulted comparison lets QCOMPARE match a whole row at
// once.
struct CRow
{
    QString description, time, amount, calories;
    bool operator==(const CRow&) const = default;
};

// What the user reads in a row.
CRow RowOf(const QListWidget* list, int row)
{
    // Precondition: row lies within the list.
    const QListWidgetItem* item = list->item(row);
    return {item->text(), item->data(CActivityItemDelegate::eTimeRole).toString(),
            item->data(CActivityItemDelegate::eAmountRole).toString(),
            item->data(CActivityItemDelegate::eCaloriesRole).toString()};
}

// An activity of Anna's on the empty day at 12:00, with a fixed RefID.
void AddActivity(CTestApp& app, uint32_t refId, int type, const char* description, double calories,
                 double units, const char* notes)
{
    // Columns are positional, and each value is spliced into the SQL text, so description and
    // notes must hold no single quote. Callers use type 1 for a meal row, 2 for an exercise and 3
    // for another activity, as the rows they expect show.
    const QString sql =
        QStringLiteral(
            "INSERT INTO Activity VALUES (NULL, 100, %1, %2, '%3', %4, 0, 0, 0, 0, %5, 0, '%6', 0, %7, "
            "46000, 46000)")
            .arg(COleDate::FromDateTime(kEmptyDay, QTime(12, 0)), 0, 'f', 6)
            .arg(type)
            .arg(QString::fromLatin1(description))
            .arg(calories)
            .arg(units)
            .arg(QString::fromLatin1(notes))
            .arg(refId);
    app.Exec(qPrintable(sql));
}

// Opens a profile, shows one day and refreshes, so each test starts from a filled summary.
class CSummaryFixture
{
public:
    explicit CSummaryFixture(uint32_t profile = fixture::kProfileAnna, const QDate& day = kDay1)
    {
        // The stored last profile is the one the form shows. A value of 0 leaves no profile open,
        // as commandsNeedAnOpenProfile uses.
        app->GetSettings().SetLastProfileId(profile);
        form = std::make_unique<CDlgTodayForm>(app->Context(), app->GetLogEditors());
        form->SetSelectedDay(day);
        // The argument is the RefID of the row to select. With 0 the first row is current, as
        // dayWithActivities checks, while exerciseAndOtherActivityRows selects RefID 9002 this
        // way.
        form->RefreshSummary(0);
    }

    // The editors the form opens from now on; the application object keeps them.
    void UseEditors(std::unique_ptr<ILogEditors> editors)
    {
        // The form takes its reference before the pointer is moved away, because the reverse order
        // would dereference an empty pointer. The application then owns the editors.
        form->SetLogEditors(*editors);
        app->SetLogEditors(std::move(editors));
    }

    QStringList Captions() const
    {
        QStringList captions;
        // kPairCount pairs, six in the expected lists below.
        for (int i = 0; i < CDlgTodayForm::kPairCount; ++i)
            captions << form->GetCaption(i);
        return captions;
    }
    QStringList Values() const
    {
        QStringList values;
        for (int i = 0; i < CDlgTodayForm::kPairCount; ++i)
            values << form->GetValue(i);
        return values;
    }
    QListWidget* List() const { return form->GetList(); }

    // Declared before form, so the application is built first and destroyed after the form that
    // uses its context.
    CTestApp app;
    std::unique_ptr<CDlgTodayForm> form;
};

} // namespace

class DlgTodayFormTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CTestApp::InitEnvironment(); }
    // Each test starts with an empty message history, so History() checks see only that test's
    // boxes.
    void init() { CMessageBox::ClearHistory(); }

    void startsOnTodayWithItsPicture();
    void dayWithActivities();
    void emptyDay();
    void mealRows_data();
    void mealRows();
    void exerciseAndOtherActivityRows();
    void nutrientMode();
    void weightLabel_data();
    void weightLabel();
    void deleteRemovesTheActivity();
    void rowMenu();
    void newActivityGoesToTheEditor_data();
    void newActivityGoesToTheEditor();
    void journalEntryGoesToTheEditor();
    void commandsNeedAnOpenProfile();
    void activatedRowIsViewedAsACopy();
    void withoutAWeighingTheStartWeightCounts();
    void dayCommands();
};

void DlgTodayFormTest::startsOnTodayWithItsPicture()
{
    CTestApp app;
    CDlgTodayForm form(app->Context(), app->GetLogEditors());
    // Without SetSelectedDay the form opens on the test clock's day.
    QCOMPARE(form.GetSelectedDay(), kDay1);
    QCOMPARE(form.GetDatePicker()->text(), QStringLiteral("Sun, Dec 6, 2026"));
    QCOMPARE(form.GetWeightLabel()->font().bold(), true);
    QVERIFY(!form.GetModeButton()->icon().isNull());
}

void DlgTodayFormTest::dayWithActivities()
{
    CSummaryFixture summary;
    QCOMPARE(summary.List()->count(), 2);
    // "2x " ends in a space: two units of a default serving, whose name is not shown (see
    // mealRows).
    QCOMPARE(RowOf(summary.List(), 0), (CRow{"Apple", "8:00 AM", "2x ", "189 calories"}));
    QCOMPARE(RowOf(summary.List(), 1), (CRow{"Hiking", "5:30 PM", "45min", "315 calories"}));
    QCOMPARE(summary.List()->currentRow(), 0);
    QCOMPARE(summary.Captions(),
             QStringList({"Meals:", "Metabolism:", "Exercises:", "Total:", "Target:", "Points:"}));
    QCOMPARE(summary.form->GetValue(0), QStringLiteral("189"));
    QCOMPARE(summary.form->GetValue(2), QStringLiteral("315"));
    QCOMPARE(summary.form->GetValue(5), QStringLiteral("4.00"));
    // Total = meals - metabolism - exercises, as shown.
    const int metabolism = QLocale().toInt(summary.form->GetValue(1));
    QVERIFY(metabolism > 1000);
    // For example, a metabolism of 1,500 would give 189 - 1500 - 315 = -1,626.
    QCOMPARE(summary.form->GetValue(3), CFormat::Number(189 - metabolism - 315, false));
}

void DlgTodayFormTest::emptyDay()
{
    CSummaryFixture summary(fixture::kProfileAnna, kEmptyDay);
    QCOMPARE(summary.List()->count(), 0);
    // No journal entry on this day, so the weight label is hidden.
    QVERIFY(!summary.form->GetWeightLabel()->isVisibleTo(summary.form.get()));

    // The profile alone still gives the metabolism and the target.
    CProfile anna;
    anna.SetRefID(fixture::kProfileAnna);
    QVERIFY(summary.app->GetDataLayer().Load(&anna));
    // A blank entry dated on the day and an empty activity list stand for the empty day, so the
    // helper computes what the form should show.
    CJournalEntry blank;
    blank.SetEntryDate(COleDate::FromDate(kEmptyDay));
    CObjectListT<CActivity> none;
    DailySummary expected;
    CDataHelper(summary.app->GetSettings()).CalcDailySummary(anna, blank, none, expected);
    QVERIFY(expected.metabolism > 0);
    // Meals and exercises are 0, so the total is the negative metabolism and points are 0.00.
    QCOMPARE(summary.Values(), QStringList({"0", CFormat::Number(expected.metabolism, false), "0",
                                            CFormat::Number(-expected.metabolism, false),
                                            CFormat::Number(expected.target, false), "0.00"}));

    // The empty list says why it is empty.
    summary.form->resize(480, 600);
    // The fixed size keeps both grabs the same size, so they can differ only in what the list
    // paints.
    const QImage empty = summary.List()->grab().toImage();
    summary.form->SetSelectedDay(kDay1);
    const QImage full = summary.List()->grab().toImage();
    QVERIFY(empty != full);
    QCOMPARE(QString::fromLatin1(CActivityListCtrl::kEmptyText),
             QStringLiteral("No activity found for this day."));
}

void DlgTodayFormTest::mealRows_data()
{
    // Each case is 120 calories per unit, so 1.5 units give 180. A default serving adds no name
    // and one unit adds no multiplier, so one default serving shows nothing. Whole counts print
    // without decimals (2x) and others with two (1.50x).
    QTest::addColumn<double>("units");
    QTest::addColumn<QString>("serving");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("calories");
    QTest::newRow("one default serving") << 1.0 << "Default Serving"
                                         << ""
                                         << "120 calories";
    QTest::newRow("one and a half servings") << 1.5 << "1 cup"
                                             << "1.50x 1 cup"
                                             << "180 calories";
    QTest::newRow("one and a half default") << 1.5 << "Default Serving"
                                            << "1.50x "
                                            << "180 calories";
    QTest::newRow("one named serving") << 1.0 << "1 slice"
                                       << "1 slice"
                                       << "120 calories";
    QTest::newRow("two servings") << 2.0 << "1 bowl"
                                  << "2x 1 bowl"
                                  << "240 calories";
}

void DlgTodayFormTest::mealRows()
{
    QFETCH(double, units);
    QFETCH(QString, serving);
    QFETCH(QString, amount);
    QFETCH(QString, calories);
    CSummaryFixture summary(fixture::kProfileAnna, kEmptyDay);
    // The serving text goes into the notes column that AddActivity fills.
    AddActivity(summary.app, 9001, 1, "Porridge", 120, units, qPrintable(serving));
    // The insert bypasses the form, so it must be refreshed before the row is read.
    summary.form->RefreshSummary(0);
    QCOMPARE(RowOf(summary.List(), 0), (CRow{"Porridge", "12:00 PM", amount, calories}));
}

void DlgTodayFormTest::exerciseAndOtherActivityRows()
{
    CSummaryFixture summary(fixture::kProfileAnna, kEmptyDay);
    // Exercise calories are per unit of time: 8.4 × 95 minutes = 798, shown as 1h 35min. The other
    // activity's 250 is shown as stored for its 60 minutes.
    AddActivity(summary.app, 9001, 2, "Rowing", 8.4, 95, "");
    AddActivity(summary.app, 9002, 3, "Gardening", 250, 60, "");
    summary.form->RefreshSummary(9002);
    QCOMPARE(RowOf(summary.List(), 0), (CRow{"Rowing", "12:00 PM", "1h 35min", "798 calories"}));
    QCOMPARE(RowOf(summary.List(), 1), (CRow{"Gardening", "12:00 PM", "1h", "250 calories"}));
    QCOMPARE(summary.List()->currentRow(), 1);
    // The exercise value sums both kinds: 798 + 250 = 1,048, printed with a group separator.
    QCOMPARE(summary.form->GetValue(2), QStringLiteral("1,048"));
}

void DlgTodayFormTest::nutrientMode()
{
    CSummaryFixture summary;
    summary.List()->setCurrentRow(1);
    // Switching mode reloads the list, which moves the selection back to row 0, as checked below.
    summary.form->GetModeButton()->click();
    QVERIFY(summary.form->IsNutrientMode());
    QCOMPARE(summary.Captions(),
             QStringList({"Calories:", "Total fat:", "Carbs:", "Protein:", "Fiber:", "Points:"}));
    // Nutrients print with two decimals. Calories and points print as in calorie mode.
    QCOMPARE(summary.Values(), QStringList({"189", "0.73", "50.23", "1.09", "8.74", "4.00"}));
    QCOMPARE(summary.List()->currentRow(), 0);

    // A second click returns to the calorie captions and values.
    summary.form->GetModeButton()->click();
    QCOMPARE(summary.form->GetCaption(0), QStringLiteral("Meals:"));
    QCOMPARE(summary.form->GetValue(0), QStringLiteral("189"));
}

void DlgTodayFormTest::weightLabel_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("metric");
    QTest::addColumn<QString>("shown");
    // Only the unit name follows the metric setting; the number stays the same.
    QTest::newRow("weighed") << kDay1 << 0 << "141.50 lbs";
    QTest::newRow("weighed, metric") << kDay1 << 1 << "141.50 kgs";
    // A journal entry without a weight hides the label, just as having no entry does.
    QTest::newRow("entry without weight") << kDay2 << 0 << "";
    QTest::newRow("no entry") << kEmptyDay << 0 << "";
}

void DlgTodayFormTest::weightLabel()
{
    QFETCH(QDate, day);
    QFETCH(int, metric);
    QFETCH(QString, shown);
    CSummaryFixture summary;
    // Set before the day is chosen and refreshed, so the label is built with it.
    summary.app->GetSettings().SetUseMetricUnits(metric);
    summary.form->SetSelectedDay(day);
    summary.form->RefreshSummary(0);
    QLabel* weight = summary.form->GetWeightLabel();
    // Visibility is checked relative to the form, because the form itself is never shown.
    QCOMPARE(weight->isVisibleTo(summary.form.get()), !shown.isEmpty());
    if (!shown.isEmpty())
        QCOMPARE(weight->text(), shown);
}

void DlgTodayFormTest::deleteRemovesTheActivity()
{
    CSummaryFixture summary;
    summary.List()->setCurrentRow(1);
    summary.form->DeleteSelected();
    // Row 1 is the fixture activity with RefID 701. No confirmation box appears, as the empty
    // history shows.
    QCOMPARE(summary.app.QueryNumber("SELECT count(*) FROM Activity WHERE RefID=701"), 0.0);
    QCOMPARE(summary.List()->count(), 1);
    // With the only exercise gone, the exercise value is 0.
    QCOMPARE(summary.form->GetValue(2), QStringLiteral("0"));
    QVERIFY(CMessageBox::History().empty());
}

void DlgTodayFormTest::rowMenu()
{
    CSummaryFixture summary;
    auto editors = std::make_unique<CFakeLogEditors>();
    summary.UseEditors(std::move(editors));
    // Selects the row, fills a fresh menu from it and lists each entry, marking disabled ones.
    const auto items = [&](int row) {
        summary.List()->setCurrentRow(row);
        QMenu menu;
        summary.form->FillRowMenu(menu);
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts << action->text() + (action->isEnabled() ? "" : " (greyed)");
        return texts;
    };
    QCOMPARE(items(0), QStringList({"View", "Edit", "Delete"}));
    // On row 1 View is disabled, while Edit and Delete stay available.
    QCOMPARE(items(1), QStringList({"View (greyed)", "Edit", "Delete"}));
}

void DlgTodayFormTest::newActivityGoesToTheEditor_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("units");
    // The units expected in the activity given to the editor: none for a meal, 15 for an exercise
    // and 30 for another activity.
    QTest::newRow("meal") << int(CActivity::eActivityMeal) << 0.0;
    QTest::newRow("exercise") << int(CActivity::eActivityExercise) << 15.0;
    QTest::newRow("other activity") << int(CActivity::eActivityOther) << 30.0;
}

void DlgTodayFormTest::newActivityGoesToTheEditor()
{
    QFETCH(int, type);
    QFETCH(double, units);
    CSummaryFixture summary(fixture::kProfileAnna, kDay2);
    auto owned = std::make_unique<CFakeLogEditors>();
    CFakeLogEditors* editors = owned.get();
    summary.UseEditors(std::move(owned));
    CDataLayer& dataLayer = summary.app->GetDataLayer();
    // Saving and returning true makes the form treat the edit as done, so the list must then show
    // and select the new row.
    editors->onEdit = [&](CActivity& activity) {
        activity.SetDescription(L"New one");
        return dataLayer.Save(&activity, 0, 0, 0) != 0;
    };

    summary.form->NewActivity(static_cast<CActivity::ActivityType>(type));
    // Exactly one editor call. edited is copied before onEdit runs, so it holds what the form
    // prepared, not the new description.
    QCOMPARE(editors->edits, 1);
    const CActivity& given = editors->edited;
    QCOMPARE(given.GetProfileID(), uint32_t(fixture::kProfileAnna));
    QCOMPARE(int(given.GetType()), type);
    QCOMPARE(double(given.GetNumUnits()), units);
    // The shown day at the time of the clock (10:30 UTC), seconds 0.
    QCOMPARE(COleDate::ToDate(given.GetDate()), kDay2);
    QCOMPARE(COleDate::ToTime(given.GetDate()), QTime(10, 30));
    // kDay2's one existing row plus the new one.
    QCOMPARE(summary.List()->count(), 2);
    QCOMPARE(summary.List()->currentItem()->text(), QStringLiteral("New one"));
}

void DlgTodayFormTest::journalEntryGoesToTheEditor()
{
    CSummaryFixture summary;
    auto owned = std::make_unique<CFakeLogEditors>();
    CFakeLogEditors* editors = owned.get();
    summary.UseEditors(std::move(owned));
    // onJournal is not set yet, so the editor returns false and nothing is saved. It still
    // receives kDay1's stored entry.
    summary.form->EditJournalEntry();
    QCOMPARE(editors->journal.GetRefID(), uint32_t(fixture::kJournalAnnaDay1));
    QCOMPARE(editors->journal.GetWeight(), 141.5f);

    // A day without an entry: a new one of that day, saved by the editor, shows at once.
    summary.form->SetSelectedDay(kEmptyDay);
    CDataLayer& dataLayer = summary.app->GetDataLayer();
    editors->onJournal = [&](CJournalEntry& entry) {
        entry.SetWeight(139);
        return dataLayer.Save(&entry, 0, 0) != 0;
    };
    summary.form->EditJournalEntry();
    // RefID 0 marks an entry not yet stored. It is filled with the open profile and the shown day.
    QCOMPARE(editors->journal.GetRefID(), 0u);
    QCOMPARE(editors->journal.GetProfileId(), uint32_t(fixture::kProfileAnna));
    QCOMPARE(editors->journal.GetEntryDate(), COleDate::FromDate(kEmptyDay));
    // A whole weight prints without decimals (139 lbs), unlike a fractional one (141.50 lbs).
    QCOMPARE(summary.form->GetWeightLabel()->text(), QStringLiteral("139 lbs"));
}

void DlgTodayFormTest::commandsNeedAnOpenProfile()
{
    // Profile id 0 opens no profile.
    CSummaryFixture summary(0);
    auto owned = std::make_unique<CFakeLogEditors>();
    CFakeLogEditors* editors = owned.get();
    summary.UseEditors(std::move(owned));
    summary.form->NewActivity(CActivity::eActivityExercise);
    summary.form->EditJournalEntry();
    // Neither command reached an editor.
    QCOMPARE(editors->edits + editors->journalEdits, 0);
    QCOMPARE(summary.List()->count(), 0);
}

void DlgTodayFormTest::activatedRowIsViewedAsACopy()
{
    CSummaryFixture summary;
    auto owned = std::make_unique<CFakeLogEditors>();
    CFakeLogEditors* editors = owned.get();
    summary.UseEditors(std::move(owned));
    summary.List()->setCurrentRow(1);
    // Return activates the current row, and for this row the form calls the viewer, not the
    // editor.
    QTest::keyClick(summary.List(), Qt::Key_Return);
    QCOMPARE(editors->views, 1);
    QCOMPARE(editors->edited.GetRefID(), uint32_t(fixture::kActivityAnnaHike));
}

void DlgTodayFormTest::withoutAWeighingTheStartWeightCounts()
{
    // A new user of 180 lbs: no journal yet, no profile weight, the diet goal starting at 180.
    const auto metabolismOn = [](const char* sql) {
        // Each run builds its own application and database, so neither run sees the other's
        // changes.
        CTestApp app;
        app.Exec(
            "DELETE FROM Journal; UPDATE Profiles SET Weight=0, DietGoal_StartWeight=180 WHERE RefID=100");
        // "SELECT 1" changes nothing, which gives the start-weight-only case. The second run sets
        // the profile weight to the same 180.
        app.Exec(sql);
        app->GetSettings().SetLastProfileId(fixture::kProfileAnna);
        CDlgTodayForm form(app->Context(), app->GetLogEditors());
        form.SetSelectedDay(kEmptyDay);
        form.RefreshSummary(0);
        return QLocale().toInt(form.GetValue(1));
    };
    const int fromStartWeight = metabolismOn("SELECT 1");
    // Equal metabolisms show the start weight stands in for the missing weight.
    QCOMPARE(fromStartWeight, metabolismOn("UPDATE Profiles SET Weight=180 WHERE RefID=100"));
    // Keeps the equality from passing when both parses fail and give 0.
    QVERIFY(fromStartWeight > 1500);
}

void DlgTodayFormTest::dayCommands()
{
    CSummaryFixture summary(fixture::kProfileAnna, kDay2);
    // The form must be shown and active for the Alt key presses on the list to act as day
    // shortcuts.
    summary.form->show();
    QVERIFY(QTest::qWaitForWindowActive(summary.form.get()));
    // Alt+Left moves one day back.
    QTest::keyClick(summary.List(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(summary.form->GetSelectedDay(), kDay1);
    QCOMPARE(summary.List()->count(), 2);
    // Day button 2 moves on from kDay1 to kDay2.
    summary.form->GetDayButton(2)->click();
    QCOMPARE(summary.form->GetSelectedDay(), kDay2);
    QTest::keyClick(summary.List(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(summary.form->GetSelectedDay(), kEmptyDay);
    // Alt+Home returns to the clock's day.
    QTest::keyClick(summary.List(), Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(summary.form->GetSelectedDay(), kDay1);
}

QTEST_MAIN(DlgTodayFormTest)
#include "DlgTodayFormTest.moc"
