/*
 * Runs the export and import dialogs end to end without a real file picker or message box. A test
 * queues the next file name in CFileDialog and afterwards reads what CMessageBox recorded. init
 * clears both records before every test. cleanup fails the test if a queued name was never taken
 * or a box reported a problem, which would mean the dialog took an unexpected path. Each test
 * builds its own app object with the fixture's first profile open. Exports are checked against the
 * file on disk, and one test exports a file and then imports it back to check how duplicates are
 * handled.
 */
#include "TestApp.h"

#include <DlgImport.h>
#include <DlgReportsExport.h>
#include <FileDialog.h>
#include <MessageBox.h>
#include <SoftKeyBar.h>

#include "FixtureDatabase.h"
#include "TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Builds a path inside the csv scratch directory. name may include a subfolder that is never
// created, which the missing-folder export case relies on.
QString Scratch(const char* name)
{
    return QString::fromStdString((testsupport::MakeScratchDir("csv") / name).string());
}

// The program's test object with Anna's profile open.
struct CAnnaApp : CTestApp
{
    // Picks the profile through the settings' last-profile id, so dialogs built from this app's
    // context act on profile 100.
    CAnnaApp() { App().GetSettings().SetLastProfileId(fixture::kProfileAnna); }
};

// Returns an empty array when the file cannot be opened, so a missing file reads like an empty
// one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY returns only from this helper on failure; the failure is still recorded against the
// running test.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class DlgCsvTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any slot creates an app object.
    void initTestCase() { CTestApp::InitEnvironment(); }
    // Both records must start empty, because tests count the boxes shown and the dialogs opened.
    void init()
    {
        CMessageBox::ClearHistory();
        CFileDialog::Clear();
    }
    // Both checks run after every test. A name left in the queue means a file dialog the test
    // expected never opened.
    void cleanup()
    {
        QCOMPARE(CFileDialog::TakeUnused(), QStringList());
        QVERIFY(CMessageBox::TakeProblems().empty());
    }

    void exportOpensOnThisMonth();
    void exportOutcomes_data();
    void exportOutcomes();
    void exportedFileImportsBack();
    void importOutcomes_data();
    void importOutcomes();
};

// The report list defaults to its first entry. The range runs from the first day of the pinned
// month to the day after the pinned today.
void DlgCsvTest::exportOpensOnThisMonth()
{
    CAnnaApp app;
    CDlgReportsExport dialog(app->Context());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Export Data"));
    QCOMPARE(dialog.GetReportType()->currentIndex(), 0);
    QStringList items;
    for (int i = 0; i < dialog.GetReportType()->count(); ++i)
        items << dialog.GetReportType()->itemText(i);
    QCOMPARE(items, QStringList({"Daily Food Intake", "Daily Exercise Log", "Daily Journal"}));
    // The pinned clock says 6 December 2026.
    QCOMPARE(dialog.GetFromDate()->date(), QDate(2026, 12, 1));
    QCOMPARE(dialog.GetToDate()->date(), QDate(2026, 12, 7));

    // A cancelled file dialog leaves the dialog open and writes nothing.
    CFileDialog::SetNextFileName(QString());
    // An empty queued name acts as a cancel. Confirm returns false, no box appears, and exactly
    // one save dialog was opened, suggesting the report's name as the file name.
    QVERIFY(!dialog.Confirm());
    QVERIFY(CMessageBox::History().empty());
    QCOMPARE(CFileDialog::History().size(), size_t(1));
    QCOMPARE(CFileDialog::History().front().suggested, QStringLiteral("Daily Food Intake"));
    QCOMPARE(CFileDialog::History().front().save, true);
}

// report is an index into the report combo. A message containing %1 gets the chosen path
// substituted. rows decides both Confirm's result and whether a file is left on disk.
void DlgCsvTest::exportOutcomes_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("badFolder");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rows");
    // The fixture logs Anna's breakfast and hike on 6 December, her gardening on the 7th.
    QTest::newRow("food") << 0 << QDate(2026, 12, 6) << false << int(CMessageBox::Information)
                          << "Successfully saved %1." << 1;
    QTest::newRow("journal") << 2 << QDate(2026, 12, 7) << false << int(CMessageBox::Information)
                             << "Successfully saved %1." << 2;
    // The exercise report ends the day before the only logged exercise, so its range holds no
    // rows.
    QTest::newRow("no exercise before the hike")
        << 1 << QDate(2026, 12, 5) << false << int(CMessageBox::Information)
        << "No data was found for the selected date range." << 0;
    QTest::newRow("folder missing") << 0 << QDate(2026, 12, 6) << true << int(CMessageBox::Warning)
                                    << "Cannot access %1." << 0;
}

