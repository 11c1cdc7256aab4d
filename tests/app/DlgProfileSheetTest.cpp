/*
 * Tests CDlgProfileSheet and two of its pages, CDlgProfile and CDlgProfileDietGoals, on profiles
 * loaded from the fixture database of a fresh CTestApp. The sheet holds four pages. Confirm checks
 * the pages, saves the profile and reports success, while switching away from a page runs that
 * page's range checks and stays on it when they fail. Height is stored in inches and shown either
 * as feet and inches or as centimetres, following the metric setting. The diet goals page turns
 * weights and dates into a daily calorie advice. Message boxes are recorded, and init clears the
 * record before each case.
 */
#include "FixtureDatabase.h"
#include "TestApp.h"

#include <DlgNotes.h>
#include <DlgProfile.h>
#include <DlgProfileDietGoals.h>
#include <DlgProfilePassword.h>
#include <DlgProfileSheet.h>
#include <MessageBox.h>
#include <OleDate.h>
#include <UpDown.h>

#include <Profile.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <cmath>

namespace {

CProfile Loaded(CTestApp& app, uint32_t refId)
{
    // Reads a profile fresh from the database by id, both to set up a sheet and to check what
    // Confirm wrote; a missing id stops the run, since no later step could work.
    CProfile profile;
    profile.SetRefID(refId);
    if (!app->GetDataLayer().Load(&profile))
        qFatal("fixture profile missing");
    return profile;
}

// Types into a field as the user would, so that the page sees an edit.
void Retype(QLineEdit* field, const QString& text)
{
    // The field is cleared and retyped through key events, so passing an empty text leaves the
    // field empty.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

} // namespace

class DlgProfileSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CTestApp::InitEnvironment(); }
    void init() { CMessageBox::ClearHistory(); }

    void showsTheProfile();
    void nameChecks_data();
    void nameChecks();
    void heightIsEnteredInTheUnitsShown_data();
    void heightIsEnteredInTheUnitsShown();
    void heightIsShownInTheUnitsOfTheSettings_data();
    void heightIsShownInTheUnitsOfTheSettings();
    void untouchedHeightIsKept();
    void rangeChecksKeepThePage_data();
    void rangeChecksKeepThePage();
    void advice_data();
    void advice();
    void adviceFollowsTheDates();
    void doneSavesEveryPage();
    void cancelSavesNothing();
    void failedSaveKeepsTheSheetOpen();
};

void DlgProfileSheetTest::showsTheProfile()
{
    CTestApp app;
    CProfile anna = Loaded(app, fixture::kProfileAnna);
    CDlgProfileSheet sheet(app->Context(), anna);
    // SetActivePage and GetActiveIndex elsewhere use these page indexes: 0 for Details, 1 for Diet
    // Goals and 3 for Notes.
    QCOMPARE(sheet.GetPageCount(), 4);
    QStringList titles;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        titles << sheet.GetPage(i)->GetTitle();
    QCOMPARE(titles, QStringList({"Details", "Diet Goals", "Password", "Notes"}));

    CDlgProfile* details = sheet.GetDetailsPage();
    QCOMPARE(details->GetNameField()->text(), QStringLiteral("Anna"));
    QCOMPARE(details->GetBirthYearField()->value(), 1980);
    QCOMPARE(details->GetGenderList()->currentText(), QStringLiteral("Female"));
    QCOMPARE(details->GetBloodTypeList()->currentText(), QStringLiteral("A+"));
    QCOMPARE(details->GetBloodTypeList()->itemText(0), QStringLiteral("<Unsure>"));
    // The list has eight blood types after the <Unsure> entry, nine items in all.
    QCOMPARE(details->GetBloodTypeList()->count(), 9);
    CDlgProfileDietGoals* goals = sheet.GetDietGoalsPage();
    QCOMPARE(goals->GetStartWeightField()->text(), QStringLiteral("140"));
    QCOMPARE(goals->GetTargetWeightField()->text(), QStringLiteral("130"));
    // Weights show in pounds because a fresh app uses imperial units.
    QCOMPARE(goals->GetWeightUnit(0)->text(), QStringLiteral("lbs"));
    QCOMPARE(goals->GetActivityLevelList()->currentText(), QStringLiteral("Moderate (standing)"));
    QCOMPARE(sheet.GetNotesPage()->GetNotes(), QStringLiteral("runner"));
    QCOMPARE(sheet.GetPasswordPage()->GetPasswordField()->echoMode(), QLineEdit::Password);
}

