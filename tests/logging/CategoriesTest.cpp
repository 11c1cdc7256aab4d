/*
 * Tests the category manager on a fixture database holding two categories, Fruit and Pizzeria.
 * Each test builds a CDialogTestBed and a CDlgCategories on its context, then drives the dialog by
 * menu actions, keys, taps or direct calls while a CScriptedUser in an inner block plays the
 * CDlgCategory editor or answers the delete question. Closing that block is what checks the script
 * was used up, so the asserts on the list, the selection and SQL counts come after it.
 */
#include "DialogTestBed.h"
#include "FixtureDatabase.h"
#include "KitTestEnvironment.h"
#include "ScriptedUser.h"

#include <DlgCategories.h>
#include <DlgCategory.h>
#include <DlgFindFood.h>
#include <DlgPickFood.h>
#include <DropList.h>
#include <MessageBox.h>
#include <SoftKeyBar.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Row texts in display order, so sorting is checked with one comparison.
QStringList Rows(const QListWidget& list)
{
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows << list.item(i)->text();
    return rows;
}

// Separators become "-", so a whole menu's layout compares as one list.
QStringList Texts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Empty when there is no current item or it is not selected, so a current item left unselected
// counts as no selection.
QString Selected(const CDlgCategories& dialog)
{
    const QListWidgetItem* current = dialog.GetList()->currentItem();
    return current && current->isSelected() ? current->text() : QString();
}

// Requires exactly one row with the exact text before making it current.
void SelectRow(CDlgCategories& dialog, const QString& text)
{
    const QList<QListWidgetItem*> found = dialog.GetList()->findItems(text, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    dialog.GetList()->setCurrentItem(found.front());
}

// Row count used to prove that a refused or empty action stored nothing.
const char* const kCountSql = "SELECT count(*) FROM Categories";

} // namespace

class CategoriesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CKitTestEnvironment::Init(); }
    // Clears the message history so History and LastText see only this test's boxes.
    void init() { CMessageBox::ClearHistory(); }

    void opensOnTheSortedListWithItsMenus();
    void newCategoryIsStoredAndOfferedByGroupAndAsMenu();
    void anEmptyNameIsRefused();
    void editByEnterOrTapStoresAndReselects();
    void cancelledEditChangesNothing();
    void deleteWithoutFoodsAsksNothing();
    void deleteWithFoodsAsksFirst();
    void deleteWithNothingSelectedDoesNothing();
};

void CategoriesTest::opensOnTheSortedListWithItsMenus()
{
    CDialogTestBed bed;
    // Bakery is inserted ahead of the fixture rows to show the list sorts by name and selects its
    // first row on opening.
    bed.Exec("INSERT INTO Categories VALUES (3, 'Bakery', 0, 0, 202, 46350, 46350)");
    CDlgCategories dialog(bed.Context());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Manage Categories"));
    QCOMPARE(Rows(*dialog.GetList()), QStringList({"Bakery", "Fruit", "Pizzeria"}));
    QVERIFY(!dialog.GetList()->item(0)->icon().isNull());
    QCOMPARE(Selected(dialog), QStringLiteral("Bakery"));
    QCOMPARE(dialog.SoftKeys()->Left()->text(), QStringLiteral("Done"));
    QCOMPARE(dialog.SoftKeys()->Right()->text(), QStringLiteral("Menu"));
    QCOMPARE(Texts(*dialog.GetMenu()), QStringList({"New...", "Edit", "Delete", "-", "Cancel"}));

    QMenu rowMenu;
    // The row menu has View disabled and Edit enabled.
    dialog.FillRowMenu(rowMenu);
    QCOMPARE(Texts(rowMenu), QStringList({"View", "Edit", "Delete"}));
    QVERIFY(!rowMenu.actions().at(0)->isEnabled());
    QVERIFY(rowMenu.actions().at(1)->isEnabled());
}

