/*
 * Drives CDatabaseUpdater against scratch copies of a version-1 database and a language template,
 * both connected through CDataLayer and CTemplateDataLayer. One case runs the upgrade under a
 * shown main window, then checks the progress dialog's final state and the upgraded file. Another
 * gives a template without the expected tables and checks that the file keeps version 1. A third
 * checks that the progress dialog refuses to close. Each upgrade case disconnects the data layer
 * before reading the file through the fixture helpers.
 */
#include "FixtureDatabase.h"
#include "OldDatabases.h"
#include "TestApp.h"
#include "TestHome.h"

#include <DatabaseUpdater.h>

#include <DataLayer.h>
#include <TemplateDataLayer.h>
#include <TextConvert.h>

#include <QLabel>
#include <QMainWindow>
#include <QTest>

namespace fs = std::filesystem;

namespace {

// Converts through UTF-8 so that Connect, which takes a wide string, gets the same path the
// fixture helpers wrote to.
std::wstring Wide(const fs::path& path)
{
    return textconv::WideFromUtf8(path.string());
}

} // namespace

class DatabaseUpdaterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CTestApp::InitEnvironment(); }

    void upgradesWhileTheDialogShowsProgress();
    void failedUpgradeLeavesTheFile();
    void dialogCannotBeClosed();
};

void DatabaseUpdaterTest::upgradesWhileTheDialogShowsProgress()
{
    const fs::path dir = testsupport::MakeScratchDir("upgrade");
    fixture::MakeVersion1Database(dir / "nutrilog.dat");
    fixture::MakeSmallTemplate(dir / "nutrilog.ENU");
    CDataLayer dataLayer;
    CTemplateDataLayer templateDb;
    QCOMPARE(dataLayer.Connect(Wide(dir / "nutrilog.dat").c_str()), CDataLayer::eConnectOk);
    QCOMPARE(templateDb.Connect(Wide(dir / "nutrilog.ENU").c_str()), CDataLayer::eConnectOk);
    QMainWindow window;
    window.resize(480, 640);
    window.show();

    CDatabaseUpdater updater(&window);
    // Run returns 1 for a finished upgrade; the dialog is parented to the main window, and the
    // width check below depends on that window's size.
    QCOMPARE(updater.Run(dataLayer, templateDb, QStringLiteral("1.0")), 1);

    const CDlgDBUpdateProgress& dialog = updater.GetDialog();
    QVERIFY(updater.WasShown());
    // The dialog was shown during the run and is hidden again once Run returns, yet it keeps the
    // last table name and progress it was given.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Database Update"));
    QVERIFY(dialog.findChild<QLabel*>()->text() == QStringLiteral("Table:"));
    // The upgrade's last report reached the dialog before it went.
    QCOMPARE(dialog.GetTableName(), QStringLiteral("Activity"));
    QCOMPARE(dialog.GetProgress(), 100);
    QCOMPARE(dialog.width(), window.width() - 10);
    // Releases the data layer's connection before the file is opened directly to read what the
    // upgrade committed.
    dataLayer.Disconnect();
    QCOMPARE(fixture::QueryNumber(dir / "nutrilog.dat", "SELECT max(DbVersion) FROM VersionInfo"), 2.0);
    QCOMPARE(fixture::QueryNumber(dir / "nutrilog.dat", "SELECT count(*) FROM Profiles"), 2.0);
}

void DatabaseUpdaterTest::failedUpgradeLeavesTheFile()
{
    const fs::path dir = testsupport::MakeScratchDir("upgrade");
    fixture::MakeVersion1Database(dir / "nutrilog.dat");
    // A template without the current schema: the upgrade cannot match factory items against it.
    fixture::Exec(dir / "nutrilog.ENU", "CREATE TABLE Unrelated (Id INTEGER)");
    CDataLayer dataLayer;
    CTemplateDataLayer templateDb;
    QCOMPARE(dataLayer.Connect(Wide(dir / "nutrilog.dat").c_str()), CDataLayer::eConnectOk);
    QCOMPARE(templateDb.Connect(Wide(dir / "nutrilog.ENU").c_str()), CDataLayer::eConnectOk);

    CDatabaseUpdater updater(nullptr);
    // With a null parent and a failing upgrade, Run returns 0 and leaves the dialog hidden.
    QCOMPARE(updater.Run(dataLayer, templateDb, QStringLiteral("1.0")), 0);
    QVERIFY(!updater.GetDialog().isVisible());
    dataLayer.Disconnect();
    QCOMPARE(fixture::QueryNumber(dir / "nutrilog.dat", "SELECT max(DbVersion) FROM VersionInfo"), 1.0);
}

void DatabaseUpdaterTest::dialogCannotBeClosed()
{
    CDlgDBUpdateProgress dialog;
    dialog.show();
    // close() returns false and Escape is ignored, so the dialog stays up; its setters still
    // update the text and progress while it is open.
    QVERIFY(!dialog.close());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    dialog.SetTableName(QStringLiteral("Foods"));
    dialog.SetProgress(40);
    QCOMPARE(dialog.GetTableName(), QStringLiteral("Foods"));
    QCOMPARE(dialog.GetProgress(), 40);
}

QTEST_MAIN(DatabaseUpdaterTest)
#include "DatabaseUpdaterTest.moc"
