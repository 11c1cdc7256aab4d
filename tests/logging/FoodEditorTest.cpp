/*
 * Tests the food editor sheet opened through CFoodCommands and CFoodSheet::EditFood against the
 * fixture database. Each test queues the user's steps with CScriptedUser, whose callbacks fill in
 * the Details and Nutrients pages while the sheet is open. The tests then check the messages shown
 * and the Foods and CustomMeals rows stored. Together the tests cover new foods, required names,
 * the fields a stored food locks, category choices, the custom-meal layout, deletion that asks
 * first, and cancelled food locating.
 */
#include "DialogTestBed.h"
#include "FixtureDatabase.h"
#include "KitTestEnvironment.h"
#include "PickFood.h"
#include "ScriptedUser.h"

#include <DecimalField.h>
#include <DlgFindFood.h>
#include <DlgFood.h>
#include <DlgFoodNutrients.h>
#include <DlgPickFood.h>
#include <DropList.h>
#include <FoodCommands.h>
#include <FoodListModel.h>
#include <FoodSheet.h>
#include <MessageBox.h>

#include <Food.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTest>

namespace {} // namespace

class FoodEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CKitTestEnvironment::Init(); }
    void init() { CMessageBox::ClearHistory(); }

    void newFoodIsSavedReportedAndAFavorite();
    void aNameIsRequired();
    void factoryFoodKeepsItsNutrientsButNotItsPoints();
    void optionalCategoryStoresNone();
    void aDeletedCategoryOpensAsOptional();
    void customMealShowsOnlyNameAndFavorite();
    void deleteAsksFirst();
    void cancelledLocatingChangesNothing();
};

void FoodEditorTest::newFoodIsSavedReportedAndAFavorite()
{
    CDialogTestBed bed;
    {
        CScriptedUser user;
        user.Confirm<CFoodSheet>([](CFoodSheet& sheet) {
            QCOMPARE(sheet.GetPageCount(), 2);
            QCOMPARE(sheet.GetPage(0)->GetTitle(), QStringLiteral("Details"));
            QCOMPARE(sheet.GetPage(1)->GetTitle(), QStringLiteral("Nutrients"));
            CDlgFood* details = sheet.GetDetailsPage();
            QVERIFY(details->GetFavorite()->isChecked());
            // The padded "(Optional)" row comes first and is the default for a new food. The real
            // categories follow it.
            QCOMPARE(Rows(*details->GetCategories()), QStringList({"  (Optional)  ", "Fruit", "Pizzeria"}));
            QCOMPARE(details->GetCategories()->currentIndex(), 0);
            details->GetName()->setText(QStringLiteral("Granola bar"));
            details->GetServing()->setText(QStringLiteral("1 bar"));
            // Row 1 is Fruit, which the query below finds as CategoryId 200.
            details->GetCategories()->setCurrentIndex(1);
            QVERIFY(sheet.GetNutrientsPage()->GetField(0)->isEnabled());
            // The Nutrients page can be entered only once the details are valid. Field 0 holds the
            // calories, saved here as 190.
            QVERIFY(sheet.SetActivePage(1));
            sheet.GetNutrientsPage()->GetField(0)->setText(QStringLiteral("190"));
        });
        CFoodCommands(bed.Context()).NewFoodItem(nullptr);
    }
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("\"Granola bar\" has been added to the food database."));
    QCOMPARE(CMessageBox::History().back().icon, CMessageBox::Information);
    QCOMPARE(bed.QueryNumber("SELECT Calories FROM Foods WHERE Description='Granola bar' AND Unit1='1 bar' "
                             "AND CategoryId=200 AND IsFavorite=1"),
             190.0);

    CDlgFindFood find(bed.Context(), true);
    QVERIFY(Rows(*find.GetFavoritesList()).contains(QStringLiteral("Granola bar")));
}

void FoodEditorTest::aNameIsRequired()
{
    CDialogTestBed bed;
    {
        CScriptedUser user;
        user.Expect<CFoodSheet>([](CFoodSheet& sheet) {
            // Without a name, moving to the second page is refused. The lambda keeps QVERIFY's
            // early return out of this int-returning callback.
            [&] { QVERIFY(!sheet.SetActivePage(1)); }();
            // The failed confirm is the second warning. The sheet must then be rejected
            // explicitly, or it would stay open.
            const int result = CScriptedUser::ConfirmDialog(sheet);
            sheet.reject();
            return result;
        });
        CFoodCommands(bed.Context()).NewFoodItem(nullptr);
    }
    // Both refusals, from the page switch and from the confirm, show a message, and the last one
    // is the warning about the name.
    QCOMPARE(CMessageBox::History().size(), size_t(2));
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("A name is required."));
    QCOMPARE(CMessageBox::History().back().icon, CMessageBox::Warning);
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM Foods"), 4.0);
}

void FoodEditorTest::factoryFoodKeepsItsNutrientsButNotItsPoints()
{
    CDialogTestBed bed;
    {
        CScriptedUser user;
        PickBySearch(user, QStringLiteral("bread"), QStringLiteral("Bread, whole wheat"));
        user.Confirm<CFoodSheet>([](CFoodSheet& sheet) {
            CDlgFoodNutrients* nutrients = sheet.GetNutrientsPage();
            // Fields 0 to 4 of a fixture food cannot be edited, and field 5 can. The calories
            // therefore stay 247 while field 5 becomes the Points value.
            for (int field = 0; field < 5; ++field)
                QVERIFY(!nutrients->GetField(field)->isEnabled());
            QVERIFY(nutrients->GetField(5)->isEnabled());
            QVERIFY(sheet.SetActivePage(1));
            nutrients->GetField(5)->setText(QStringLiteral("3"));
        });
        CFoodCommands(bed.Context()).EditFoodItem(nullptr);
    }
    QCOMPARE(bed.QueryNumber("SELECT Points FROM Foods WHERE RefID=301"), 3.0);
    QCOMPARE(bed.QueryNumber("SELECT Calories FROM Foods WHERE RefID=301"), 247.0);
    // Saving moves the Modified date past the fixture's creation date.
    QVERIFY(bed.QueryNumber("SELECT Modified FROM Foods WHERE RefID=301") > fixture::kFactoryDate);
}