void CategoriesTest::newCategoryIsStoredAndOfferedByGroupAndAsMenu()
{
    CDialogTestBed bed;
    CDlgCategories dialog(bed.Context());
    {
        CScriptedUser user;
        user.Confirm<CDlgCategory>([](CDlgCategory& edit) {
            QCOMPARE(edit.windowTitle(), QStringLiteral("Edit Category"));
            QCOMPARE(edit.GetName()->text(), QString());
            QCOMPARE(Rows(*edit.GetFoodGroup()),
                     QStringList({"(optional)", "1. Fats, Oils, Sweets", "2. Milk, Yogurt, Cheese",
                                  "3. Meat, Poultry, Fish, Eggs, Nuts", "4. Vegetables", "5. Fruit",
                                  "6. Bread, Cereal, Rice, Pasta", "7. Beverages & Drinks"}));
            QCOMPARE(edit.GetFoodGroup()->currentIndex(), 0);
            QVERIFY(!edit.GetIsMenu()->isChecked());
            edit.GetName()->setText(QStringLiteral("Orchard Stand"));
            // Index 5 is "5. Fruit" after the "(optional)" row at 0, and FoodGroup stores that
            // same 5.
            edit.GetFoodGroup()->setCurrentIndex(5);
            edit.GetIsMenu()->setChecked(true);
        });
        // Action 0 is "New..."; the scripted edit runs inside this call and is checked when the
        // block closes.
        dialog.GetMenu()->actions().at(0)->trigger();
    }
    // The new row is sorted into place and becomes the selection.
    QCOMPARE(Rows(*dialog.GetList()), QStringList({"Fruit", "Orchard Stand", "Pizzeria"}));
    QCOMPARE(Selected(dialog), QStringLiteral("Orchard Stand"));
    QCOMPARE(bed.QueryNumber("SELECT FoodGroup FROM Categories WHERE Description='Orchard Stand'"), 5.0);
    QCOMPARE(bed.QueryNumber("SELECT IsMenu FROM Categories WHERE Description='Orchard Stand'"), 1.0);
    // Storing stamps Modified past kFactoryDate.
    QVERIFY(bed.QueryNumber("SELECT Modified FROM Categories WHERE Description='Orchard Stand'") >
            fixture::kFactoryDate);
    const auto stand = static_cast<uint32_t>(
        bed.QueryNumber("SELECT RefID FROM Categories WHERE Description='Orchard Stand'"));
    // A food is filed under the new category's RefID before the pick and find dialogs are built.
    bed.Exec(("INSERT INTO Foods VALUES (9, 'Pear', " + std::to_string(stand) +
              ", 57, 0.4, 0.1, 15, 3, '1 medium', 178, '', 0, 1, 0, '', 0, 309, 46350, 46350)")
                 .c_str());
    // Picking by group 5 lists only the new category.
    CDlgPickFood pick(bed.Context(), CDlgFindFood::eGroup, 5, QString());
    QCOMPARE(Rows(*pick.GetCategoryList()), QStringList({"Orchard Stand"}));
    CDlgFindFood find(bed.Context(), false);
    // IsMenu being set puts it among the menus of the find dialog.
    QVERIFY(Rows(*find.GetMenusList()).contains(QStringLiteral("Orchard Stand")));
}

void CategoriesTest::anEmptyNameIsRefused()
{
    CDialogTestBed bed;
    CDlgCategories dialog(bed.Context());
    {
        CScriptedUser user;
        user.Expect<CDlgCategory>([](CDlgCategory& edit) {
            edit.GetFoodGroup()->setCurrentIndex(2);
            // With no name, Done is refused with a warning, so ConfirmDialog returns Rejected and
            // nothing is stored.
            const int result = CScriptedUser::ConfirmDialog(edit);
            edit.reject();
            return result;
        });
        // New() is called directly instead of through the menu.
        dialog.New();
    }
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("A name is required."));
    QCOMPARE(CMessageBox::History().back().icon, CMessageBox::Warning);
    QCOMPARE(bed.QueryNumber(kCountSql), 2.0);
    QCOMPARE(Rows(*dialog.GetList()), QStringList({"Fruit", "Pizzeria"}));
}

void CategoriesTest::editByEnterOrTapStoresAndReselects()
{
    CDialogTestBed bed;
    CDlgCategories dialog(bed.Context());
    // Shown and exposed first, since key and mouse clicks go to a visible list.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    SelectRow(dialog, QStringLiteral("Pizzeria"));
    {
        CScriptedUser user;
        user.Confirm<CDlgCategory>([](CDlgCategory& edit) {
            QCOMPARE(edit.GetName()->text(), QStringLiteral("Pizzeria"));
            // Pizzeria opens with group index 7 and the menu box checked.
            QCOMPARE(edit.GetFoodGroup()->currentIndex(), 7);
            QVERIFY(edit.GetIsMenu()->isChecked());
            edit.GetName()->setText(QStringLiteral("Alfredo's Pizzeria"));
            edit.GetIsMenu()->setChecked(false);
            edit.GetFoodGroup()->setCurrentIndex(0);
        });
        // Return on the list edits the selected row.
        QTest::keyClick(dialog.GetList(), Qt::Key_Return);
    }
    // The renamed row sorts first and stays selected.
    QCOMPARE(Rows(*dialog.GetList()), QStringList({"Alfredo's Pizzeria", "Fruit"}));
    QCOMPARE(Selected(dialog), QStringLiteral("Alfredo's Pizzeria"));
    // IsMenu + FoodGroup being 0 proves both were cleared: index 0 is the "(optional)" row.
    QCOMPARE(bed.QueryNumber("SELECT IsMenu + FoodGroup FROM Categories WHERE RefID=201"), 0.0);
    // SQL doubles the apostrophe inside the quoted name.
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM Categories WHERE Description='Alfredo''s Pizzeria'"), 1.0);

    // A tap on a row edits it too.
    {
        CScriptedUser user;
        user.Cancel<CDlgCategory>(
            [](CDlgCategory& edit) { QCOMPARE(edit.GetName()->text(), QStringLiteral("Fruit")); });
        QListWidget* list = dialog.GetList();
        // After the rename Fruit is row 1; a tap at its centre opens the editor, cancelled here,
        // and still selects the row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    }
    QCOMPARE(Selected(dialog), QStringLiteral("Fruit"));
}

void CategoriesTest::cancelledEditChangesNothing()
{
    CDialogTestBed bed;
    CDlgCategories dialog(bed.Context());
    SelectRow(dialog, QStringLiteral("Fruit"));
    {
        CScriptedUser user;
        user.Cancel<CDlgCategory>(
            [](CDlgCategory& edit) { edit.GetName()->setText(QStringLiteral("Berries")); });
        // Action 1 is "Edit"; the name typed in the cancelled editor must not be stored.
        dialog.GetMenu()->actions().at(1)->trigger();
    }
    // Matching name and Modified together shows the row was neither renamed nor stamped again.
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM Categories WHERE Description='Fruit' AND Modified=39598"),
             1.0);
    QCOMPARE(Rows(*dialog.GetList()), QStringList({"Fruit", "Pizzeria"}));
}

