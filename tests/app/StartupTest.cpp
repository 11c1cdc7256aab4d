/*
 * Drives the program's start-up, CNutrilogApp::InitInstance, from each state that the stored
 * settings and the database file can be in. Each test then checks what start-up leaves behind: the
 * file on disk, the registry values, the message boxes shown and the main window. init gives every
 * test a fresh scratch directory and an empty message-box history. A test writes the settings an
 * earlier run would have left with StoreSettings, builds the app on a template path, and calls
 * InitInstance once. Settings are cleared both before and after each test, so no registry value
 * passes from one test to the next.
 */
#include "FixtureDatabase.h"
#include "OldDatabases.h"
#include "ScriptedUser.h"
#include "TestApp.h"
#include "TestHome.h"

#include <DialogRunner.h>
#include <DlgPassword.h>
#include <DlgProfileMgrForm.h>
#include <DlgTodayForm.h>
#include <MainFrame.h>
#include <MessageBox.h>

#include <Files.h>
#include <Registry.h>
#include <TextConvert.h>

#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QTest>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using platform::Registry;
using platform::RegRoot;

namespace {

// Settings as an earlier run left them.
void StoreSettings(const fs::path& dbPath, uint32_t lastProfile = 0)
{
    // The settings object goes out of scope at the end, so the app built later in the test sees
    // these values only through what the setters store.
    CAppSettings settings;
    settings.SetDBPath(textconv::WideFromUtf8(dbPath.string()).c_str());
    settings.SetLastProfileId(lastProfile);
}

// Collects only the text of every box shown, in order, so that a test can compare the whole
// sequence with one QStringList.
QStringList ShownTexts()
{
    QStringList texts;
    for (const CMessageBox::Shown& shown : CMessageBox::History())
        texts << shown.text;
    return texts;
}

uint32_t StoredDword(const char* name)
{
    // A value that is missing becomes all ones, so a check for 0 or 1 fails on a missing value
    // rather than passing by accident.
    return Registry::QueryDword(RegRoot::CurrentUser, CAppSettings::kKey, name).value_or(0xFFFFFFFF);
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CTestApp::InitEnvironment(); }
    void init();
    void cleanup();

    void firstStartWithoutSettings();
    void pathToAMissingFileGetsATemplateCopy();
    void fileThatCannotBeOpenedIsKept();
    void readOnlyFileIsLeftAndTheProgramEnds();
    void missingTemplateEndsTheProgram();
    void templateCopyThatCannotBeOpenedEndsTheProgram();
    void version1IsUpgraded();
    void newerVersionIsRefused();
    void upgradeWithoutTemplateIsRefused();
    void emptyFileGetsATemplateCopy();
    void anotherProgramsDatabaseIsLeftAndTheProgramEnds();
    void currentFileWithoutAColumnOrATableIsKept();
    void failedUpgradeIsReportedAndLeavesTheFile();
    void lastProfileOpensAgain();
    void lastProfileWithoutItsPasswordShowsTheManager();

private:
    fs::path m_dir;
};

void StartupTest::init()
{
    CMessageBox::ClearHistory();
    CTestApp::ClearSettings();
    // Each test gets its own directory, so files that an earlier test kept aside or copied cannot
    // be counted by a later one.
    m_dir = testsupport::MakeScratchDir("start");
}

void StartupTest::cleanup()
{
    CTestApp::ClearSettings();
}