void DlgProfileSheetTest::nameChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Names are trimmed and compared with other profiles without regard to case; the profile's own
    // name passes.
    QTest::newRow("empty") << ""
                           << "A name is required.";
    QTest::newRow("blanks only") << "   "
                                 << "A name is required.";
    QTest::newRow("another profile's") << "Ben"
                                       << "A unique name is required.";
    QTest::newRow("another profile's, other case") << "BEN"
                                                   << "A unique name is required.";
    QTest::newRow("another profile's, with a trailing blank") << "Ben "
                                                              << "A unique name is required.";
    QTest::newRow("its own") << "Anna"
                             << "";
    QTest::newRow("a new one") << "Anna Maria"
                               << "";
    QTest::newRow("a new one, blanks around") << "  Anna Maria "
                                              << "";
}

void DlgProfileSheetTest::nameChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    CTestApp app;
    CProfile anna = Loaded(app, fixture::kProfileAnna);
    CDlgProfileSheet sheet(app->Context(), anna);
    // Starting on the Notes page shows that a failing name check moves the sheet back to Details
    // (index 0).
    sheet.SetActivePage(3);
    sheet.GetDetailsPage()->GetNameField()->setText(name);

    // Confirm succeeds exactly when no message is expected, and an empty message also means
    // LastText stays empty.
    QCOMPARE(sheet.Confirm(), message.isEmpty());
    QCOMPARE(CMessageBox::LastText(), message);
    if (!message.isEmpty()) {
        QCOMPARE(CMessageBox::History().back().icon, CMessageBox::Warning);
        QCOMPARE(sheet.GetActiveIndex(), 0);
        // Nothing was saved, so Anna's stored name is unchanged.
        QCOMPARE(app.QueryNumber("SELECT count(*) FROM Profiles WHERE Description='Anna'"), 1.0);
    } else {
        // A passing name is saved trimmed, so "  Anna Maria " is stored as "Anna Maria".
        QCOMPARE(
            app.QueryNumber(qPrintable(QStringLiteral("SELECT count(*) FROM Profiles WHERE RefID=100 AND "
                                                      "Description='%1'")
                                           .arg(name.trimmed()))),
            1.0);
    }
}

void DlgProfileSheetTest::heightIsEnteredInTheUnitsShown_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("inches");
    QTest::addColumn<double>("stored");
    // Heights are stored in inches: 5 ft 9 in gives 5*12+9 = 69, 6 ft gives 72, and 175 cm gives
    // 175*0.3937008, about 68.8976.
    QTest::newRow("5 ft 9 in") << 0 << "5"
                               << "9" << 69.0;
    QTest::newRow("6 ft 0 in") << 0 << "6"
                               << "0" << 72.0;
    QTest::newRow("175 cm") << 1 << "175"
                            << "" << 175 * 0.3937008;
}

void DlgProfileSheetTest::heightIsEnteredInTheUnitsShown()
{
    QFETCH(int, metric);
    QFETCH(QString, first);
    QFETCH(QString, inches);
    QFETCH(double, stored);
    CTestApp app;
    app->GetSettings().SetUseMetricUnits(metric);
    CProfile anna = Loaded(app, fixture::kProfileAnna);
    CDlgProfileSheet sheet(app->Context(), anna);
    CDlgProfile* details = sheet.GetDetailsPage();
    Retype(details->GetHeightField(0), first);
    // Metric shows a single field, so the inches field is typed only in imperial.
    if (!metric)
        Retype(details->GetHeightField(1), inches);

    QVERIFY(sheet.Confirm());
    // Compared with a tolerance because the height passes through a float.
    QVERIFY(std::fabs(Loaded(app, fixture::kProfileAnna).GetHeight() - stored) < 1e-4);
}

void DlgProfileSheetTest::heightIsShownInTheUnitsOfTheSettings_data()
{
    QTest::addColumn<double>("inches");
    QTest::addColumn<int>("metric");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("unit");
    // 69 in shows as 5 ft 9 in, or as 69/0.3937008, about 175.26 cm, shown as 175. 68.8976 in
    // shows as 175 cm and in imperial as 5 ft 8 in, so the 0.8976 in left over is dropped, not
    // rounded up to 9. A zero height shows 0 ft 0 in.
    QTest::newRow("69 in imperial") << 69.0 << 0 << "5"
                                    << "9"
                                    << "ft";
    QTest::newRow("69 in metric") << 69.0 << 1 << "175"
                                  << ""
                                  << "cm";
    QTest::newRow("175 cm back in metric") << 175 * 0.3937008 << 1 << "175"
                                           << ""
                                           << "cm";
    QTest::newRow("175 cm in imperial") << 175 * 0.3937008 << 0 << "5"
                                        << "8"
                                        << "ft";
    QTest::newRow("no height") << 0.0 << 0 << "0"
                               << "0"
                               << "ft";
}

