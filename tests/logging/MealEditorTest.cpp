/*
 * Drives the meal editor through scripted dialogs against a fresh fixture database and checks what
 * gets stored. Each test queues the user's answers to the find-food dialog, the meal sheet or the
 * summary on a CScriptedUser, then calls LogOrEditMeal or ViewMeal, which opens those dialogs in
 * turn. The queued handlers fill in fields and then confirm or cancel. Results are read back by
 * reloading the activity through the data layer or by SQL on the file. Warnings are read from the
 * message box history, which init clears before each test.
 */
#include "DialogTestBed.h"
#include "FixtureDatabase.h"
#include "KitTestEnvironment.h"
#include "PickFood.h"
#include "ScriptedUser.h"

#include <DecimalField.h>
#include <DlgFindFood.h>
#include <DlgFoodNutrients.h>
#include <DlgMeal.h>
#include <DlgMealSummary.h>
#include <DlgPickFood.h>
#include <DropList.h>
#include <MealEditor.h>
#include <MealSheet.h>
#include <MessageBox.h>
#include <UpDown.h>

#include <Activity.h>

#include <FoodListModel.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include <string>

namespace {

// A food of 100 calories per 100 g with a cup of 240 g and an ounce of 28 g, and one without servings.
const char* const kServingFoods =
    "INSERT INTO Foods VALUES (9, 'Milk', 200, 100, 3, 1, 5, 0, '1 cup', 240, '1 ounce', 28, 2, 0, '', 0, 310, "
    "39598, 39598);"
    "INSERT INTO Foods VALUES (10, 'Plain rice', 0, 130, 2, 0.3, 28, 0.4, '', 0, '', 0, 3, 0, '', 0, 311, 39598, "
    "39598);";

// Dates count in days, so kDay1 + 0.5 is noon of the first fixture day; the meal is not stored
// until LogOrEditMeal saves it and sets its RefID.
CActivity NewMeal()
{
    CActivity meal;
    meal.SetProfileID(fixture::kProfileAnna);
    meal.SetType(CActivity::eActivityMeal);
    meal.SetDate(fixture::kDay1 + 0.5);
    return meal;
}

// Reloads the stored meal by its RefID; if the row is missing, qFatal stops the whole test run,
// not only the current test.
CActivity Stored(CDialogTestBed& bed, uint32_t refId)
{
    CActivity meal;
    meal.SetRefID(refId);
    if (!bed.DataLayer().Load(&meal))
        qFatal("meal missing");
    return meal;
}

// Row 1 of the favorites list is confirmed; the tests then expect Apple, so the fixture's
// favorites must keep Apple in that row.
void PickFavoriteApple(CScriptedUser& user)
{
    user.Confirm<CDlgFindFood>([](CDlgFindFood& dialog) { dialog.GetFavoritesList()->setCurrentIndex(1); });
}

// Counts every row of Activity, so tests compare the count before and after instead of checking a
// fixed number.
int MealCount(CDialogTestBed& bed)
{
    return static_cast<int>(bed.QueryNumber("SELECT COUNT(*) FROM Activity"));
}

// Collects the text of each message box shown since init cleared the history.
QStringList Messages()
{
    QStringList texts;
    for (const CMessageBox::Shown& shown : CMessageBox::History())
        texts << shown.text;
    return texts;
}

void Retype(QLineEdit* field, const QString& text)
{
    // Select-all and Backspace empty the field through key events, and the new text is then typed
    // a key at a time, so the field reacts as it would to a user.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

} // namespace

class MealEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CKitTestEnvironment::Init(); }
    // Each test starts with an empty message history, so Messages() holds only that test's
    // warnings.
    void init() { CMessageBox::ClearHistory(); }

    void manualMealIsTypedIn();
    void detailsPageRefusesWhatIsMissing_data();
    void detailsPageRefusesWhatIsMissing();
    void nutrientsTypedOnTheShownSheetAreSaved();
    void foodIsLoggedWithoutTheSheet_data();
    void foodIsLoggedWithoutTheSheet();
    void cancellingTheSheetRemovesTheNewMeal();
    void sheetEditsTheNewMeal();
    void fractions_data();
    void fractions();
    void foodWithoutServings();
    void servingChangeRecalculatesTheNutrients_data();
    void servingChangeRecalculatesTheNutrients();
    void customMealIsLoggedWithItsComponents();
    void favoriteIsSavedEvenWhenTheMealIsNot();
    void timeChangesOnlyTheTimeOfDay();
    void summaryShowsTheTotals();
    void summaryOfACustomMealListsItsComponents();
    void editFromTheSummaryReportsTheSave();
    void cancelledLocateLogsNothing();
};