void FoodEditorTest::optionalCategoryStoresNone()
{
    CDialogTestBed bed;
    CFood apple;
    apple.SetRefID(fixture::kFoodApple);
    QVERIFY(bed.DataLayer().Load(&apple));
    {
        CScriptedUser user;
        user.Confirm<CFoodSheet>([](CFoodSheet& sheet) {
            QCOMPARE(sheet.GetDetailsPage()->GetCategories()->currentText(), QStringLiteral("Fruit"));
            // Choosing the "(Optional)" row stores CategoryId 0.
            sheet.GetDetailsPage()->GetCategories()->setCurrentIndex(0);
        });
        QVERIFY(CFoodSheet::EditFood(bed.Context(), apple, nullptr));
    }
    QCOMPARE(bed.QueryNumber("SELECT CategoryId FROM Foods WHERE RefID=300"), 0.0);
}

void FoodEditorTest::aDeletedCategoryOpensAsOptional()
{
    CDialogTestBed bed;
    // The apple's category row is removed, so its CategoryId no longer matches any listed
    // category.
    bed.Exec("DELETE FROM Categories WHERE RefID=200");
    CFood apple;
    apple.SetRefID(fixture::kFoodApple);
    QVERIFY(bed.DataLayer().Load(&apple));
    {
        CScriptedUser user;
        user.Confirm<CFoodSheet>([](CFoodSheet& sheet) {
            QCOMPARE(sheet.GetDetailsPage()->GetCategories()->currentText(),
                     QStringLiteral("  (Optional)  "));
        });
        // Saving without touching the list stores 0, the same as picking "(Optional)".
        QVERIFY(CFoodSheet::EditFood(bed.Context(), apple, nullptr));
    }
    QCOMPARE(bed.QueryNumber("SELECT CategoryId FROM Foods WHERE RefID=300"), 0.0);
}

void FoodEditorTest::customMealShowsOnlyNameAndFavorite()
{
    CDialogTestBed bed;
    CFood lunch;
    lunch.SetRefID(fixture::kFoodLunchMeal);
    QVERIFY(bed.DataLayer().Load(&lunch));
    {
        CScriptedUser user;
        user.Confirm<CFoodSheet>([](CFoodSheet& sheet) {
            QCOMPARE(sheet.GetPageCount(), 2);
            QCOMPARE(sheet.GetPage(1)->GetTitle(), QStringLiteral("Food Items"));
            CDlgFood* details = sheet.GetDetailsPage();
            // A custom meal shows only the name and favourite. Renaming it keeps its CategoryId at
            // 30000.
            QVERIFY(details->GetServing()->isHidden());
            QVERIFY(details->GetCategories()->isHidden());
            QVERIFY(!details->GetName()->isHidden());
            details->GetName()->setText(QStringLiteral("Big lunch"));
        });
        QVERIFY(CFoodSheet::EditFood(bed.Context(), lunch, nullptr));
    }
    QCOMPARE(bed.QueryNumber("SELECT CategoryId FROM Foods WHERE Description='Big lunch'"), 30000.0);
}

void FoodEditorTest::deleteAsksFirst()
{
    CDialogTestBed bed;
    // The same delete runs twice. "No" keeps the apple, and "Yes" removes it, and each pass asks
    // the same Yes/No question.
    for (const CMessageBox::Answer answer : {CMessageBox::AnswerNo, CMessageBox::AnswerYes}) {
        CScriptedUser user;
        PickBySearch(user, QStringLiteral("apple"), QStringLiteral("Apple"));
        user.Answer(answer);
        CFoodCommands(bed.Context()).DeleteFoodItem(nullptr);
        QCOMPARE(CMessageBox::LastText(), QStringLiteral("Permanently delete this food from the database?"));
        QCOMPARE(CMessageBox::History().back().icon, CMessageBox::Question);
        QCOMPARE(CMessageBox::History().back().buttons, CMessageBox::YesNo);
    }
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM Foods WHERE RefID=300"), 0.0);
    // The lunch meal's part that was the apple went with it; the bread's stays.
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM CustomMeals WHERE ChildFoodID=300"), 0.0);
    // Only the part that referred to the deleted apple is removed with it.
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM CustomMeals WHERE ChildFoodID=301"), 1.0);
}

void FoodEditorTest::cancelledLocatingChangesNothing()
{
    CDialogTestBed bed;
    CScriptedUser user;
    const auto manualHidden = [](CDlgFindFood& dialog) { QVERIFY(dialog.GetManualOption()->isHidden()); };
    // Two cancelled locate steps are queued, one for the edit command and one for the delete
    // command. Neither offers manual entry.
    user.Cancel<CDlgFindFood>(manualHidden).Cancel<CDlgFindFood>(manualHidden);
    CFoodCommands(bed.Context()).EditFoodItem(nullptr);
    CFoodCommands(bed.Context()).DeleteFoodItem(nullptr);
    // A cancelled locate shows no message and touches no row.
    QVERIFY(CMessageBox::History().empty());
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM Foods"), 4.0);
}

QTEST_MAIN(FoodEditorTest)
#include "FoodEditorTest.moc"