void DlgCsvTest::exportOutcomes()
{
    QFETCH(int, report);
    QFETCH(QDate, to);
    QFETCH(bool, badFolder);
    QFETCH(int, icon);
    QFETCH(QString, message);
    QFETCH(int, rows);
    CAnnaApp app;
    CDlgReportsExport dialog(app->Context());
    dialog.GetReportType()->setCurrentIndex(report);
    dialog.GetToDate()->setDate(to);
    // The missing-folder case points into a subfolder that was never created, so the write fails.
    const QString path = badFolder ? Scratch("missing/log.csv") : Scratch("log.csv");
    CFileDialog::SetNextFileName(path);
    // Confirm succeeds only when a row was written. Both an empty range and an unwritable folder
    // keep the dialog open.
    QCOMPARE(dialog.Confirm(), rows > 0);
    QCOMPARE(CMessageBox::History().size(), size_t(1));
    QCOMPARE(int(CMessageBox::History().front().icon), icon);
    // Only messages containing a placeholder get the path substituted, so the no-data text is
    // compared as written.
    QCOMPARE(CMessageBox::LastText(), message.contains(u'%') ? message.arg(path) : message);
    QCOMPARE(dialog.GetRowsWritten(), rows);
    // Nothing is left behind by an export that wrote no row.
    QCOMPARE(QFile::exists(path), rows > 0);
    // The header and each row all end in CRLF, so one row gives 2 line ends and two rows give 3.
    if (rows > 0)
        QCOMPARE(ReadAll(path).count("\r\n"), rows + 1);
}

// Exports the default food report up to the second fixture day, then imports that file three times
// into the same profile.
void DlgCsvTest::exportedFileImportsBack()
{
    CAnnaApp app;
    const QString path = Scratch("food.csv");
    CDlgReportsExport exporter(app->Context());
    exporter.GetToDate()->setDate(QDate(2026, 12, 7));
    CFileDialog::SetNextFileName(path);
    QVERIFY(exporter.Confirm());
    // Counted after the export, which does not change the table, so each pass's count is compared
    // with this baseline.
    const double before = app.QueryNumber("SELECT COUNT(*) FROM Activity");

    CDlgImport importer(app->Context());
    QCOMPARE(importer.windowTitle(), QStringLiteral("Import from Vitaplan 2.5"));
    QCOMPARE(importer.SoftKeys()->Left()->text(), QStringLiteral("Select File "));
    QVERIFY(importer.GetLayout(0)->isChecked());
    QCOMPARE(importer.GetLayout(2)->text(), QStringLiteral("Daily journal"));
    QCOMPARE(importer.GetIgnoreDuplicates()->text(), QStringLiteral("Ignore duplicate data"));
    QStringList labels;
    for (const QLabel* label : importer.findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("Import data you exported into a *.csv file from Vitaplan 2.5")));

    // Read back into the profile it came from: with "Ignore duplicate data" the file's one meal is
    // the stored one, and nothing is added however often; without, it comes back once more.
    for (int pass = 0; pass < 3; ++pass) {
        // Each Confirm takes one queued name, so the path is queued again on every pass.
        importer.GetIgnoreDuplicates()->setChecked(pass < 2);
        CFileDialog::SetNextFileName(path);
        QVERIFY(importer.Confirm());
        QCOMPARE(CMessageBox::LastText(), QStringLiteral("Your data has been imported successfully!"));
        QCOMPARE(app.QueryNumber("SELECT COUNT(*) FROM Activity"), before + (pass < 2 ? 0 : 1));
    }
    // Exactly two rows match that description, profile and stored date value: the original and the
    // single copy from the pass without duplicate checking. The import therefore keeps the stored
    // date, including its fraction.
    QCOMPARE(app.QueryNumber("SELECT COUNT(*) FROM Activity WHERE Description='Apple' AND ProfileId=100 AND "
                             "ActivityDate=46362.333333"),
             2.0);
}

void DlgCsvTest::importOutcomes_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray journal =
        "\"Date\",\"Weight (lbs)\",\"Sleep (hours)\",\"Pulse (bpm)\",\"Insulin\",\"Glucose\",\"B.P\"\r\n";
    QTest::newRow("missing file") << 0 << QByteArray() << "An error has occured opening the file.";
    QTest::newRow("journal as food") << 0 << journal
                                     << "This is file does not contain a valid Food Intake Log";
    QTest::newRow("journal as exercise")
        << 1 << journal << "This is file does not contain a valid Exercise Log";
    QTest::newRow("empty as journal")
        << 2 << QByteArray("\r\n") << "This is file does not contain a valid Health Journal";
    QTest::newRow("zero byte") << 2 << journal + QByteArray(1, '\0')
                               << "This file is not a text file. Nothing was imported.";
    QTest::newRow("second record refused")
        << 2
        << journal +
               "\"12/1/2026\",\"150\",\"\",\"\",\"\",\"\",\"\"\r\n\"\",\"151\",\"\",\"\",\"\",\"\",\"\"\r\n"
        << "Partial Import: There was an error saving to the database\n"
           "1 records were imported; the record on line 3 was refused.";
}

// Every row fails. Confirm returns false and exactly one box is shown, an error carrying the row's
// text.
void DlgCsvTest::importOutcomes()
{
    QFETCH(int, layout);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    CAnnaApp app;
    const QString path = Scratch("in.csv");
    // For the missing-file row nothing is written, so the dialog is given a path with no file
    // behind it.
    if (!bytes.isEmpty())
        WriteAll(path, bytes);
    CDlgImport dialog(app->Context());
    dialog.GetLayout(layout)->setChecked(true);
    CFileDialog::SetNextFileName(path);
    QVERIFY(!dialog.Confirm());
    QCOMPARE(CMessageBox::History().size(), size_t(1));
    QCOMPARE(int(CMessageBox::History().front().icon), int(CMessageBox::Error));
    QCOMPARE(CMessageBox::LastText(), message);
}

QTEST_MAIN(DlgCsvTest)
#include "DlgCsvTest.moc"