void MealEditorTest::manualMealIsTypedIn()
{
    CDialogTestBed bed;
    CActivity meal = NewMeal();
    CScriptedUser user;
    // The manual option skips the food lookup and goes straight to the sheet with no food picked.
    user.Confirm<CDlgFindFood>([](CDlgFindFood& dialog) { dialog.GetManualOption()->setChecked(true); })
        .Confirm<CMealSheet>([](CMealSheet& sheet) {
            CDlgMeal* details = sheet.GetDetailsPage();
            QVERIFY(details->GetFavoriteBox()->isHidden());
            QCOMPARE(details->GetServingList()->currentText(), QStringLiteral("Default Serving"));
            QVERIFY(!details->GetServingList()->isEnabled());
            details->GetDescriptionField()->setText(QStringLiteral("French toast"));
            // A typed-in meal's nutrients are all the user's.
            CDlgFoodNutrients* nutrients = sheet.GetNutrientsPage();
            // All six nutrient fields are open; the checks below read back field 0 as calories and
            // field 3 as protein.
            for (int i = 0; i < 6; ++i)
                QVERIFY(nutrients->GetField(i)->isEnabled());
            Retype(nutrients->GetField(0), QStringLiteral("310.5"));
            Retype(nutrients->GetField(3), QStringLiteral("9"));
        });
    // LogOrEditMeal returns true once the meal is saved, and the meal then carries the RefID it
    // was stored under.
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    const CActivity stored = Stored(bed, meal.GetRefID());
    QCOMPARE(QString::fromWCharArray(stored.GetDescription()), QStringLiteral("French toast"));
    // A typed-in meal refers to no food, counts one unit and stores the serving text in its notes.
    QCOMPARE(stored.GetReferenceID(), 0u);
    QCOMPARE(stored.GetNumUnits(), 1.0f);
    QCOMPARE(QString::fromWCharArray(stored.GetNotes()), QStringLiteral("Default Serving"));
    QCOMPARE(stored.GetNutrientData().GetCalories(), 310.5f);
    QCOMPARE(stored.GetNutrientData().GetProtein(), 9.0f);
}

void MealEditorTest::detailsPageRefusesWhatIsMissing_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("message");
    // A description of spaces only is refused like an empty one, and a decimal quantity fails the
    // integer check.
    QTest::newRow("no description") << ""
                                    << "1"
                                    << "Please describe what you ate (e.g: french toast).";
    QTest::newRow("blank description") << "  "
                                       << "1"
                                       << "Please describe what you ate (e.g: french toast).";
    QTest::newRow("no quantity") << "Toast"
                                 << ""
                                 << "Please enter an integer.";
    QTest::newRow("not a quantity") << "Toast"
                                    << "1.5"
                                    << "Please enter an integer.";
}