void DlgProfileSheetTest::heightIsShownInTheUnitsOfTheSettings()
{
    QFETCH(double, inches);
    QFETCH(int, metric);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, unit);
    CTestApp app;
    app->GetSettings().SetUseMetricUnits(metric);
    CProfile profile;
    profile.SetHeight(static_cast<float>(inches));
    CDlgProfile page(app->Context());
    page.Load(profile);
    // The page stands alone here; it has to be shown because a child's isVisible is false until
    // its window is shown, and the second field's visibility tells the two unit modes apart.
    page.show();
    QCOMPARE(page.GetHeightField(0)->text(), first);
    QCOMPARE(page.GetHeightUnit(0)->text(), unit);
    QCOMPARE(page.GetHeightField(1)->isVisible(), !metric);
    QCOMPARE(page.GetHeightUnit(1)->isVisible(), !metric);
    if (!metric) {
        QCOMPARE(page.GetHeightField(1)->text(), second);
        QCOMPARE(page.GetHeightUnit(1)->text(), QStringLiteral("in"));
    }
}

void DlgProfileSheetTest::untouchedHeightIsKept()
{
    // 175 cm shows as 5 ft 8 in; saving the profile for another change must not make it 68 inches.
    CTestApp app;
    // 68.897638 is 175*0.3937008, i.e. 175 cm in inches.
    app.Exec("UPDATE Profiles SET Height=68.897638 WHERE RefID=100");
    CProfile anna = Loaded(app, fixture::kProfileAnna);
    CDlgProfileSheet sheet(app->Context(), anna);
    Retype(sheet.GetDetailsPage()->GetNameField(), QStringLiteral("Anna B."));
    QVERIFY(sheet.Confirm());
    // The height field was not retyped, so the stored value keeps its fraction instead of being
    // read back from the 5 ft 8 in display.
    QVERIFY(std::fabs(Loaded(app, fixture::kProfileAnna).GetHeight() - 68.897638) < 1e-4);
}

void DlgProfileSheetTest::rangeChecksKeepThePage_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Birth year must lie in 1900 to 2020, feet in 0 to 300 and inches in 0 to 12, with both ends
    // allowed; an empty feet field is refused as not an integer.
    QTest::newRow("birth year too early") << "year"
                                          << "1899"
                                          << "Please enter an integer between 1900 and 2020.";
    QTest::newRow("birth year too late") << "year"
                                         << "2021"
                                         << "Please enter an integer between 1900 and 2020.";
    QTest::newRow("feet too high") << "first"
                                   << "301"
                                   << "Please enter an integer between 0 and 300.";
    QTest::newRow("inches too high") << "inches"
                                     << "13"
                                     << "Please enter an integer between 0 and 12.";
    QTest::newRow("no feet") << "first"
                             << ""
                             << "Please enter an integer.";
    QTest::newRow("twelve inches pass") << "inches"
                                        << "12"
                                        << "";
    QTest::newRow("birth year 2020 passes") << "year"
                                            << "2020"
                                            << "";
}

void DlgProfileSheetTest::rangeChecksKeepThePage()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    CTestApp app;
    CProfile anna = Loaded(app, fixture::kProfileAnna);
    CDlgProfileSheet sheet(app->Context(), anna);
    CDlgProfile* details = sheet.GetDetailsPage();
    if (field == QStringLiteral("year")) {
        // The birth year field is not a QLineEdit, so Retype does not apply; its text is selected
        // and typed over instead.
        details->GetBirthYearField()->selectAll();
        QTest::keyClicks(details->GetBirthYearField(), text);
    } else {
        Retype(details->GetHeightField(field == QStringLiteral("first") ? 0 : 1), text);
    }

    // Leaving Details for page 1 runs its checks: on failure SetActivePage returns false, shows
    // the message and keeps the sheet on page 0.
    QCOMPARE(sheet.SetActivePage(1), message.isEmpty());
    QCOMPARE(CMessageBox::LastText(), message);
    QCOMPARE(sheet.GetActiveIndex(), message.isEmpty() ? 1 : 0);
}

