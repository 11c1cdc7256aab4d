/*
 * Drives the custom-meal screens against a fixture database. Each test builds a CDialogTestBed,
 * may run extra SQL through Exec, and queues a user's answers with CScriptedUser before calling
 * the command or dialog under test. It then checks the message boxes and the rows left behind. The
 * scripted callbacks run while the sheet or item dialog is open, so checks inside them see the
 * database in the middle of an edit. CMessageBox history is cleared before every test, so LastText
 * and History only hold that test's messages.
 */
#include "DialogTestBed.h"
#include "FixtureDatabase.h"
#include "KitTestEnvironment.h"
#include "PickFood.h"
#include "ScriptedUser.h"

#include <DecimalField.h>
#include <DlgCustomMealItem.h>
#include <DlgFindFood.h>
#include <DlgFood.h>
#include <DlgFoodCustom.h>
#include <DropList.h>
#include <FoodCommands.h>
#include <FoodSheet.h>
#include <Format.h>
#include <MealEditor.h>
#include <MessageBox.h>

#include <Activity.h>
#include <CustomMealItem.h>
#include <Food.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Milk, 42 calories per 100 g: a cup of 240 g, no second serving, a fluid ounce of 30 g; and rice
// without any serving.
const char* const kServingFoods =
    "INSERT INTO Foods VALUES (9, 'Milk', 200, 42, 3.4, 1, 5, 0, '1 cup', 240, '', 0, 0, 0, '1 fl oz', 30, "
    "310, 39598, 39598);"
    "INSERT INTO Foods VALUES (10, 'Plain rice', 0, 130, 2, 0.3, 28, 0.4, '', 0, '', 0, 3, 0, '', 0, 311, "
    "39598, 39598);";

// These ids match the RefID column of the two inserts above, so LoadFood and the queries can find
// those rows.
constexpr uint32_t kFoodMilk = 310;
constexpr uint32_t kFoodRice = 311;

// Expected totals are built through CFormat::Number. This lets comparisons against the pages'
// label text match however the number is rendered.
QString Calories(double value)
{
    return CFormat::Number(value, true);
}

// The part's row of the list: food, quantity, calories.
QStringList Row(const CDlgFoodCustom& page, int row)
{
    // Yields an empty list for a missing row, so a comparison fails cleanly instead of
    // dereferencing null.
    const QTreeWidgetItem* item = page.GetList()->topLevelItem(row);
    return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList();
}

void SelectRow(CDlgFoodCustom& page, int row)
{
    // Making the row current is what Edit and Delete act on. An index past the end sets a null
    // current item.
    page.GetList()->setCurrentItem(page.GetList()->topLevelItem(row));
}

CFood LoadFood(CDialogTestBed& bed, uint32_t refId)
{
    // Only the RefID is set before Load, which fills the rest from the database. A missing row
    // aborts the whole run through qFatal rather than failing one test.
    CFood food;
    food.SetRefID(refId);
    if (!bed.DataLayer().Load(&food))
        qFatal("food missing");
    return food;
}

} // namespace

class CustomMealTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CKitTestEnvironment::Init(); }
    void init() { CMessageBox::ClearHistory(); }

    void newCustomMealIsBuiltSavedAndLogged();
    void unsavedNewCustomMealLeavesNothing_data();
    void unsavedNewCustomMealLeavesNothing();
    void partsOfAnExistingMealChangeAtOnce();
    void servings_data();
    void servings();
    void quantityIsADecimalNumber();
    void abandonedCustomMealsAreRemoved();
};