void StartupTest::firstStartWithoutSettings()
{
    const fs::path documents = m_dir / "Documents";
    // The default database location follows this variable, so with no stored path the new file
    // lands inside the scratch directory. The variable is restored at the end.
    qputenv("XDG_DOCUMENTS_DIR", QByteArray::fromStdString(documents.string()));
    {
        // The app lives in its own block, so it is destroyed before the documents variable is set
        // back.
        CNutrilogApp app(CTestApp::TemplatePath());
        QVERIFY(app.InitInstance());

        const fs::path expected = documents / "nutrilog.dat";
        QCOMPARE(QString::fromWCharArray(app.GetSettings().GetDBPath()),
                 QString::fromStdString(expected.string()));
        QVERIFY(fs::is_regular_file(expected));
        QVERIFY(app.GetDataLayer().IsConnected());
        QCOMPARE(app.GetDataLayer().GetDBVersion(), 2);
        // The template's own store identity is 0; each new database gets one of its own.
        QVERIFY(app.GetDataLayer().GetStoreID() != 0);
        // The identity read straight from the file must equal the one the data layer holds, which
        // shows it was written to disk and not only kept in memory.
        QCOMPARE(static_cast<uint32_t>(fixture::QueryNumber(expected, "SELECT StoreID FROM VersionInfo")),
                 app.GetDataLayer().GetStoreID());

        // Written at once, before the program ends.
        QCOMPARE(StoredDword("MealInstantEdit"), 1u);
        // Every one of these values must be present and zero; with StoredDword a missing value
        // would read as all ones.
        for (const char* zero : {"UseMetricUnits", "AutoCalcWWPoints", "GraphStyle", "LastProfileId"})
            QCOMPARE(StoredDword(zero), 0u);
        const auto storedPath = Registry::QueryString(RegRoot::CurrentUser, CAppSettings::kKey, "DBPath");
        QVERIFY(storedPath);
        QCOMPARE(QString::fromStdU16String(*storedPath), QString::fromStdString(expected.string()));

        CMainFrame* frame = app.GetMainFrame();
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Nutrilog"));
        QCOMPARE(frame->GetVisibleForm(), frame->GetProfileMgrForm());
        QCOMPARE(frame->GetProfileMgrForm()->GetList()->count(), 0);
        QVERIFY(frame->IsListening());
        QVERIFY(CMessageBox::History().empty());
    }
    // Points the documents directory back at the shared test home, for the tests that follow.
    qputenv("XDG_DOCUMENTS_DIR", QByteArray::fromStdString((testsupport::TestHome() / "Documents").string()));
}

void StartupTest::pathToAMissingFileGetsATemplateCopy()
{
    const fs::path moved = m_dir / "card" / "nutrilog.dat";
    fs::create_directories(moved.parent_path());
    StoreSettings(moved);
    CNutrilogApp app(CTestApp::TemplatePath());
    QVERIFY(app.InitInstance());
    QVERIFY(fs::is_regular_file(moved));
    QCOMPARE(QString::fromWCharArray(app.GetDataLayer().GetDBPath()), QString::fromStdString(moved.string()));
    QCOMPARE(fixture::QueryNumber(moved, "SELECT count(*) FROM Profiles"), 0.0);
    QVERIFY(CMessageBox::History().empty());
}

void StartupTest::fileThatCannotBeOpenedIsKept()
{
    const fs::path path = m_dir / "nutrilog.dat";
    // The file is not SQLite, so opening it fails. Its text and owner-only permissions are checked
    // again on the copy that start-up keeps aside.
    std::ofstream(path) << "eleven years of meals, in a file SQLite cannot read";
    fs::permissions(path, fs::perms(0600));
    StoreSettings(path);
    CNutrilogApp app(CTestApp::TemplatePath());
    QVERIFY(app.InitInstance());

    std::vector<fs::path> kept;
    // rfind with position 0 matches only at the start of the name, so it acts as a prefix test.
    // The suffix after "broken-" is not known to the test.
    for (const auto& entry : fs::directory_iterator(m_dir))
        if (entry.path().filename().string().rfind("nutrilog.dat.broken-", 0) == 0)
            kept.push_back(entry.path());
    QCOMPARE(kept.size(), size_t(1));
    QCOMPARE(testsupport::ReadWholeFile(kept[0]),
             std::string("eleven years of meals, in a file SQLite cannot read"));
    QCOMPARE(fs::status(kept[0]).permissions(), fs::perms(0600));
    // The new database that replaces the broken file gets the same owner-only permissions.
    QCOMPARE(fs::status(path).permissions(), fs::perms(0600));
    QCOMPARE(CMessageBox::History().size(), size_t(1));
    QCOMPARE(CMessageBox::History()[0].icon, CMessageBox::Error);
    // The error message must name the kept copy, so the user can find the old data.
    QVERIFY2(CMessageBox::LastText().contains(QString::fromStdString(kept[0].string())),
             qPrintable(CMessageBox::LastText()));
    QVERIFY(app.GetDataLayer().IsConnected());
    QCOMPARE(app.GetDataLayer().GetDBVersion(), 2);
}

