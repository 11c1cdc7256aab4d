/*
 * Tests the two-step food locator. Step 1, CDlgFindFood, chooses a favourite, a text search, a
 * menu, a food group or manual entry. Step 2, CDlgPickFood, lists the matching foods by category.
 * CLocateFood::LocateFood runs both steps and returns a food RefID, kManualEntry or kCancelled.
 * Some tests drive CDlgFindFood directly, while others script both dialogs with CScriptedUser and
 * check the returned id. The messages shown are read from CMessageBox history, which is cleared
 * before each test.
 */
#include "DialogTestBed.h"
#include "FixtureDatabase.h"
#include "KitTestEnvironment.h"
#include "ScriptedUser.h"

#include <DlgFindFood.h>
#include <DlgPickFood.h>
#include <DropList.h>
#include <LocateFood.h>
#include <MessageBox.h>

#include <FoodListModel.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTest>

namespace {

QStringList Rows(const CFoodListModel& foods)
{
    QStringList rows;
    // Reads the display text of each row in order, including any "(Please Select)" placeholder
    // row.
    for (int i = 0; i < foods.rowCount(); ++i)
        rows << foods.data(foods.index(i)).toString();
    return rows;
}

void SelectFood(CDlgPickFood& dialog, int row)
{
    // Sets the list view's current index from the dialog's food model, so the row becomes the one
    // a later confirm or Enter acts on.
    dialog.GetFoodList()->setCurrentIndex(dialog.GetFoods().index(row));
}

// Drops the list down and chooses the row in the opened list with Enter, as a keyboard user does.
void ChooseInOpenedList(CDropList* list, int row)
{
    list->showPopup();
    QAbstractItemView* view = list->view();
    // Only the popup view's current row changes. Return in the open popup is what commits the
    // choice, unlike setCurrentIndex on the closed list.
    view->setCurrentIndex(view->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

QStringList Messages()
{
    QStringList texts;
    // Collects every message text shown in the test, in order, so a test can check both the count
    // and the wording.
    for (const CMessageBox::Shown& shown : CMessageBox::History())
        texts << shown.text;
    return texts;
}

const char* const kNoMatch = "No matching food items were found. Please try again.";

} // namespace

class LocateFoodTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CKitTestEnvironment::Init(); }
    void init() { CMessageBox::ClearHistory(); }

    void stepOneOffersTheFavoritesAndSortedLists();
    void withoutFavoritesSearchIsSelected();
    void aFavoriteChosenInTheOpenedListIsTheResult();
    void browsingByKeyboardChoosesNothing();
    void aClickOnManualEntryEndsTheStep();
    void stepOneRefusesAnEmptyChoice_data();
    void stepOneRefusesAnEmptyChoice();
    void hiddenManualEntry();
    void searchListsTheMatchingFoods();
    void emptySearchOrMenuEndsAsCancelled_data();
    void emptySearchOrMenuEndsAsCancelled();
    void menuListsItsFoods();
    void groupSelectsTheFirstCategoryAndStaysOpenWhenEmpty();
};