// Covers a new custom meal's whole life: the parts are built on the Food Items page, the meal is
// saved, and it is then logged as a meal whose nutrients are the sum of its parts.
void CustomMealTest::newCustomMealIsBuiltSavedAndLogged()
{
    CDialogTestBed bed;
    bed.Exec(kServingFoods);
    {
        CScriptedUser user;
        user.Confirm<CFoodSheet>([&user, &bed](CFoodSheet& sheet) {
            QCOMPARE(sheet.GetPageCount(), 2);
            QCOMPARE(sheet.GetPage(1)->GetTitle(), QStringLiteral("Food Items"));
            QVERIFY(sheet.GetDetailsPage()->GetServing()->isHidden());
            QVERIFY(sheet.GetDetailsPage()->GetFavorite()->isChecked());
            sheet.GetDetailsPage()->GetName()->setText(QStringLiteral("Cereal bowl"));
            CDlgFoodCustom& items = *sheet.GetItemsPage();
            QCOMPARE(items.GetList()->topLevelItemCount(), 0);
            QCOMPARE(items.GetTotal()->text(), Calories(0));

            // A part starts as one of the food's first serving.
            PickBySearch(user, QStringLiteral("milk"), QStringLiteral("Milk"));
            // Add stores the part at once, so the query below already sees it while the sheet is
            // still open. Milk's first serving is 240 g, and at 42 calories per 100 g one cup
            // gives 2.4 × 42 = 100.8.
            items.Add();
            QCOMPARE(bed.QueryNumber("SELECT ServingWeight FROM CustomMeals WHERE ChildFoodId=310"), 240.0);
            QCOMPARE(Row(items, 0), QStringList({"Milk", Calories(1), Calories(100.8)}));

            // Half a cup halves the part and the total.
            user.Confirm<CDlgCustomMealItem>([](CDlgCustomMealItem& dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Milk"));
                dialog.GetQuantity()->setText(CFormat::NumberAsEntered(0.5));
            });
            // Edit opens CDlgCustomMealItem for the current part, and the queued Confirm sets its
            // quantity. Half a cup is 0.5 × 100.8 = 50.4, and that part is the only one, so the
            // total is 50.4 too.
            items.Edit();
            QCOMPARE(Row(items, 0), QStringList({"Milk", Calories(0.5), Calories(50.4)}));
            QCOMPARE(items.GetTotal()->text(), Calories(50.4));

            // The second serving listed is the fluid ounce: Unit2 is empty.
            user.Confirm<CDlgCustomMealItem>([](CDlgCustomMealItem& dialog) {
                QCOMPARE(Rows(*dialog.GetServings()), QStringList({"1 cup", "1 fl oz"}));
                dialog.GetServings()->setCurrentIndex(1);
            });
            items.Edit();
            // Switching to the fluid ounce keeps the 0.5 quantity but stores 30 g as the serving
            // weight. This gives 0.5 × 0.3 × 42 = 6.3 calories.
            QCOMPARE(bed.QueryNumber("SELECT ServingWeight FROM CustomMeals WHERE ChildFoodId=310"), 30.0);
            QCOMPARE(Row(items, 0).last(), Calories(6.3));

            PickBySearch(user, QStringLiteral("bread"), QStringLiteral("Bread, whole wheat"));
            items.Add();
            QCOMPARE(items.GetList()->topLevelItemCount(), 2);
            // The bread adds one 28 g serving at 247 calories per 100 g, which is 69.16. The total
            // becomes 6.3 + 69.16.
            QCOMPARE(items.GetTotal()->text(), Calories(6.3 + 69.16));
        });
        // The sheet callback above runs inside this call. The block's closing brace then ends the
        // scripted user before the messages are checked.
        CFoodCommands(bed.Context()).NewCustomMeal(nullptr);
    }
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("\"Cereal bowl\" has been added to the food database."));
    QCOMPARE(CMessageBox::History().back().icon, CMessageBox::Information);
    // The saved meal carries the CategoryId 30000 and the '<Custom Meal>' unit that mark a custom
    // meal, and its own Calories column stays 0.
    QCOMPARE(
        bed.QueryNumber("SELECT count(*) FROM Foods WHERE Description='Cereal bowl' AND CategoryId=30000 "
                        "AND Unit1='<Custom Meal>' AND IsFavorite=1 AND Calories=0"),
        1.0);
    QVERIFY(
        Rows(*CDlgFindFood(bed.Context(), true).GetFavoritesList()).contains(QStringLiteral("Cereal bowl")));

    // Logged, the meal takes the sum of its parts as they are now.
    CActivity meal;
    // The activity needs a profile, a type and a date before LogOrEditMeal can log it. The picked
    // food comes from the scripted search queued just below.
    meal.SetProfileID(fixture::kProfileAnna);
    meal.SetType(CActivity::eActivityMeal);
    meal.SetDate(fixture::kDay1 + 0.5);
    {
        CScriptedUser user;
        PickBySearch(user, QStringLiteral("Cereal"), QStringLiteral("Cereal bowl"));
        QVERIFY(CMealEditor(bed.Context()).LogOrEditMeal(nullptr, meal));
    }
    CActivity stored;
    stored.SetRefID(meal.GetRefID());
    QVERIFY(bed.DataLayer().Load(&stored));
    QCOMPARE(QString::fromWCharArray(stored.GetNotes()), QStringLiteral("<Custom Meal>"));
    // Protein follows the same sum: milk is 0.5 × 0.3 × 3.4, and bread is 0.28 × 13 per 28 g
    // serving.
    QVERIFY(qAbs(stored.GetNutrientData().GetCalories() - (6.3f + 69.16f)) < 0.01f);
    QVERIFY(qAbs(stored.GetNutrientData().GetProtein() - (0.5f * 0.3f * 3.4f + 0.28f * 13)) < 0.001f);
}