void MealEditorTest::detailsPageRefusesWhatIsMissing()
{
    QFETCH(QString, description);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    CDialogTestBed bed;
    CActivity meal = Stored(bed, fixture::kActivityAnnaBreakfast);
    CScriptedUser user;
    // Confirm and the switch to the nutrients page are both refused, and each shows the warning,
    // hence two messages; the sheet is then cancelled, so nothing is saved.
    user.Cancel<CMealSheet>([&](CMealSheet& sheet) {
        sheet.GetDetailsPage()->GetDescriptionField()->setText(description);
        // The quantity field's inner line edit takes the raw text, so an empty or decimal entry
        // reaches the check.
        sheet.GetDetailsPage()->GetQuantityField()->findChild<QLineEdit*>()->setText(quantity);
        QVERIFY(!sheet.Confirm());
        QVERIFY(!sheet.SetActivePage(1));
    });
    QVERIFY(!CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    QCOMPARE(Messages(), QStringList({message, message}));
    QCOMPARE(CMessageBox::History().front().icon, CMessageBox::Warning);
}

void MealEditorTest::nutrientsTypedOnTheShownSheetAreSaved()
{
    CDialogTestBed bed;
    CActivity meal = Stored(bed, fixture::kActivityBenLunch);
    CScriptedUser user;
    user.Expect<CMealSheet>([](CMealSheet& sheet) {
        sheet.show();
        // QVERIFY and QCOMPARE return from the function they are in when they fail; each sits in
        // an immediately called lambda because this handler must return a value.
        [&] { QVERIFY(sheet.SetActivePage(1)); }();
        QLineEdit* calories = sheet.GetNutrientsPage()->GetField(0);
        // Not a number: the page stays.
        Retype(calories, QString());
        [&] { QVERIFY(!sheet.Confirm()); }();
        [&] { QCOMPARE(Messages(), QStringList({"Please enter a number."})); }();
        Retype(calories, QStringLiteral("205.25"));
        return CScriptedUser::ConfirmDialog(sheet);
    });
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    const CActivity stored = Stored(bed, meal.GetRefID());
    QCOMPARE(stored.GetNutrientData().GetCalories(), 205.25f);
    // The fields left alone keep their values, not the two decimals they show.
    QCOMPARE(stored.GetNutrientData().GetFat(), 8.0f);
}

void MealEditorTest::foodIsLoggedWithoutTheSheet_data()
{
    QTest::addColumn<int>("autoCalc");
    QTest::newRow("points of the food") << 0;
    QTest::newRow("points recalculated") << 1;
}

void MealEditorTest::foodIsLoggedWithoutTheSheet()
{
    QFETCH(int, autoCalc);
    CDialogTestBed bed;
    // With instant edit off, picking a food logs it at once and no sheet opens.
    bed.Settings().SetMealInstantEdit(0);
    bed.Settings().SetAutoCalcWWPoints(autoCalc);
    CActivity meal = NewMeal();
    CScriptedUser user;
    PickFavoriteApple(user);
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    const CActivity stored = Stored(bed, meal.GetRefID());
    QCOMPARE(QString::fromWCharArray(stored.GetDescription()), QStringLiteral("Apple"));
    QCOMPARE(stored.GetReferenceID(), uint32_t(fixture::kFoodApple));
    QCOMPARE(QString::fromWCharArray(stored.GetNotes()), QStringLiteral("1 medium"));
    QCOMPARE(stored.GetNumUnits(), 1.0f);
    // One medium apple of 182 g at 52 calories per 100 g.
    QVERIFY(qAbs(stored.GetNutrientData().GetCalories() - 94.64f) < 0.01f);
    CActivity recalculated = stored;
    recalculated.RecalcWWPoints();
    // Points stored as the food has them scale with the serving: 1.1 per 100 g times 1.82 for 182
    // g gives 2.002. Recalculated points come from RecalcWWPoints on a copy, so the formula is not
    // restated here.
    const float expectedPoints = autoCalc ? recalculated.GetNutrientData().GetPoints() : 1.1f * 1.82f;
    QVERIFY(qAbs(stored.GetNutrientData().GetPoints() - expectedPoints) < 0.001f);
}

void MealEditorTest::cancellingTheSheetRemovesTheNewMeal()
{
    CDialogTestBed bed;
    const int before = MealCount(bed);
    CActivity meal = NewMeal();
    CScriptedUser user;
    PickFavoriteApple(user);
    // With instant edit on, the picked food is saved before the sheet opens, so the handler sees
    // one more row; cancelling must delete it again.
    user.Cancel<CMealSheet>([&](CMealSheet&) { QCOMPARE(MealCount(bed), before + 1); });
    QVERIFY(!CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    // Cancelling returns false and leaves the count where it started.
    QCOMPARE(MealCount(bed), before);
}

void MealEditorTest::sheetEditsTheNewMeal()
{
    CDialogTestBed bed;
    CActivity meal = NewMeal();
    CScriptedUser user;
    PickFavoriteApple(user);
    user.Confirm<CMealSheet>([](CMealSheet& sheet) {
        CDlgMeal* details = sheet.GetDetailsPage();
        QCOMPARE(details->GetServingList()->currentText(), QStringLiteral("1 medium"));
        QVERIFY(details->GetFavoriteBox()->isChecked());
        // Quantity 2 with fraction row 4, a half, gives the 2.5 units checked below.
        details->GetQuantityField()->setValue(2);
        details->GetFractionList()->setCurrentIndex(4);
    });
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    QCOMPARE(Stored(bed, meal.GetRefID()).GetNumUnits(), 2.5f);
}

void MealEditorTest::fractions_data()
{
    QTest::addColumn<float>("numUnits");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("fraction");
    QTest::newRow("2.5") << 2.5f << 2 << "1/2";
    QTest::newRow("1.333") << 1.333f << 1 << "1/3";
    // A whole part of 0 is shown for 0.75, and a whole 3 shows "--" in place of a fraction.
    QTest::newRow("0.75") << 0.75f << 0 << "3/4";
    QTest::newRow("1.666") << 1.666f << 1 << "2/3";
    QTest::newRow("3") << 3.0f << 3 << "--";
    // Values no row shows, from an import or a synchronisation.
    QTest::newRow("1.4") << 1.4f << 1 << "";
    // 1.3 and 2.55 are shown as the nearby 1/3 and 1/2, while 1.4 matches no row and leaves the
    // text empty.
    QTest::newRow("1.3") << 1.3f << 1 << "1/3";
    QTest::newRow("2.55") << 2.55f << 2 << "1/2";
}

void MealEditorTest::fractions()
{
    QFETCH(float, numUnits);
    QFETCH(int, quantity);
    QFETCH(QString, fraction);
    CDialogTestBed bed;
    CActivity meal = Stored(bed, fixture::kActivityAnnaBreakfast);
    meal.SetNumUnits(numUnits);
    // The units are written first, so the sheet opens on them.
    QVERIFY(bed.DataLayer().Save(&meal, 0, 0, 0));
    CScriptedUser user;
    // An existing meal shows its stored units split into a whole quantity and a fraction row.
    user.Confirm<CMealSheet>([&](CMealSheet& sheet) {
        QCOMPARE(sheet.GetDetailsPage()->GetQuantityField()->value(), quantity);
        QCOMPARE(sheet.GetDetailsPage()->GetFractionList()->currentText(), fraction);
    });
    // Untouched, the quantity is stored as it was.
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    QCOMPARE(Stored(bed, meal.GetRefID()).GetNumUnits(), numUnits);

    // Chosen, it is the whole number plus the fraction.
    user.Confirm<CMealSheet>(
        [](CMealSheet& sheet) { sheet.GetDetailsPage()->GetFractionList()->setCurrentIndex(1); });
    // The same user holds the handler for this second run; fraction row 1 adds an eighth, so 2.5
    // is stored as 2.125 and 0.75 as 0.125.
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    QCOMPARE(Stored(bed, meal.GetRefID()).GetNumUnits(), float(quantity) + 0.125f);
}

void MealEditorTest::foodWithoutServings()
{
    CDialogTestBed bed;
    bed.Exec(kServingFoods);
    bed.Settings().SetMealInstantEdit(0);
    CActivity meal = NewMeal();
    CScriptedUser user;
    // Plain rice has empty serving texts, so logging it directly stores empty notes.
    PickBySearch(user, QStringLiteral("rice"), QStringLiteral("Plain rice"));
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    QCOMPARE(QString::fromWCharArray(Stored(bed, meal.GetRefID()).GetNotes()), QString());

    // Opened in the sheet, the food offers only the fixed Default Serving, and confirming then
    // writes that text to the notes.
    user.Confirm<CMealSheet>([](CMealSheet& sheet) {
        QComboBox* servings = sheet.GetDetailsPage()->GetServingList();
        QCOMPARE(servings->count(), 1);
        QCOMPARE(servings->currentText(), QStringLiteral("Default Serving"));
        QVERIFY(!servings->isEnabled());
    });
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    QCOMPARE(QString::fromWCharArray(Stored(bed, meal.GetRefID()).GetNotes()),
             QStringLiteral("Default Serving"));
}

void MealEditorTest::servingChangeRecalculatesTheNutrients_data()
{
    QTest::addColumn<bool>("nutrientsSeenFirst");
    QTest::newRow("nutrients never shown") << false;
    // The page was shown before the change and not again: its fields follow the new values.
    QTest::newRow("nutrients shown before the change") << true;
}

void MealEditorTest::servingChangeRecalculatesTheNutrients()
{
    QFETCH(bool, nutrientsSeenFirst);
    CDialogTestBed bed;
    bed.Exec(kServingFoods);
    bed.Settings().SetMealInstantEdit(0);
    CActivity meal = NewMeal();
    CScriptedUser user;
    PickBySearch(user, QStringLiteral("milk"), QStringLiteral("Milk"));
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    // The first serving, a 240 g cup, is logged: 100 calories per 100 g gives 240.
    QCOMPARE(Stored(bed, meal.GetRefID()).GetNutrientData().GetCalories(), 240.0f);

    user.Confirm<CMealSheet>([&](CMealSheet& sheet) {
        CDlgFoodNutrients* nutrients = sheet.GetNutrientsPage();
        // Factory nutrients follow the serving: only the points are the user's.
        for (int i = 0; i < 5; ++i)
            QVERIFY(!nutrients->GetField(i)->isEnabled());
        QVERIFY(nutrients->GetField(5)->isEnabled());
        if (nutrientsSeenFirst) {
            QVERIFY(sheet.SetActivePage(1));
            QVERIFY(sheet.SetActivePage(0));
        }
        // Serving row 1 is the 28 g ounce, so the calories field changes to 28 at once.
        sheet.GetDetailsPage()->GetServingList()->setCurrentIndex(1);
        QCOMPARE(nutrients->GetField(0)->Value(), std::optional<double>(28.0));
    });
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    const CActivity stored = Stored(bed, meal.GetRefID());
    QCOMPARE(QString::fromWCharArray(stored.GetNotes()), QStringLiteral("1 ounce"));
    // The ounce is 0.28 of 100 g, so 1 g of fat per 100 g becomes 0.28 g.
    QCOMPARE(stored.GetNutrientData().GetCalories(), 28.0f);
    QVERIFY(qAbs(stored.GetNutrientData().GetFat() - 0.28f) < 0.0001f);
}

void MealEditorTest::customMealIsLoggedWithItsComponents()
{
    CDialogTestBed bed;
    CActivity meal = NewMeal();
    CScriptedUser user;
    // Instant edit is on, yet a custom meal opens no sheet.
    PickBySearch(user, QStringLiteral("Lunch"), QStringLiteral("Lunch"));
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    CActivity stored = Stored(bed, meal.GetRefID());
    QCOMPARE(QString::fromWCharArray(stored.GetNotes()), QStringLiteral("<Custom Meal>"));
    // A medium apple (182 g) and two slices of bread (28 g each).
    QVERIFY(qAbs(stored.GetNutrientData().GetCalories() - (94.64f + 2 * 69.16f)) < 0.01f);

    // On a custom meal only the points field is open, and the notes keep the custom meal marker
    // after the edit.
    user.Confirm<CMealSheet>([](CMealSheet& sheet) {
        QVERIFY(!sheet.GetDetailsPage()->GetServingList()->isEnabled());
        for (int i = 0; i < 5; ++i)
            QVERIFY(!sheet.GetNutrientsPage()->GetField(i)->isEnabled());
        Retype(sheet.GetNutrientsPage()->GetField(5), QStringLiteral("7"));
    });
    // The reloaded copy is passed, so the edit starts from what was stored.
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, stored));
    stored = Stored(bed, meal.GetRefID());
    QCOMPARE(stored.GetNutrientData().GetPoints(), 7.0f);
    QCOMPARE(QString::fromWCharArray(stored.GetNotes()), QStringLiteral("<Custom Meal>"));
}