void LocateFoodTest::stepOneOffersTheFavoritesAndSortedLists()
{
    CDialogTestBed bed;
    // The new category joins the menus list in name order, ahead of Pizzeria. Marking food 302 as
    // a favourite adds "My soup" after Apple.
    bed.Exec("INSERT INTO Categories VALUES (10, 'Burger bar', 0, 1, 210, 46350, 46350);"
             "UPDATE Foods SET IsFavorite = 1 WHERE RefID = 302;");
    CDlgFindFood dialog(bed.Context(), false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Locate Food: Step 1 of 2"));
    QVERIFY(dialog.GetFavoritesOption()->isChecked());
    QCOMPARE(Rows(*dialog.GetFavoritesList()), QStringList({"(Please Select)", "Apple", "My soup"}));
    QCOMPARE(Rows(*dialog.GetMenusList()), QStringList({"(Please Select)", "Burger bar", "Pizzeria"}));
    QCOMPARE(Rows(*dialog.GetGroupsList()),
             QStringList({"(Please Select)", "1. Fats, Oils, Sweets", "2. Milk, Yogurt, Cheese",
                          "3. Meat, Poultry, Fish, Eggs, Nuts", "4. Vegetables", "5. Fruit",
                          "6. Bread, Cereal, Rice, Pasta", "7. Beverages & Drinks"}));
    // The placeholder row carries the value 0, so no menu is chosen at the start.
    QCOMPARE(dialog.GetMenusList()->currentData().toUInt(), 0u);
    QVERIFY(!dialog.GetManualOption()->isHidden());
}

void LocateFoodTest::withoutFavoritesSearchIsSelected()
{
    CDialogTestBed bed;
    // With no favourites, the favourites option and its list are disabled, and search is
    // preselected instead.
    bed.Exec("UPDATE Foods SET IsFavorite = 0;");
    CDlgFindFood dialog(bed.Context(), false);
    QVERIFY(dialog.GetSearchOption()->isChecked());
    QVERIFY(!dialog.GetFavoritesOption()->isEnabled());
    QVERIFY(!dialog.GetFavoritesList()->isEnabled());
    // Opened, the search text has the focus, so a keyboard user can type at once.
    dialog.show();
    QCOMPARE(dialog.focusWidget(), dialog.GetSearchField());
}

void LocateFoodTest::aFavoriteChosenInTheOpenedListIsTheResult()
{
    CDialogTestBed bed;
    CScriptedUser user;
    user.Expect<CDlgFindFood>([](CDlgFindFood& dialog) {
        // Row 0 is the placeholder, so row 1 is Apple. Choosing it in the opened list ends step 1,
        // and a favourite needs no step 2.
        ChooseInOpenedList(dialog.GetFavoritesList(), 1);
        return dialog.result();
    });
    QCOMPARE(CLocateFood(bed.Context()).LocateFood(nullptr, false), int(fixture::kFoodApple));
}

void LocateFoodTest::browsingByKeyboardChoosesNothing()
{
    CDialogTestBed bed;
    CDlgFindFood dialog(bed.Context(), false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The arrows on the closed list move its selection without ending the step.
    dialog.GetFavoritesList()->setFocus();
    // Down on the closed list moves to row 1 but leaves the dialog open.
    QTest::keyClick(dialog.GetFavoritesList(), Qt::Key_Down);
    QCOMPARE(dialog.GetFavoritesList()->currentIndex(), 1);
    QVERIFY(dialog.isVisible());
    // Arrowing through the options onto manual entry only selects it.
    dialog.GetGroupsOption()->setChecked(true);
    dialog.GetGroupsOption()->setFocus();
    // Down on the groups option moves the radio check to manual entry without accepting the
    // dialog.
    QTest::keyClick(dialog.GetGroupsOption(), Qt::Key_Down);
    QVERIFY(dialog.GetManualOption()->isChecked());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Enter then takes the favourite shown in the closed list.
    dialog.GetFavoritesOption()->setChecked(true);
    // Confirm takes the favourite already shown in the closed list, Apple from row 1 above.
    QVERIFY(dialog.Confirm());
    QCOMPARE(dialog.GetMode(), CDlgFindFood::eFavorite);
    QCOMPARE(dialog.GetValue(), uint32_t(fixture::kFoodApple));
}

void LocateFoodTest::aClickOnManualEntryEndsTheStep()
{
    CDialogTestBed bed;
    CScriptedUser user;
    user.Expect<CDlgFindFood>([](CDlgFindFood& dialog) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return int(QDialog::Rejected);
        // A mouse click, unlike arrowing onto the option, ends step 1, and LocateFood returns
        // kManualEntry.
        QTest::mouseClick(dialog.GetManualOption(), Qt::LeftButton, {}, QPoint(8, 8));
        return dialog.result();
    });
    QCOMPARE(CLocateFood(bed.Context()).LocateFood(nullptr, false), CLocateFood::kManualEntry);
}

void LocateFoodTest::stepOneRefusesAnEmptyChoice_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("message");
    QTest::newRow("favorites") << int(CDlgFindFood::eFavorite) << "Please make a valid selection.";
    QTest::newRow("search") << int(CDlgFindFood::eSearch) << "Enter the text to search for.";
    QTest::newRow("menus") << int(CDlgFindFood::eMenu) << "Please make a valid selection.";
    QTest::newRow("groups") << int(CDlgFindFood::eGroup) << "Please make a valid selection.";
}