void CustomMealTest::unsavedNewCustomMealLeavesNothing_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("cancelled") << false;
    QTest::newRow("save failed") << true;
}

// Checks that a new meal that is never saved, whether cancelled or refused by the database, leaves
// no food or part behind and shows no message.
void CustomMealTest::unsavedNewCustomMealLeavesNothing()
{
    QFETCH(bool, confirm);
    CDialogTestBed bed;
    // The trigger aborts any update of Foods that sets the name 'Broken'. In the "save failed" row
    // this makes the sheet's save fail.
    bed.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON Foods WHEN NEW.Description='Broken' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    {
        CScriptedUser user;
        // Expect lets the callback return the dialog result itself, which is the only way to test
        // both reject and a failing confirm.
        user.Expect<CFoodSheet>([&user, &bed, confirm](CFoodSheet& sheet) {
            PickBySearch(user, QStringLiteral("apple"), QStringLiteral("Apple"));
            sheet.GetItemsPage()->Add();
            // Meanwhile the meal and its part are stored.
            [&] {
                // QCOMPARE returns from the enclosing function on failure. It is wrapped in a void
                // lambda because this callback returns int. Foods now holds the fixture's lunch
                // meal and the new nameless meal in category 30000, and CustomMeals holds the
                // lunch's two parts plus the apple.
                QCOMPARE(bed.QueryNumber("SELECT count(*) FROM Foods WHERE CategoryId=30000"), 2.0);
                QCOMPARE(bed.QueryNumber("SELECT count(*) FROM CustomMeals"), 3.0);
                // The nameless meal is not offered among the favourites while it is being made.
                QCOMPARE(Rows(*CDlgFindFood(bed.Context(), true).GetFavoritesList()),
                         QStringList({"(Please Select)", "Apple"}));
            }();
            sheet.GetDetailsPage()->GetName()->setText(QStringLiteral("Broken"));
            if (confirm)
                return CScriptedUser::ConfirmDialog(sheet);
            sheet.reject();
            return int(QDialog::Rejected);
        });
        CFoodCommands(bed.Context()).NewCustomMeal(nullptr);
    }
    QVERIFY(CMessageBox::History().empty());
    // Back to the fixture's 4 foods and 2 parts, so the nameless meal and its apple part were both
    // removed.
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM Foods"), 4.0);
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM CustomMeals"), 2.0);
}