void StartupTest::readOnlyFileIsLeftAndTheProgramEnds()
{
    const fs::path path = m_dir / "nutrilog.dat";
    fixture::MakeDatabase(path);
    const std::string before = testsupport::ReadWholeFile(path);
    QVERIFY(platform::SetReadOnly(path, true));
    StoreSettings(path);

    CNutrilogApp app(CTestApp::TemplatePath());
    // Here InitInstance returns false and no main frame is made. Both boxes are shown first: the
    // read-only notice, then the failed template copy.
    QVERIFY(!app.InitInstance());
    QCOMPARE(ShownTexts(), QStringList({"Database is marked read-only.", "Could not copy template file."}));
    QCOMPARE(CMessageBox::History()[0].icon, CMessageBox::Error);
    QCOMPARE(CMessageBox::History()[1].icon, CMessageBox::Error);
    QVERIFY(!app.GetMainFrame());
    // A byte comparison proves that start-up did not write to the read-only file.
    QVERIFY(testsupport::ReadWholeFile(path) == before);
}

void StartupTest::missingTemplateEndsTheProgram()
{
    StoreSettings(m_dir / "nutrilog.dat");
    // The template lies under a directory that does not exist, so the copy cannot be made.
    CNutrilogApp app(m_dir / "no-template" / "nutrilog.ENU");
    QVERIFY(!app.InitInstance());
    QCOMPARE(ShownTexts(), QStringList({"Could not copy template file."}));
    // A failed copy leaves no half-made database at the stored path.
    QVERIFY(!fs::exists(m_dir / "nutrilog.dat"));
}

void StartupTest::templateCopyThatCannotBeOpenedEndsTheProgram()
{
    const fs::path brokenTemplate = m_dir / "nutrilog.ENU";
    std::ofstream(brokenTemplate) << "no database either";
    StoreSettings(m_dir / "nutrilog.dat");
    CNutrilogApp app(brokenTemplate);
    // Copying the template again and again would never end.
    QVERIFY(!app.InitInstance());
    // The box names the template file, so the user knows which copy could not be opened.
    QCOMPARE(ShownTexts(), QStringList({"The new database made from nutrilog.ENU cannot be opened."}));
}

void StartupTest::version1IsUpgraded()
{
    const fs::path path = m_dir / "nutrilog.dat";
    fixture::MakeVersion1Database(path);
    // The upgrade has to keep these owner-only permissions, as checked after start-up.
    fs::permissions(path, fs::perms(0600));
    const fs::path smallTemplate = m_dir / "nutrilog.ENU";
    // Upgrading from version 1 reads from a template, so a small one is built here next to the
    // database.
    fixture::MakeSmallTemplate(smallTemplate);
    StoreSettings(path);

    CNutrilogApp app(smallTemplate);
    QVERIFY(app.InitInstance());
    QVERIFY(CMessageBox::History().empty());
    QCOMPARE(fs::status(path).permissions(), fs::perms(0600));
    QCOMPARE(fixture::QueryNumber(path, "SELECT max(DbVersion) FROM VersionInfo"), 2.0);
    QCOMPARE(app.GetDataLayer().GetDBVersion(), 2);
    QVERIFY(app.GetMainFrame()->isVisible());
    // The two profiles of the fixture are still listed after the upgrade.
    QCOMPARE(app.GetMainFrame()->GetProfileMgrForm()->GetList()->count(), 2);
    QVERIFY(app.GetMainFrame()->IsListening());
}

void StartupTest::newerVersionIsRefused()
{
    const fs::path path = m_dir / "nutrilog.dat";
    fixture::MakeDatabase(path);
    fixture::Exec(path, "UPDATE VersionInfo SET DbVersion=3");
    // The query indexes are dropped, so the byte comparison at the end would also catch start-up
    // creating them on a file it refuses.
    fixture::DropQueryIndexes(path);
    const std::string before = testsupport::ReadWholeFile(path);
    StoreSettings(path, fixture::kProfileAnna);

    CNutrilogApp app(CTestApp::TemplatePath());
    // InitInstance still returns true; the refusal shows as one error box and a main frame that
    // hides itself, which QTRY_VERIFY waits for.
    QVERIFY(app.InitInstance());
    QCOMPARE(CMessageBox::History().size(), size_t(1));
    QCOMPARE(CMessageBox::History()[0].text,
             QStringLiteral("Incorrect database version! Application will be aborted!"));
    QCOMPARE(CMessageBox::History()[0].caption, QStringLiteral("Error"));
    QTRY_VERIFY(!app.GetMainFrame()->isVisible());
    QVERIFY(!app.GetMainFrame()->IsListening());
    QCOMPARE(app.GetMainFrame()->GetVisibleForm(), app.GetMainFrame()->GetProfileMgrForm());
    QCOMPARE(fixture::QueryNumber(path, "SELECT max(DbVersion) FROM VersionInfo"), 3.0);
    // The program's connection is closed before the file is read back for the byte comparison.
    app.GetDataLayer().Disconnect();
    QVERIFY2(testsupport::ReadWholeFile(path) == before, "not even the query indexes were written");
}