void LocateFoodTest::stepOneRefusesAnEmptyChoice()
{
    QFETCH(int, option);
    QFETCH(QString, message);
    CDialogTestBed bed;
    CScriptedUser user;
    user.Cancel<CDlgFindFood>([option](CDlgFindFood& dialog) {
        // Indexed by the option value, so the arrays follow the eFavorite, eSearch, eMenu, eGroup
        // order of the data rows.
        QRadioButton* options[] = {dialog.GetFavoritesOption(), dialog.GetSearchOption(),
                                   dialog.GetMenusOption(), dialog.GetGroupsOption()};
        options[option]->setChecked(true);
        // Every option is refused while its choice is empty. The only difference is the message:
        // search asks for text, and the lists ask for a valid selection.
        QVERIFY(!dialog.Confirm());
        if (option != CDlgFindFood::eSearch) {
            // Search has no drop list, so its slot is null and the if above skips it.
            CDropList* lists[] = {dialog.GetFavoritesList(), nullptr, dialog.GetMenusList(),
                                  dialog.GetGroupsList()};
            lists[option]->hidePopup();
        }
    });
    // After the refusal the scripted cancel ends the locate, with exactly one warning shown.
    QCOMPARE(CLocateFood(bed.Context()).LocateFood(nullptr, false), CLocateFood::kCancelled);
    QCOMPARE(Messages(), QStringList({message}));
    QCOMPARE(CMessageBox::History().front().icon, CMessageBox::Warning);
}

void LocateFoodTest::hiddenManualEntry()
{
    CDialogTestBed bed;
    CDlgFindFood dialog(bed.Context(), true);
    QVERIFY(dialog.GetManualOption()->isHidden());
}

void LocateFoodTest::searchListsTheMatchingFoods()
{
    CDialogTestBed bed;
    CScriptedUser user;
    user.Confirm<CDlgFindFood>([](CDlgFindFood& dialog) {
            dialog.GetSearchOption()->setChecked(true);
            // "o" matches My soup and Bread, whole wheat, but not Apple or Lunch, so step 2 lists
            // two foods under "(Search Results)".
            dialog.GetSearchField()->setText(QStringLiteral("o"));
        })
        .Expect<CDlgPickFood>([](CDlgPickFood& dialog) {
            // Each check is wrapped in a void lambda because QCOMPARE returns on failure and this
            // callback returns int.
            [&] { QCOMPARE(dialog.windowTitle(), QStringLiteral("Locate Food: Step 2 of 2")); }();
            [&] { QCOMPARE(Rows(*dialog.GetCategoryList()), QStringList({"(Search Results)"})); }();
            const QStringList rows = Rows(dialog.GetFoods());
            [&] { QCOMPARE(rows.size(), 2); }();
            [&] { QVERIFY(rows.contains("My soup") && rows.contains("Bread, whole wheat")); }();
            // The first row is ready for Enter; "Done" without a row says so and stays.
            [&] { QVERIFY(dialog.GetFoodList()->selectionModel()->isRowSelected(0)); }();
            dialog.GetFoodList()->clearSelection();
            // With no row selected, Done is refused with one message and the dialog stays open.
            [&] { QVERIFY(!dialog.Confirm()); }();
            // Enter on a row picks it.
            SelectFood(dialog, int(rows.indexOf("My soup")));
            // Enter on the selected row ends step 2 and returns that food.
            QTest::keyClick(dialog.GetFoodList(), Qt::Key_Return);
            return dialog.result();
        });
    QCOMPARE(CLocateFood(bed.Context()).LocateFood(nullptr, false), int(fixture::kFoodOwnSoup));
    QCOMPARE(Messages(), QStringList({"Please select an available food item from the list."}));
}

void LocateFoodTest::emptySearchOrMenuEndsAsCancelled_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("search") << false;
    QTest::newRow("menu") << true;
}