// Checks that editing an existing meal's parts writes to the database at once, and that cancelling
// the sheet does not roll those changes back.
void CustomMealTest::partsOfAnExistingMealChangeAtOnce()
{
    CDialogTestBed bed;
    CFood lunch = LoadFood(bed, fixture::kFoodLunchMeal);
    {
        CScriptedUser user;
        user.Cancel<CFoodSheet>([&user](CFoodSheet& sheet) {
            CDlgFoodCustom& items = *sheet.GetItemsPage();
            QCOMPARE(items.GetList()->topLevelItemCount(), 2);
            // The fixture lunch is one apple part at 94.64 plus two 28 g servings of bread at
            // 69.16 each.
            QCOMPARE(items.GetTotal()->text(), Calories(94.64 + 2 * 69.16));

            PickBySearch(user, QStringLiteral("Lunch"), QStringLiteral("Lunch"));
            // Adding a custom meal as a part is refused with an information message, and the list
            // keeps its two rows.
            items.Add();
            QCOMPARE(CMessageBox::LastText(),
                     QStringLiteral("Cannot add a custom meal to another custom meal."));
            QCOMPARE(CMessageBox::History().back().icon, CMessageBox::Information);
            QCOMPARE(items.GetList()->topLevelItemCount(), 2);

            items.GetList()->clearSelection();
            // Delete with nothing selected removes nothing.
            items.Delete();
            QCOMPARE(items.GetList()->topLevelItemCount(), 2);
            // Each pass selects the first remaining row and deletes it, so the count goes 2 → 1 →
            // 0.
            for (int left = 1; left >= 0; --left) {
                SelectRow(items, 0);
                items.Delete();
                QCOMPARE(items.GetList()->topLevelItemCount(), left);
            }
            QCOMPARE(items.GetTotal()->text(), Calories(0));
        });
        QVERIFY(!CFoodSheet::EditFood(bed.Context(), lunch, nullptr));
    }
    // "Cancel" undoes nothing of what the page did, and the meal stays.
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM CustomMeals"), 0.0);
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM Foods WHERE RefID=303"), 1.0);
    // Each removed part is recorded in DeletedItems, one row per part.
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM DeletedItems WHERE tableName='CustomMeals'"), 2.0);
}

void CustomMealTest::servings_data()
{
    QTest::addColumn<uint32_t>("food");
    QTest::addColumn<double>("servingWeight");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<double>("storedWeight");

    const QStringList apple{"1 medium", "1 cup, sliced"};
    // Columns: the food, the part's stored serving weight, the servings offered, the row selected,
    // and the weight Apply stores back. A weight matching no serving (0 or 50) falls back to row 0
    // and stores that serving's 182 g.
    QTest::newRow("first serving") << uint32_t(fixture::kFoodApple) << 182.0 << apple << 0 << 182.0;
    QTest::newRow("second serving") << uint32_t(fixture::kFoodApple) << 109.0 << apple << 1 << 109.0;
    QTest::newRow("no weight yet") << uint32_t(fixture::kFoodApple) << 0.0 << apple << 0 << 182.0;
    QTest::newRow("weight of no serving") << uint32_t(fixture::kFoodApple) << 50.0 << apple << 0 << 182.0;
    const QStringList milk{"1 cup", "1 fl oz"};
    // Milk's Unit2 is empty, so its third unit, the 30 g fluid ounce, is the second row offered.
    QTest::newRow("third unit, second row") << kFoodMilk << 30.0 << milk << 1 << 30.0;
    // Rice has no serving units. It is offered one "Default Serving" row with the list disabled,
    // and the stored weight stays 0.
    QTest::newRow("no units") << kFoodRice << 0.0 << QStringList{"Default Serving"} << 0 << 0.0;
}