void CategoriesTest::deleteWithoutFoodsAsksNothing()
{
    CDialogTestBed bed;
    CDlgCategories dialog(bed.Context());
    SelectRow(dialog, QStringLiteral("Pizzeria"));
    {
        // A user with no steps fails the test at the block's end if any dialog came.
        CScriptedUser user;
        dialog.GetMenu()->actions().at(2)->trigger();
    }
    QVERIFY(CMessageBox::History().empty());
    QCOMPARE(Rows(*dialog.GetList()), QStringList({"Fruit"}));
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM Categories WHERE RefID=201"), 0.0);
    // The deletion is recorded in DeletedItems under the category's RefID.
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM DeletedItems WHERE delRecRefID=201"), 1.0);
}

void CategoriesTest::deleteWithFoodsAsksFirst()
{
    CDialogTestBed bed;
    CDlgCategories dialog(bed.Context());
    SelectRow(dialog, QStringLiteral("Fruit"));
    // Fruit starts with one food, so the question uses the singular.
    const QString question = QStringLiteral("1 food is grouped under \"Fruit\". It stays in the database and "
                                            "can still be found by search. Delete the category?");
    {
        CScriptedUser user;
        // No keeps the category and the list.
        user.Answer(CMessageBox::AnswerNo);
        dialog.Delete();
    }
    QCOMPARE(CMessageBox::LastText(), question);
    QCOMPARE(CMessageBox::History().back().icon, CMessageBox::Question);
    QCOMPARE(CMessageBox::History().back().buttons, CMessageBox::YesNo);
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM Categories WHERE RefID=200"), 1.0);
    QCOMPARE(Rows(*dialog.GetList()), QStringList({"Fruit", "Pizzeria"}));

    // A second food in category 200 makes the count 2, and the question switches to the plural.
    bed.Exec(
        "INSERT INTO Foods VALUES (9, 'Pear', 200, 57, 0.4, 0.1, 15, 3, '1 medium', 178, '', 0, 1, 0, '', 0, "
        "309, 46350, 46350)");
    {
        CScriptedUser user;
        user.Answer(CMessageBox::AnswerYes);
        dialog.Delete();
    }
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("2 foods are grouped under \"Fruit\". They stay in the "
                                                     "database and can still be found by search. Delete the "
                                                     "category?"));
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM Categories WHERE RefID=200"), 0.0);
    // The foods stay, still naming the category that is gone.
    QCOMPARE(bed.QueryNumber("SELECT count(*) FROM Foods WHERE CategoryId=200"), 2.0);
    QCOMPARE(Rows(*dialog.GetList()), QStringList({"Pizzeria"}));
    // Deleting moves the selection to the remaining row.
    QCOMPARE(Selected(dialog), QStringLiteral("Pizzeria"));
}

void CategoriesTest::deleteWithNothingSelectedDoesNothing()
{
    CDialogTestBed bed;
    CDlgCategories dialog(bed.Context());
    // With nothing selected, Delete and Edit must open nothing; the scripted user has no steps, so
    // any dialog fails the test.
    dialog.GetList()->clearSelection();
    {
        CScriptedUser user;
        dialog.Delete();
        dialog.Edit();
    }
    QCOMPARE(bed.QueryNumber(kCountSql), 2.0);
    QCOMPARE(dialog.GetList()->count(), 2);
}

QTEST_MAIN(CategoriesTest)
#include "CategoriesTest.moc"