void MealEditorTest::favoriteIsSavedEvenWhenTheMealIsNot()
{
    CDialogTestBed bed;
    // The trigger aborts every UPDATE on Activity, so saving the edited meal fails and
    // LogOrEditMeal returns false.
    bed.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON Activity BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    CActivity meal = Stored(bed, fixture::kActivityAnnaBreakfast);
    CScriptedUser user;
    user.Confirm<CMealSheet>([](CMealSheet& sheet) {
        QVERIFY(sheet.GetDetailsPage()->GetFavoriteBox()->isChecked());
        sheet.GetDetailsPage()->GetFavoriteBox()->setChecked(false);
    });
    QVERIFY(!CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    // The cleared favorite flag still reached the food with RefID 300.
    QCOMPARE(bed.QueryNumber("SELECT IsFavorite FROM Foods WHERE RefID = 300"), 0.0);
}

void MealEditorTest::timeChangesOnlyTheTimeOfDay()
{
    CDialogTestBed bed;
    CActivity meal = Stored(bed, fixture::kActivityAnnaBreakfast);
    const double date = meal.GetDate();
    CScriptedUser user;
    // Untouched, the stored time stays to the second.
    user.Confirm<CMealSheet>();
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    QCOMPARE(Stored(bed, meal.GetRefID()).GetDate(), date);

    user.Confirm<CMealSheet>([](CMealSheet& sheet) {
        // The picker hides seconds; setting 12:15 must give kDay1 plus 12.25/24 of a day, about
        // 0.5104, with the day unchanged.
        QCOMPARE(sheet.GetDetailsPage()->GetTimePicker()->displayFormat().contains('s'), false);
        sheet.GetDetailsPage()->GetTimePicker()->setTime(QTime(12, 15));
    });
    QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    QVERIFY(qAbs(Stored(bed, meal.GetRefID()).GetDate() - (fixture::kDay1 + 12.25 / 24)) < 1e-6);
}

void MealEditorTest::summaryShowsTheTotals()
{
    CDialogTestBed bed;
    CActivity meal = Stored(bed, fixture::kActivityAnnaBreakfast);
    CDlgMealSummary summary(bed.Context(), meal, {});
    QCOMPARE(summary.windowTitle(), QStringLiteral("Apple"));
    // Two servings of 94.64 calories.
    QCOMPARE(summary.GetValue(0)->text(), QStringLiteral("189.28 cal"));
    // Values show two decimals with their units; caption and value 5 form the points row.
    QCOMPARE(summary.GetValue(1)->text(), QStringLiteral("50.23 g"));
    QCOMPARE(summary.GetValue(5)->text(), QStringLiteral("4.00"));
    QVERIFY(!summary.GetCaption(5)->isHidden());
    // No serving text: no serving line; no components.
    QVERIFY(summary.GetCaption(6)->isHidden());
    QVERIFY(summary.GetComponentList()->isHidden());

    // With zero points the points row is hidden, and serving text in the notes brings up row 6.
    meal.GetNutrientData().SetPoints(0);
    meal.SetNotes(L"1 medium");
    CDlgMealSummary withServing(bed.Context(), meal, {});
    QVERIFY(withServing.GetCaption(5)->isHidden() && withServing.GetValue(5)->isHidden());
    QVERIFY(!withServing.GetCaption(6)->isHidden());
    QCOMPARE(withServing.GetValue(6)->text(), QStringLiteral("1 medium"));
}

void MealEditorTest::summaryOfACustomMealListsItsComponents()
{
    CDialogTestBed bed;
    CActivity meal = NewMeal();
    meal.SetDescription(L"Lunch");
    meal.SetReferenceID(fixture::kFoodLunchMeal);
    meal.SetNotes(L"<Custom Meal>");
    meal.SetNumUnits(1);
    CDlgMealSummary summary(bed.Context(), meal, {});
    QTreeWidget* list = summary.GetComponentList();
    QVERIFY(!list->isHidden());
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Food"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Qty."));
    QCOMPARE(list->headerItem()->text(2), QStringLiteral("Cal."));
    // There are two components: the apple, then two slices of bread at 69.16 calories each, 138.32
    // in all.
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Apple"));
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("2.00"));
    QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("138.32"));
    // Column 0 is 150 pixels at 96 dpi, scaled to the screen and rounded to the nearest pixel: at
    // 144 dpi, (21600 + 48) / 96 gives 225.
    QCOMPARE(list->columnWidth(0), (list->logicalDpiX() * 150 + 48) / 96);

    QTreeWidget other;
    // With no food the list gets one column and the total is 0; with the lunch meal the total is
    // 94.64 + 138.32 = 232.96.
    QCOMPARE(FillComponentList(bed.DataLayer(), 0, other, true), 0.0f);
    QCOMPARE(other.columnCount(), 1);
    QVERIFY(qAbs(FillComponentList(bed.DataLayer(), fixture::kFoodLunchMeal, other, true) - 232.96f) < 0.01f);
}