void CustomMealTest::servings()
{
    QFETCH(uint32_t, food);
    QFETCH(double, servingWeight);
    QFETCH(QStringList, rows);
    QFETCH(int, selected);
    QFETCH(double, storedWeight);

    CDialogTestBed bed;
    bed.Exec(kServingFoods);
    CCustomMealItem item;
    item.SetChildFoodID(food);
    item.SetNumUnits(1);
    item.SetServingWeight(static_cast<float>(servingWeight));
    // The dialog chooses its serving row from the item's stored weight when it is built, so the
    // checks below need no user action.
    CDlgCustomMealItem dialog(bed.Context(), LoadFood(bed, food), item);
    QCOMPARE(Rows(*dialog.GetServings()), rows);
    QCOMPARE(dialog.GetServings()->currentIndex(), selected);
    QCOMPARE(dialog.GetServings()->isEnabled(), food != kFoodRice);
    QVERIFY(dialog.Confirm());
    // Apply writes the chosen serving's weight into the item and leaves the quantity of 1
    // untouched.
    dialog.Apply(item);
    QCOMPARE(item.GetServingWeight(), static_cast<float>(storedWeight));
    QCOMPARE(item.GetNumUnits(), 1.0f);
}

void CustomMealTest::quantityIsADecimalNumber()
{
    CDialogTestBed bed;
    // A quantity the field cannot show exactly is kept while the field is left alone.
    bed.Exec("UPDATE CustomMeals SET NumUnits=0.333333 WHERE RefID=500");
    CCustomMealItem item;
    item.SetRefID(fixture::kMealItemApple);
    QVERIFY(bed.DataLayer().Load(&item));
    {
        CScriptedUser user;
        user.Confirm<CDlgCustomMealItem>(
            [](CDlgCustomMealItem& dialog) { dialog.GetQuantity()->setText(QStringLiteral("half")); });
        // A non-number is refused with "Please enter a number.", and EditComponent then reports
        // false.
        QVERIFY(!CDlgCustomMealItem::EditComponent(bed.Context(), item, nullptr));
    }
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("Please enter a number."));
    {
        CScriptedUser user;
        user.Confirm<CDlgCustomMealItem>();
        // Confirming with the field untouched saves the quantity exactly as stored, rather than a
        // rounded value read back from the field.
        QVERIFY(CDlgCustomMealItem::EditComponent(bed.Context(), item, nullptr));
    }
    QCOMPARE(bed.QueryNumber("SELECT NumUnits FROM CustomMeals WHERE RefID=500"), 0.333333);

    // A part whose food is gone opens no dialog.
    bed.Exec("DELETE FROM Foods WHERE RefID=300");
    CScriptedUser user;
    QVERIFY(!CDlgCustomMealItem::EditComponent(bed.Context(), item, nullptr));
}

void CustomMealTest::abandonedCustomMealsAreRemoved()
{
    CDialogTestBed bed;
    // What a program stopped with a new custom meal's sheet open leaves behind.
    bed.Exec(
        "INSERT INTO Foods VALUES (20, '', 30000, 0, 0, 0, 0, 0, '<Custom Meal>', 0, '', 0, 0, 1, '', 0, "
        "320, 46364, 46364);"
        "INSERT INTO CustomMeals VALUES (20, 320, 301, 1, 28, 520, 46364, 46364);");
    // The nameless food in category 30000 with the '<Custom Meal>' unit counts as abandoned.
    // Removing it takes its food row and its parts, and records the deleted food in DeletedItems.
    QCOMPARE(CFoodCommands::RemoveAbandonedCustomMeals(bed.DataLayer()), 1);
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM Foods WHERE RefID=320"), 0.0);
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM CustomMeals WHERE ParentFoodId=320"), 0.0);
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM DeletedItems WHERE tableName='Foods' AND delRecRefID=320"),
             1.0);
    // The named meal and its parts stay.
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM CustomMeals WHERE ParentFoodId=303"), 2.0);
    // A second pass finds nothing, so repeated calls remove nothing more.
    QCOMPARE(CFoodCommands::RemoveAbandonedCustomMeals(bed.DataLayer()), 0);
}

QTEST_MAIN(CustomMealTest)
#include "CustomMealTest.moc"