void DlgProfileSheetTest::advice_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("expected");
    // 3500 calories a pound, 7700 a kilogram, over 30 days.
    QTest::newRow("losing")
        << 0 << 180 << 170
        << "To lose 10 lbs in 30 days, you will need to eat 1,167 fewer calories per day than "
           "your body uses.";
    // 10 lbs * 3500 / 30 days is 1,166.7, shown rounded as 1,167 with a thousands separator;
    // gaining gives the same figure, with "more" in place of "fewer".
    QTest::newRow("gaining")
        << 0 << 150 << 160
        << "To gain 10 lbs in 30 days, you will need to eat 1,167 more calories per day than "
           "your body uses.";
    // 3 kg * 7700 / 30 days = 770.
    QTest::newRow("losing in kilograms")
        << 1 << 80 << 77
        << "To lose 3 kgs in 30 days, you will need to eat 770 fewer calories per day than your "
           "body uses.";
    // Equal weights give no goal, only a prompt to enter one.
    QTest::newRow("equal")
        << 0 << 150 << 150
        << "To set a diet goal for losing or gaining weight, enter the weights and dates above.";
}

void DlgProfileSheetTest::advice()
{
    QFETCH(int, metric);
    QFETCH(int, start);
    QFETCH(int, target);
    QFETCH(QString, expected);
    CTestApp app;
    app->GetSettings().SetUseMetricUnits(metric);
    CProfile profile;
    // The start and target dates are 30 days apart, which matches the figures in the data rows.
    profile.SetDietGoalStartDate(COleDate::FromDate(QDate(2026, 12, 6)));
    profile.SetDietGoalTargetDate(COleDate::FromDate(QDate(2027, 1, 5)));
    CDlgProfileDietGoals page(app->Context());
    page.Load(profile);
    Retype(page.GetStartWeightField(), QString::number(start));
    Retype(page.GetTargetWeightField(), QString::number(target));
    QCOMPARE(page.GetAdvice(), expected);
    // Typing valid weights must raise no message box.
    QVERIFY(CMessageBox::History().empty());
}

void DlgProfileSheetTest::adviceFollowsTheDates()
{
    CTestApp app;
    CProfile profile;
    profile.SetDietGoalStartWeight(180);
    profile.SetDietGoalTargetWeight(170);
    profile.SetDietGoalStartDate(COleDate::FromDate(QDate(2026, 12, 6)));
    profile.SetDietGoalTargetDate(COleDate::FromDate(QDate(2027, 1, 5)));
    CDlgProfileDietGoals page(app->Context());
    page.Load(profile);
    QVERIFY(page.GetAdvice().startsWith(QStringLiteral("To lose 10 lbs in 30 days")));

    // Moving the target date to 60 days after the start halves the figure: 10 * 3500 / 60 is
    // 583.3, shown as 583.
    page.GetTargetDatePicker()->setDate(QDate(2027, 2, 4));
    QCOMPARE(page.GetAdvice(),
             QStringLiteral("To lose 10 lbs in 60 days, you will need to eat 583 fewer calories "
                            "per day than your body uses."));

    // A date changed while a weight is missing asks for it and leaves the advice.
    Retype(page.GetStartWeightField(), QString());
    page.GetStartDatePicker()->setDate(QDate(2026, 12, 7));
    // The empty start weight is reported when the date changes, and the advice keeps its 60-day
    // text.
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("Please enter an integer."));
    QVERIFY(page.GetAdvice().contains(QStringLiteral("60 days")));
}