void MealEditorTest::editFromTheSummaryReportsTheSave()
{
    CDialogTestBed bed;
    CActivity meal = Stored(bed, fixture::kActivityAnnaBreakfast);
    CScriptedUser user;
    // Expect hands the summary to a handler that chooses its result; here the handler accepts
    // after the edit.
    user.Expect<CDlgMealSummary>([](CDlgMealSummary& summary) {
            // Edit runs the queued sheet handler; once the sheet saves quantity 3, the summary
            // shows 3 × 94.64 = 283.92.
            summary.Edit();
            [&] { QCOMPARE(summary.GetValue(0)->text(), QStringLiteral("283.92 cal")); }();
            summary.accept();
            return summary.result();
        })
        .Confirm<CMealSheet>(
            [](CMealSheet& sheet) { sheet.GetDetailsPage()->GetQuantityField()->setValue(3); });
    // ViewMeal returns true here because an edit made from the summary was saved.
    QVERIFY(CMealEditor(bed.Context()).ViewMeal(nullptr, meal));
    QCOMPARE(Stored(bed, meal.GetRefID()).GetNumUnits(), 3.0f);

    // Looked at only, or the edit cancelled: nothing to reload.
    user.Expect<CDlgMealSummary>([](CDlgMealSummary& summary) {
            summary.Edit();
            summary.accept();
            return summary.result();
        })
        .Cancel<CMealSheet>();
    QVERIFY(!CMealEditor(bed.Context()).ViewMeal(nullptr, meal));
    user.Confirm<CDlgMealSummary>();
    QVERIFY(!CMealEditor(bed.Context()).ViewMeal(nullptr, meal));
}

void MealEditorTest::cancelledLocateLogsNothing()
{
    CDialogTestBed bed;
    const int before = MealCount(bed);
    CActivity meal = NewMeal();
    CScriptedUser user;
    // Cancelling the find dialog ends logging before anything is stored.
    user.Cancel<CDlgFindFood>();
    QVERIFY(!CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    // A search that finds nothing ends the same way.
    user.Confirm<CDlgFindFood>([](CDlgFindFood& dialog) {
        dialog.GetSearchOption()->setChecked(true);
        dialog.GetSearchField()->setText(QStringLiteral("no such food"));
    });
    QVERIFY(!CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    QCOMPARE(MealCount(bed), before);
    // The meal keeps RefID 0, since no save gave it one.
    QCOMPARE(meal.GetRefID(), 0u);
}

// QTEST_MAIN builds the application object and runs each private slot above as a test; the moc
// include supplies the code Q_OBJECT needs.
QTEST_MAIN(MealEditorTest)
#include "MealEditorTest.moc"