void StartupTest::upgradeWithoutTemplateIsRefused()
{
    const fs::path path = m_dir / "nutrilog.dat";
    fixture::MakeVersion1Database(path);
    StoreSettings(path);

    // The template path points nowhere. The version 1 file needs it to upgrade, so start-up
    // refuses and the stored version stays 1.
    CNutrilogApp app(m_dir / "elsewhere" / "nutrilog.ENU");
    QVERIFY(app.InitInstance());
    QCOMPARE(ShownTexts(),
             QStringList({"Can't connect to nutrilog.ENU. Please check that it is located in the "
                          "dirrectory with the application."}));
    QCOMPARE(CMessageBox::History()[0].caption, QStringLiteral("Error"));
    QTRY_VERIFY(!app.GetMainFrame()->isVisible());
    QCOMPARE(fixture::QueryNumber(path, "SELECT max(DbVersion) FROM VersionInfo"), 1.0);
}

void StartupTest::emptyFileGetsATemplateCopy()
{
    const fs::path path = m_dir / "nutrilog.dat";
    // Creates a zero-byte file. Start-up treats it like a missing file and puts a template copy in
    // its place, with no message.
    std::ofstream{path};
    StoreSettings(path);
    CNutrilogApp app(CTestApp::TemplatePath());
    QVERIFY(app.InitInstance());
    QVERIFY(CMessageBox::History().empty());
    QCOMPARE(app.GetDataLayer().GetDBVersion(), 2);
    QVERIFY(app.GetDataLayer().GetStoreID() != 0);
    QCOMPARE(fs::status(path).permissions(), fs::perms(0600));
}

void StartupTest::anotherProgramsDatabaseIsLeftAndTheProgramEnds()
{
    const fs::path path = m_dir / "nutrilog.dat";
    // This creates a valid SQLite file with none of the program's tables, so it is another
    // program's database and not a broken one.
    fixture::Exec(path, "CREATE TABLE Songs (Title TEXT); INSERT INTO Songs VALUES ('Yesterday')");
    const std::string before = testsupport::ReadWholeFile(path);
    StoreSettings(path);
    CNutrilogApp app(CTestApp::TemplatePath());
    QVERIFY(!app.InitInstance());
    QCOMPARE(ShownTexts(),
             QStringList({QStringLiteral("The file %1 is not a Nutrilog database. Nutrilog leaves "
                                         "it as it is and ends.")
                              .arg(QString::fromStdString(path.string()))}));
    QCOMPARE(CMessageBox::History()[0].icon, CMessageBox::Error);
    QVERIFY(!app.GetMainFrame());
    app.GetDataLayer().Disconnect();
    QVERIFY(testsupport::ReadWholeFile(path) == before);
    // Exactly one entry in the directory: no broken copy was kept aside and no template copy was
    // made.
    QCOMPARE(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1L);
}

void StartupTest::currentFileWithoutAColumnOrATableIsKept()
{
    // Each case removes one part of a current database. The problem text is the lower-case name
    // that the message is expected to quote.
    const struct
    {
        const char* sql;
        const char* problem;
    } cases[] = {
        {"ALTER TABLE Foods DROP COLUMN Modified", "column foods.modified"},
        {"DROP TABLE Journal", "table journal"},
    };
    for (const auto& c : cases) {
        // Every case starts from an empty directory and box history, so the single kept file and
        // the single message belong to this case.
        QDir(QString::fromStdString(m_dir.string())).removeRecursively();
        fs::create_directories(m_dir);
        CMessageBox::ClearHistory();
        const fs::path path = m_dir / "nutrilog.dat";
        fixture::MakeDatabase(path);
        fixture::Exec(path, c.sql);
        const std::string before = testsupport::ReadWholeFile(path);
        StoreSettings(path);
        CNutrilogApp app(CTestApp::TemplatePath());
        QVERIFY(app.InitInstance());
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(m_dir))
            if (entry.path().filename().string().starts_with("nutrilog.dat.broken-"))
                kept.push_back(entry.path());
        QCOMPARE(kept.size(), size_t(1));
        QVERIFY(testsupport::ReadWholeFile(kept[0]) == before);
        QCOMPARE(
            ShownTexts(),
            QStringList({QStringLiteral("The database %1 lacks the %2 of a Nutrilog database. It has been "
                                        "kept as %3, and a new database is made in its place.")
                             .arg(QString::fromStdString(path.string()), c.problem,
                                  QString::fromStdString(kept[0].string()))}));
        // After the broken file is kept aside, a fresh version 2 database is connected in its
        // place.
        QCOMPARE(app.GetDataLayer().GetDBVersion(), 2);
    }
}

