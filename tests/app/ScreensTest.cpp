// Screenshots of every screen, at a handheld's 480 x 640 and a desktop's 1280 x 800, on a sample database,
// for a look by eye, written to $NUTRILOG_SCREENS_DIR (else build/screens). The test also fails when a text
// does not fit its control.
#include "FixtureDatabase.h"
#include "TestApp.h"

#include <ActivityEditors.h>
#include <ActivityListCtrl.h>
#include <DialogRunner.h>
#include <DlgCategories.h>
#include <DlgCategory.h>
#include <DlgCustomMealItem.h>
#include <DlgDBUpdateProgress.h>
#include <DlgDeleteOldData.h>
#include <DlgFindFood.h>
#include <DlgImport.h>
#include <DlgJournal.h>
#include <DlgMealSummary.h>
#include <DlgOptions.h>
#include <DlgPassword.h>
#include <DlgPickFood.h>
#include <DlgProfileMgrForm.h>
#include <DlgProfileSheet.h>
#include <DlgReportsBMI.h>
#include <DlgReportsExport.h>
#include <DlgReportsGraphs.h>
#include <DlgReportsHeartRate.h>
#include <DlgTodayForm.h>
#include <FoodSheet.h>
#include <JournalEditor.h>
#include <MainFrame.h>
#include <MealSheet.h>
#include <PropertySheet.h>

#include <Category.h>
#include <Food.h>

#include <QAbstractButton>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QWidget>

namespace {

// The environment variable wins when it is set and non-empty. Otherwise the folder comes from the
// build-time NUTRILOG_SCREENS_DIR macro.
QString ScreensDir()
{
    const QByteArray chosen = qgetenv("NUTRILOG_SCREENS_DIR");
    return chosen.isEmpty() ? QStringLiteral(NUTRILOG_SCREENS_DIR) : QString::fromLocal8Bit(chosen);
}

// Texts of visible labels and buttons narrower than their text.
QStringList CutTexts(QWidget* root)
{
    // Both searches cover all descendants of root, not only its direct children. isVisibleTo
    // counts a widget that would show once root is shown. Word-wrapped labels and empty texts are
    // skipped. For example, a label 80 pixels wide whose size hint asks for 95 adds its text to
    // the list.
    QStringList cut;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root) && !label->wordWrap() && !label->text().isEmpty() &&
            label->width() < label->sizeHint().width())
            cut << label->text();
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(root) && !button->text().isEmpty() &&
            button->width() < button->sizeHint().width())
            cut << button->text();
    }
    return cut;
}

void Save(QWidget* widget, const QString& name)
{
    // Pending events are processed first, so layouts and paints queued by show, resize or a page
    // switch are done before grab.
    QCoreApplication::processEvents();
    const QString path = QDir(ScreensDir()).filePath(name + QStringLiteral(".png"));
    // A failed write only warns: the shot is for looking at, and the test's verdict rests on the
    // CutTexts comparisons.
    if (!widget->grab().save(path))
        qWarning("cannot write %s", qPrintable(path));
}

// A fuller day than the fixture's: meals with servings, an exercise and other activities.
void AddSampleDay(CTestApp& app)
{
    // mealScreens later loads one of these rows by the value 7001 given here, as its bread entry.
    // The soup's long description shows how an overlong name is laid out in the list.
    app.Exec(R"sql(
INSERT INTO Activity VALUES (NULL, 100, 46362.541667, 1, 'Bread, whole wheat', 69.16, 0.95, 3.64, 11.48, 1.96, 1.5, 1.4, '1 slice', 301, 7001, 46362, 46362);
INSERT INTO Activity VALUES (NULL, 100, 46362.55, 1, 'My soup with a rather long name that does not fit', 180, 8, 6, 20, 3, 1, 4, 'Default Serving', 302, 7002, 46362, 46362);
INSERT INTO Activity VALUES (NULL, 100, 46362.8, 2, 'Walking: 3mph', 3.6, 95, 0, 0, 0, 95, 0, '', 401, 7003, 46362, 46362);
INSERT INTO Activity VALUES (NULL, 100, 46362.85, 3, 'Gardening', 250, 0, 0, 0, 0, 60, 0, '', 0, 7004, 46362, 46362);
)sql");
}