void LocateFoodTest::emptySearchOrMenuEndsAsCancelled()
{
    QFETCH(bool, menu);
    CDialogTestBed bed;
    CScriptedUser user;
    user.Confirm<CDlgFindFood>([menu](CDlgFindFood& dialog) {
        if (menu) {
            dialog.GetMenusOption()->setChecked(true);
            // Row 1 of the menus list is the fixture's Pizzeria, which has no foods, so both the
            // menu and the unmatched search end with one information message.
            dialog.GetMenusList()->setCurrentIndex(1);
        } else {
            dialog.GetSearchOption()->setChecked(true);
            dialog.GetSearchField()->setText(QStringLiteral("nothing like it"));
        }
    });
    // No food found counts as cancelled rather than reopening step 1.
    QCOMPARE(CLocateFood(bed.Context()).LocateFood(nullptr, false), CLocateFood::kCancelled);
    QCOMPARE(Messages(), QStringList({kNoMatch}));
    QCOMPARE(CMessageBox::History().front().icon, CMessageBox::Information);
}

void LocateFoodTest::menuListsItsFoods()
{
    CDialogTestBed bed;
    // The inserted food is in category 201, the Pizzeria menu, with RefID 310. That is the id
    // returned below.
    bed.Exec(
        "INSERT INTO Foods VALUES (9, 'Margherita', 201, 250, 10, 9, 30, 2, '1 slice', 100, '', 0, 6, 0, '', 0, "
        "310, 39598, 39598);");
    CScriptedUser user;
    user.Confirm<CDlgFindFood>([](CDlgFindFood& dialog) {
            dialog.GetMenusOption()->setChecked(true);
            dialog.GetMenusList()->setCurrentIndex(1);
        })
        .Confirm<CDlgPickFood>([](CDlgPickFood& dialog) {
            QCOMPARE(Rows(*dialog.GetCategoryList()), QStringList({"Pizzeria"}));
            QCOMPARE(Rows(dialog.GetFoods()), QStringList({"Margherita"}));
            SelectFood(dialog, 0);
        });
    QCOMPARE(CLocateFood(bed.Context()).LocateFood(nullptr, true), 310);
}

void LocateFoodTest::groupSelectsTheFirstCategoryAndStaysOpenWhenEmpty()
{
    CDialogTestBed bed;
    // Berries and Cheese get different values in the third column, 3 and 2. Group row 3 brings up
    // Berries and the fixture's Fruit but not Cheese.
    bed.Exec("INSERT INTO Categories VALUES (10, 'Berries', 3, 0, 210, 46350, 46350);"
             "INSERT INTO Categories VALUES (11, 'Cheese', 2, 0, 211, 46350, 46350);");
    CScriptedUser user;
    user.Confirm<CDlgFindFood>([](CDlgFindFood& dialog) {
            dialog.GetGroupsOption()->setChecked(true);
            dialog.GetGroupsList()->setCurrentIndex(3);
        })
        .Expect<CDlgPickFood>([](CDlgPickFood& dialog) {
            // The empty first category said so, and the step stayed open for another one.
            [&] { QCOMPARE(Messages(), QStringList({kNoMatch})); }();
            [&] { QCOMPARE(Rows(*dialog.GetCategoryList()), QStringList({"Berries", "Fruit"})); }();
            // The first category is selected, and because Berries is empty the no-match message
            // was already shown. The dialog stays open instead of cancelling.
            [&] { QCOMPARE(dialog.GetCategoryList()->currentIndex(), 0); }();
            dialog.GetCategoryList()->setCurrentIndex(1);
            [&] { QCOMPARE(Rows(dialog.GetFoods()), QStringList({"Apple"})); }();
            SelectFood(dialog, 0);
            // The clicked signal is emitted directly, so a single click on the selected row picks
            // it and ends step 2.
            emit dialog.GetFoodList()->clicked(dialog.GetFoods().index(0));
            return dialog.result();
        });
    QCOMPARE(CLocateFood(bed.Context()).LocateFood(nullptr, false), int(fixture::kFoodApple));
}

QTEST_MAIN(LocateFoodTest)
#include "LocateFoodTest.moc"