void StartupTest::failedUpgradeIsReportedAndLeavesTheFile()
{
    // A table of the name the upgrade builds the new activities in stops it half-way.
    const fs::path path = m_dir / "nutrilog.dat";
    fixture::MakeVersion1Database(path);
    // A version 1 file is built with that table already present, and the byte snapshot is taken
    // after it, so it is the state the upgrade must leave.
    fixture::Exec(path, "CREATE TABLE tmpActivity (Id INTEGER)");
    const std::string before = testsupport::ReadWholeFile(path);
    const fs::path smallTemplate = m_dir / "nutrilog.ENU";
    fixture::MakeSmallTemplate(smallTemplate);
    StoreSettings(path);

    CNutrilogApp app(smallTemplate);
    QVERIFY(app.InitInstance());
    QCOMPARE(ShownTexts(),
             QStringList({QStringLiteral("The update of the database %1 failed. The file was left "
                                         "as it was. Application will be aborted!")
                              .arg(QString::fromStdString(path.string()))}));
    // Like a refused version, the failed upgrade ends with the main frame hiding itself. The file
    // must still match the snapshot byte for byte.
    QTRY_VERIFY(!app.GetMainFrame()->isVisible());
    app.GetDataLayer().Disconnect();
    QVERIFY(testsupport::ReadWholeFile(path) == before);
}

void StartupTest::lastProfileOpensAgain()
{
    const fs::path path = m_dir / "nutrilog.dat";
    fixture::MakeDatabase(path);
    // A new custom meal whose sheet was still open when the last run stopped.
    fixture::Exec(path,
                  "INSERT INTO Foods VALUES (20, '', 30000, 0, 0, 0, 0, 0, '<Custom Meal>', 0, '', 0, 0, "
                  "1, '', 0, 320, 46364, 46364);"
                  "INSERT INTO CustomMeals VALUES (20, 320, 301, 1, 28, 520, 46364, 46364);");
    StoreSettings(path, fixture::kProfileAnna);

    CNutrilogApp app(CTestApp::TemplatePath());
    QVERIFY(app.InitInstance());
    // Both rows of the unfinished custom meal are gone after start-up, so the open sheet was
    // discarded rather than restored.
    QCOMPARE(fixture::QueryNumber(path, "SELECT count(*) FROM Foods WHERE RefID=320"), 0.0);
    QCOMPARE(fixture::QueryNumber(path, "SELECT count(*) FROM CustomMeals WHERE RefID=520"), 0.0);
    CMainFrame* frame = app.GetMainFrame();
    QCOMPARE(frame->GetVisibleForm(), frame->GetTodayForm());
    QCOMPARE(frame->GetTodayForm()->GetTitle(), QStringLiteral("Daily Summary for Anna"));
    // Anna's profile opened without a prompt, so her id stays stored as the last profile.
    QCOMPARE(app.GetSettings().GetLastProfileId(), uint32_t(fixture::kProfileAnna));
    // A copied database keeps its own store identity.
    QCOMPARE(app.GetDataLayer().GetStoreID(), uint32_t(fixture::kStoreID));
}

void StartupTest::lastProfileWithoutItsPasswordShowsTheManager()
{
    const fs::path path = m_dir / "nutrilog.dat";
    fixture::MakeDatabase(path);
    StoreSettings(path, fixture::kProfileBen);
    CScriptedUser user;
    // The scripted user cancels the single password dialog that Ben's profile brings up.
    user.Cancel<CDlgPassword>();

    CNutrilogApp app(CTestApp::TemplatePath());
    QVERIFY(app.InitInstance());
    QCOMPARE(user.DialogCount(), 1);
    CMainFrame* frame = app.GetMainFrame();
    QCOMPARE(frame->GetVisibleForm(), frame->GetProfileMgrForm());
    // After the cancel, the stored last profile is reset to 0, so the next start does not ask
    // again.
    QCOMPARE(app.GetSettings().GetLastProfileId(), 0u);
    QCOMPARE(frame->GetProfileMgrForm()->GetList()->count(), 2);
}

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