// The two sizes every screen is looked at: a handheld in portrait, and a maximised desktop window.
const QSize kHandheld(480, 640);
const QSize kDesktop(1280, 800);

QString Suffix(const QSize& size)
{
    // Every size other than kDesktop gets no suffix. dailySummary's landscape rows avoid a name
    // clash by taking their file names from the data tag instead.
    return size == kDesktop ? QStringLiteral("-desktop") : QString();
}

} // namespace

class ScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // The dialog script is cleared after every test function, so a script set by one test cannot
    // answer the dialogs of the next.
    void cleanup() { CDialogRunner::ClearScript(); }

    void dailySummary_data();
    void dailySummary();
    void emptyDay();
    void profileManager();
    void profileSheetPages();
    void optionsAndPrompts();
    void logEditors();
    void reportsAndTools();
    void mealScreens();
    void exportAndImport();
};

void ScreensTest::initTestCase()
{
    CTestApp::InitEnvironment();
    QDir().mkpath(ScreensDir());
}

void ScreensTest::dailySummary_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("nutrients");
    // Each row's tag is also the shot's file name, so tags must stay unique and usable as file
    // names.
    QTest::newRow("summary-balance-portrait") << QSize(480, 640) << false;
    QTest::newRow("summary-nutrients-portrait") << QSize(480, 640) << true;
    QTest::newRow("summary-balance-landscape") << QSize(640, 480) << false;
    QTest::newRow("summary-nutrients-landscape") << QSize(640, 480) << true;
    QTest::newRow("summary-balance-desktop") << kDesktop << false;
    QTest::newRow("summary-nutrients-desktop") << kDesktop << true;
}