void DlgProfileSheetTest::doneSavesEveryPage()
{
    CTestApp app;
    CProfile anna = Loaded(app, fixture::kProfileAnna);
    CDlgProfileSheet sheet(app->Context(), anna);
    CDlgProfile* details = sheet.GetDetailsPage();
    Retype(details->GetNameField(), QStringLiteral("Anna Bell"));
    details->GetBirthYearField()->setValue(1985);
    details->GetGenderList()->setCurrentIndex(0);
    details->GetBloodTypeList()->setCurrentText(QStringLiteral("0 rh-"));
    CDlgProfileDietGoals* goals = sheet.GetDietGoalsPage();
    Retype(goals->GetStartWeightField(), QStringLiteral("180"));
    Retype(goals->GetTargetWeightField(), QStringLiteral("170"));
    goals->GetStartDatePicker()->setDate(QDate(2026, 12, 6));
    goals->GetTargetDatePicker()->setDate(QDate(2027, 1, 5));
    // Index 3 of the activity list is saved as eActivityLevelHeavy, just as gender index 0 above
    // is saved as eGenderMale.
    goals->GetActivityLevelList()->setCurrentIndex(3);
    sheet.GetPasswordPage()->GetPasswordField()->setText(QStringLiteral("Sesame"));
    sheet.GetNotesPage()->GetNotesField()->setPlainText(QStringLiteral("first line\nsecond line"));

    // Confirm also writes into the anna object given to the sheet; going from 180 to 170 lbs over
    // 30 days gives -10*3500/30, rounded to -1167, negative for a loss.
    QVERIFY(sheet.Confirm());
    // IsSaved reports that Confirm wrote the record.
    QVERIFY(sheet.IsSaved());
    const CProfile saved = Loaded(app, fixture::kProfileAnna);
    QCOMPARE(QString::fromWCharArray(saved.GetDescription()), QStringLiteral("Anna Bell"));
    QCOMPARE(saved.GetBirthYear(), 1985);
    QCOMPARE(saved.GetGender(), CProfile::eGenderMale);
    QCOMPARE(QString::fromWCharArray(saved.GetBloodType()), QStringLiteral("0 rh-"));
    QCOMPARE(saved.GetDietGoalStartWeight(), 180);
    QCOMPARE(saved.GetDietGoalTargetWeight(), 170);
    QCOMPARE(COleDate::ToDate(saved.GetDietGoalStartDate()), QDate(2026, 12, 6));
    QCOMPARE(COleDate::ToDate(saved.GetDietGoalTargetDate()), QDate(2027, 1, 5));
    QCOMPARE(saved.GetActivityLevel(), CProfile::eActivityLevelHeavy);
    QCOMPARE(QString::fromWCharArray(saved.GetPassword()), QStringLiteral("Sesame"));
    QCOMPARE(QString::fromWCharArray(saved.GetNotes()), QStringLiteral("first line\nsecond line"));
    // The record the caller holds carries the daily target too.
    QCOMPARE(anna.GetDietGoalDailyCalories(), -1167);
}

void DlgProfileSheetTest::cancelSavesNothing()
{
    CTestApp app;
    CProfile anna = Loaded(app, fixture::kProfileAnna);
    CDlgProfileSheet sheet(app->Context(), anna);
    Retype(sheet.GetDetailsPage()->GetNameField(), QStringLiteral("Someone else"));
    // Cancel closes without writing, so the typed name never reaches the database.
    sheet.Cancel();
    QVERIFY(!sheet.IsSaved());
    QCOMPARE(QString::fromWCharArray(Loaded(app, fixture::kProfileAnna).GetDescription()),
             QStringLiteral("Anna"));
}

void DlgProfileSheetTest::failedSaveKeepsTheSheetOpen()
{
    CTestApp app;
    // The trigger makes every UPDATE of Profiles fail with the message "disk full", so the save
    // inside Confirm fails after the page checks pass.
    app.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON Profiles BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    CProfile anna = Loaded(app, fixture::kProfileAnna);
    CDlgProfileSheet sheet(app->Context(), anna);
    // Shown so that isVisible can prove the sheet stays open.
    sheet.show();
    Retype(sheet.GetDetailsPage()->GetNameField(), QStringLiteral("Anna Bell"));
    sheet.GetNotesPage()->GetNotesField()->setPlainText(QStringLiteral("kept"));

    QVERIFY(!sheet.Confirm());
    QVERIFY(!sheet.IsSaved());
    QVERIFY(sheet.isVisible());
    // The sheet was neither accepted nor closed; result is still Rejected, QDialog's value before
    // any accept.
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
    QCOMPARE(CMessageBox::History().back().icon, CMessageBox::Error);
    // The database's error text is passed on inside the error box, after a fixed lead-in.
    QVERIFY2(CMessageBox::LastText().startsWith(QStringLiteral("The profile could not be saved: ")) &&
                 CMessageBox::LastText().contains(QStringLiteral("disk full")),
             qPrintable(CMessageBox::LastText()));
    // The user's edits are still there to try again or copy.
    QCOMPARE(sheet.GetDetailsPage()->GetNameField()->text(), QStringLiteral("Anna Bell"));
    QCOMPARE(sheet.GetNotesPage()->GetNotes(), QStringLiteral("kept"));
    // The aborted update leaves Anna's stored name as it was.
    QCOMPARE(app.QueryNumber("SELECT count(*) FROM Profiles WHERE Description='Anna'"), 1.0);
}

QTEST_MAIN(DlgProfileSheetTest)
#include "DlgProfileSheetTest.moc"