void ScreensTest::dailySummary()
{
    QFETCH(QSize, size);
    QFETCH(bool, nutrients);
    CTestApp app;
    AddSampleDay(app);
    // The frame opens on the last profile, so setting kProfileAnna here decides whose day the
    // summary shows.
    app->GetSettings().SetLastProfileId(fixture::kProfileAnna);
    CMainFrame frame(app.App());
    frame.resize(size);
    frame.show();
    frame.Start();
    // Selecting row 1 puts a highlighted entry into the shot.
    frame.GetTodayForm()->GetList()->setCurrentRow(1);
    if (nutrients)
        frame.GetTodayForm()->ToggleMode();
    // Toggling the mode must leave the today form as the visible form, or the shot would show
    // another screen.
    QCOMPARE(frame.GetVisibleForm(), frame.GetTodayForm());
    Save(&frame, QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(CutTexts(&frame), QStringList());
}

void ScreensTest::emptyDay()
{
    for (const QSize& size : {kHandheld, kDesktop}) {
        CTestApp app;
        app->GetSettings().SetLastProfileId(fixture::kProfileAnna);
        CMainFrame frame(app.App());
        frame.resize(size);
        frame.show();
        frame.Start();
        // The shot relies on this day having no entries in the sample data.
        frame.GetTodayForm()->SetSelectedDay(QDate(2026, 12, 8));
        Save(&frame, QStringLiteral("summary-empty-day") + Suffix(size));
        QCOMPARE(CutTexts(&frame), QStringList());
    }
}

void ScreensTest::profileManager()
{
    for (const QSize& size : {kHandheld, kDesktop}) {
        for (bool empty : {false, true}) {
            // Each shot gets a fresh CTestApp, so deleting the profiles for the empty case cannot
            // carry over into the next pass.
            CTestApp app;
            if (empty)
                app.Exec("DELETE FROM Profiles");
            CMainFrame frame(app.App());
            frame.resize(size);
            frame.show();
            frame.Start();
            // Reload is passed kProfileAnna even in the empty case, where no such profile is left.
            frame.GetProfileMgrForm()->Reload(fixture::kProfileAnna);
            Save(&frame, QStringLiteral("profile-manager") + (empty ? QStringLiteral("-empty") : QString()) +
                             Suffix(size));
            QCOMPARE(CutTexts(&frame), QStringList());
        }
    }
}

void ScreensTest::profileSheetPages()
{
    CTestApp app;
    CProfile anna;
    anna.SetRefID(fixture::kProfileAnna);
    // The profile is loaded once, and every sheet below is built from that same data.
    QVERIFY(app->GetDataLayer().Load(&anna));
    for (const QSize& size : {kHandheld, kDesktop}) {
        // Over the main window at each size, as the user meets the sheet.
        QWidget window;
        window.resize(size);
        window.show();
        // Each sheet is built after the unit setting changes, so every shot shows the units that
        // were in effect when its sheet was made.
        for (int metric : {0, 1}) {
            app->GetSettings().SetUseMetricUnits(metric);
            CDlgProfileSheet sheet(app->Context(), anna, &window);
            sheet.show();
            for (int page = 0; page < sheet.GetPageCount(); ++page) {
                // The page is activated before the metric cut-off. Each metric pass therefore
                // still switches to page index 2 before breaking, and only pages 1 and 2 are shot
                // in metric units.
                QVERIFY(sheet.SetActivePage(page));
                if (metric && page > 1)
                    break;
                // For page index 1 in metric units, the name is profile-2-metric-desktop at
                // desktop size and profile-2-metric at handheld size.
                Save(&sheet, QStringLiteral("profile-%1-%2%3")
                                 .arg(page + 1)
                                 .arg(metric ? "metric" : "imperial", Suffix(size)));
                QCOMPARE(CutTexts(&sheet), QStringList());
            }
        }
    }
}

void ScreensTest::optionsAndPrompts()
{
    CTestApp app;
    for (const QSize& size : {kHandheld, kDesktop}) {
        QWidget window;
        window.resize(size);
        window.show();
        // Each dialog has the window of the tested size as its parent. The dialogs are declared
        // after window, so they are destroyed before it, and the parent never deletes them a
        // second time.
        CDlgOptions options(app->GetBoldFont(), app->GetSettings(), &window);
        options.show();
        Save(&options, QStringLiteral("options") + Suffix(size));
        QCOMPARE(CutTexts(&options), QStringList());

        CDlgPassword password(app->GetBoldFont(), &window);
        password.show();
        Save(&password, QStringLiteral("password") + Suffix(size));
        QCOMPARE(CutTexts(&password), QStringList());

        // The table name and progress are set before show, so the shot shows the dialog partway
        // through an update.
        CDlgDBUpdateProgress progress(&window);
        progress.SetTableName(QStringLiteral("Foods"));
        progress.SetProgress(40);
        progress.show();
        Save(&progress, QStringLiteral("database-update") + Suffix(size));
        QCOMPARE(CutTexts(&progress), QStringList());
    }
}

void ScreensTest::logEditors()
{
    CTestApp app;
    app->GetSettings().SetLastProfileId(fixture::kProfileAnna);
    app.Exec("UPDATE Profiles SET Weight=150 WHERE RefID=100");
    CActivity hike;
    hike.SetRefID(fixture::kActivityAnnaHike);
    QVERIFY(app->GetDataLayer().Load(&hike));
    CActivity garden;
    garden.SetRefID(fixture::kActivityAnnaGarden);
    QVERIFY(app->GetDataLayer().Load(&garden));
    CJournalEntry journal;
    journal.SetProfileId(fixture::kProfileAnna);
    journal.SetEntryDate(fixture::kDay1);
    QVERIFY(app->GetDataLayer().Load(&journal));
    for (const QSize& size : {kHandheld, kDesktop}) {
        QWidget window;
        window.resize(size);
        window.show();
        // Each editor is run as the program runs it; the script looks at every page and cancels.
        QString name;
        QStringList cut;
        // The script captures name and cut by reference. Each editor's shots take the name set
        // just before its call, and cut texts from all three editors collect in one list.
        CDialogRunner::SetScript([&](QDialog& dialog) {
            dialog.show();
            auto* sheet = qobject_cast<CPropertySheet*>(&dialog);
            // A dialog that is not a CPropertySheet is shot once, as a single page.
            const int pages = sheet ? sheet->GetPageCount() : 1;
            for (int page = 0; page < pages; ++page) {
                // A refused page only warns and is still shot, so the loop goes on to the later
                // pages.
                if (sheet && !sheet->SetActivePage(page))
                    qWarning("page %d refused", page);
                Save(&dialog, QStringLiteral("%1-%2%3").arg(name).arg(page + 1).arg(Suffix(size)));
                cut << CutTexts(&dialog);
            }
            // Rejecting every dialog is why each Edit call below must return false.
            dialog.reject();
            return int(QDialog::Rejected);
        });
        name = QStringLiteral("exercise");
        QVERIFY(!CActivityEditors(app->Context()).EditExercise(&window, hike));
        name = QStringLiteral("other-activity");
        QVERIFY(!CActivityEditors(app->Context()).EditOtherActivity(&window, garden));
        name = QStringLiteral("journal");
        QVERIFY(!CJournalEditor(app->Context()).EditJournalEntry(&window, journal));
        // The same count of 3 is expected at both sizes: each editor runs exactly one dialog
        // through CDialogRunner, and the count starts over between passes.
        QCOMPARE(CDialogRunner::RunCount(), 3);
        QCOMPARE(cut, QStringList());
        CDialogRunner::ClearScript();
    }
}

void ScreensTest::reportsAndTools()
{
    CTestApp app;
    // The loop below writes one Journal row for each of days 1 to 14 before 46362. Day 1, for
    // example, gives 46361, 140 + 1 × 0.8 = 140.8, 6 + 1 × 0.5 = 6.5, 60 + 1 = 61 and 9001. Day 5
    // gives 46357, 140, 6.5, 65 and 9005.
    app->GetSettings().SetLastProfileId(fixture::kProfileAnna);
    // Two weeks of weighings and nights before the fixture's 6 December.
    for (int day = 1; day <= 14; ++day)
        app.Exec(QStringLiteral(
                     "INSERT INTO Journal VALUES (NULL, 100, %1, %2, %3, %4, 0, 0, '', %5, 46300, 46300)")
                     .arg(46362 - day)
                     .arg(140 + (day % 5) * 0.8)
                     .arg(6 + (day % 4) * 0.5)
                     .arg(60 + day % 7)
                     .arg(9000 + day)
                     .toUtf8()
                     .constData());
    for (const QSize& size : {kHandheld, kDesktop}) {
        QWidget window;
        window.resize(size);
        window.show();
        // Style 1 is shot as graphs-bars and style 0 as graphs-lines. The style is set before each
        // dialog is built.
        for (int style : {0, 1}) {
            app->GetSettings().SetGraphStyle(style);
            CDlgReportsGraphs graphs(app->Context(), &window);
            // The start date is set before show, so the first paint already uses that range.
            graphs.GetFromDate()->setDate(QDate(2026, 11, 22));
            graphs.show();
            Save(&graphs, QString::fromLatin1(style ? "graphs-bars" : "graphs-lines") + Suffix(size));
            QCOMPARE(CutTexts(&graphs), QStringList());
        }

        CDlgReportsBMI bmi(app->Context(), &window);
        // Prepare must succeed for the report to be shot.
        QVERIFY(bmi.Prepare());
        bmi.show();
        Save(&bmi, QStringLiteral("bmi") + Suffix(size));
        QCOMPARE(CutTexts(&bmi), QStringList());

        CDlgReportsHeartRate heartRate(app->Context(), &window);
        QVERIFY(heartRate.Prepare());
        heartRate.show();
        Save(&heartRate, QStringLiteral("heart-rate") + Suffix(size));
        QCOMPARE(CutTexts(&heartRate), QStringList());

        CDlgDeleteOldData deletion(app->Context(), &window);
        deletion.show();
        Save(&deletion, QStringLiteral("delete-old-data") + Suffix(size));
        QCOMPARE(CutTexts(&deletion), QStringList());
    }
}

void ScreensTest::mealScreens()
{
    CTestApp app;
    AddSampleDay(app);
    CActivity bread;
    bread.SetRefID(7001);
    QVERIFY(app->GetDataLayer().Load(&bread));
    // lunch copies every field loaded for bread and then changes only the description, reference
    // and notes. The custom meal summary thus works from an otherwise complete entry.
    CActivity lunch = bread;
    lunch.SetDescription(L"Lunch");
    lunch.SetReferenceID(fixture::kFoodLunchMeal);
    lunch.SetNotes(L"<Custom Meal>");
    for (const QSize& size : {kHandheld, kDesktop}) {
        QWidget window;
        window.resize(size);
        window.show();
        // shoot shows the dialog, saves it with the size suffix and checks for cut texts. For
        // sheets switched to another page afterwards, the same steps are repeated by hand.
        const auto shoot = [&](QWidget& dialog, const QString& name) {
            dialog.show();
            Save(&dialog, name + Suffix(size));
            QCOMPARE(CutTexts(&dialog), QStringList());
        };
        CDlgFindFood find(app->Context(), false, &window);
        shoot(find, QStringLiteral("locate-food-1"));
        CDlgPickFood pick(app->Context(), CDlgFindFood::eSearch, 0, QStringLiteral("o"), &window);
        shoot(pick, QStringLiteral("locate-food-2"));
        CMealSheet sheet(app->Context(), bread, &window);
        shoot(sheet, QStringLiteral("meal-details"));
        // The details page has already been shot through shoot, and page index 1 is now shot under
        // its own name.
        QVERIFY(sheet.SetActivePage(1));
        Save(&sheet, QStringLiteral("meal-nutrients") + Suffix(size));
        QCOMPARE(CutTexts(&sheet), QStringList());
        CDlgMealSummary summary(app->Context(), bread, {}, &window);
        shoot(summary, QStringLiteral("meal-summary"));
        CDlgMealSummary custom(app->Context(), lunch, {}, &window);
        shoot(custom, QStringLiteral("meal-summary-custom"));
        CDlgCategories categories(app->Context(), &window);
        shoot(categories, QStringLiteral("manage-categories"));
        CCategory pizzeria;
        pizzeria.SetRefID(fixture::kCategoryPizzeria);
        QVERIFY(app->GetDataLayer().Load(&pizzeria));
        CDlgCategory category(app->Context(), pizzeria, &window);
        shoot(category, QStringLiteral("edit-category"));
        CFood apple;
        apple.SetRefID(fixture::kFoodApple);
        QVERIFY(app->GetDataLayer().Load(&apple));
        CFoodSheet food(app->Context(), apple, &window);
        shoot(food, QStringLiteral("food-details"));
        QVERIFY(food.SetActivePage(1));
        Save(&food, QStringLiteral("food-nutrients") + Suffix(size));
        QCOMPARE(CutTexts(&food), QStringList());
        CFood lunchMeal;
        lunchMeal.SetRefID(fixture::kFoodLunchMeal);
        QVERIFY(app->GetDataLayer().Load(&lunchMeal));
        CFoodSheet customMeal(app->Context(), lunchMeal, &window);
        // Here the page is switched before shoot, so this sheet's only shot shows page index 1.
        QVERIFY(customMeal.SetActivePage(1));
        shoot(customMeal, QStringLiteral("custom-meal-items"));
        CCustomMealItem part;
        part.SetRefID(fixture::kMealItemApple);
        QVERIFY(app->GetDataLayer().Load(&part));
        // The item dialog is given both the apple food and the meal item loaded just above.
        CDlgCustomMealItem partDialog(app->Context(), apple, part, &window);
        shoot(partDialog, QStringLiteral("custom-meal-item"));
    }
}

void ScreensTest::exportAndImport()
{
    CTestApp app;
    app->GetSettings().SetLastProfileId(fixture::kProfileAnna);
    for (const QSize& size : {kHandheld, kDesktop}) {
        QWidget window;
        window.resize(size);
        window.show();
        // The variable cannot be called export, since export is a C++ keyword.
        CDlgReportsExport exportData(app->Context(), &window);
        exportData.show();
        Save(&exportData, QStringLiteral("export") + Suffix(size));
        QCOMPARE(CutTexts(&exportData), QStringList());

        CDlgImport import(app->Context(), &window);
        import.show();
        Save(&import, QStringLiteral("import") + Suffix(size));
        QCOMPARE(CutTexts(&import), QStringList());
    }
}

QTEST_MAIN(ScreensTest)
#include "ScreensTest.moc"
