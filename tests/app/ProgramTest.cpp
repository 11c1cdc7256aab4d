/*
 * Starts the built program as separate processes and checks what each one leaves on disk and in
 * the registry, and how it ends. Start gives each process the environment built by EnvironmentFor,
 * which points NUTRILOG_HOME and XDG_DOCUMENTS_DIR into a scratch folder and runs Qt offscreen.
 * While a CHomeOf object lives, it points this test process's own NUTRILOG_HOME at such a home, so
 * the program's registry values can be read from here. It restores the previous value when
 * destroyed. Each test waits for a window with a known title before it asks anything of a running
 * copy.
 */
#include "FixtureDatabase.h"
#include "TestApp.h"
#include "TestHome.h"

#include <AppSettings.h>
#include <SingleInstance.h>

#include <MessageWindow.h>
#include <Registry.h>

#include <QProcess>
#include <QTest>

namespace fs = std::filesystem;

namespace {

// Reads the registry of another home: the registry always reads the file of $NUTRILOG_HOME afresh.
class CHomeOf
{
public:
    // The old value is saved before it is overwritten so the destructor can put it back. Nested
    // CHomeOf objects therefore restore correctly only when destroyed in reverse order of
    // creation.
    explicit CHomeOf(const fs::path& home) : m_saved(qgetenv("NUTRILOG_HOME"))
    {
        qputenv("NUTRILOG_HOME", QByteArray::fromStdString(home.string()));
    }
    ~CHomeOf() { qputenv("NUTRILOG_HOME", m_saved); }

    std::optional<uint32_t> Dword(const char* name) const
    {
        return platform::Registry::QueryDword(platform::RegRoot::CurrentUser, CAppSettings::kKey, name);
    }

private:
    QByteArray m_saved;
};

QProcessEnvironment EnvironmentFor(const fs::path& dir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every copy started on the same dir shares one home and one documents folder, which is what
    // the single-instance test relies on.
    environment.insert(QStringLiteral("NUTRILOG_HOME"), QString::fromStdString((dir / "home").string()));
    environment.insert(QStringLiteral("XDG_DOCUMENTS_DIR"),
                       QString::fromStdString((dir / "Documents").string()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

void Start(QProcess& program, const fs::path& dir)
{
    program.setProcessEnvironment(EnvironmentFor(dir));
    // With forwarded channels the program's output goes to the test's own stdout and stderr
    // instead of being buffered unread.
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(NUTRILOG_PROGRAM), {});
}

} // namespace

class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CTestApp::InitEnvironment(); }

    void firstStartMakesTheDatabaseAndEndsOnRequest();
    void secondCopyBringsTheFirstForwardAndEnds();
};

void ProgramTest::firstStartMakesTheDatabaseAndEndsOnRequest()
{
    const fs::path dir = testsupport::MakeScratchDir("program");
    QProcess program;
    Start(program, dir);
    QVERIFY(program.waitForStarted());

    // The window registers its title once start-up is through.
    QTRY_VERIFY_WITH_TIMEOUT(
        platform::FindWindowByTitle("Nutrilog") || program.state() == QProcess::NotRunning, 60000);
    // The wait also ends if the process exits, so this check turns an early crash into a clear
    // failure instead of a long timeout.
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY(fs::is_regular_file(dir / "Documents" / "nutrilog.dat"));
    // It holds the profiles' passwords: the owner's alone, whatever the umask.
    QCOMPARE(fs::status(dir / "Documents" / "nutrilog.dat").permissions(), fs::perms(0600));
    // The new database must already hold a nonzero StoreID in VersionInfo.
    QVERIFY(fixture::QueryNumber(dir / "Documents" / "nutrilog.dat", "SELECT StoreID FROM VersionInfo") != 0);
    {
        // The block scope puts NUTRILOG_HOME back to its old value before the program is asked to
        // end.
        CHomeOf home(dir / "home");
        QCOMPARE(home.Dword("MealInstantEdit"), std::optional<uint32_t>(1));
        QCOMPARE(home.Dword("LastProfileId"), std::optional<uint32_t>(0));
    }

    // The message goes to the window found by its title. Afterwards the program must exit normally
    // with code 0, and that window must be gone.
    QVERIFY(platform::SendMessageToWindow("Nutrilog", 0x0010, 0, 0, 10000));
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!platform::FindWindowByTitle("Nutrilog"));
    CHomeOf home(dir / "home");
    // GraphStyle is looked for only after the program has ended.
    QCOMPARE(home.Dword("GraphStyle"), std::optional<uint32_t>(0));
}

void ProgramTest::secondCopyBringsTheFirstForwardAndEnds()
{
    const fs::path dir = testsupport::MakeScratchDir("program");
    QProcess first;
    Start(first, dir);
    QVERIFY(first.waitForStarted());
    // The first copy counts as ready once a window exists whose title is the name CSingleInstance
    // derives from its home folder.
    const std::string instance = CSingleInstance::NameFor(dir / "home");
    QTRY_VERIFY_WITH_TIMEOUT(platform::FindWindowByTitle(instance) || first.state() == QProcess::NotRunning,
                             60000);

    // Same settings: the running copy answers, and the second one ends at once.
    QProcess second;
    Start(second, dir);
    // The second copy shares the home folder, so it must end by itself with code 0 while the first
    // keeps running.
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    // Other settings (in the same runtime folder) are another copy's own.
    const fs::path otherDir = testsupport::MakeScratchDir("program-other");
    QProcess other;
    // A different scratch folder gives a different instance name, so this copy must stay up
    // alongside the first.
    Start(other, otherDir);
    QVERIFY(other.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(platform::FindWindowByTitle(CSingleInstance::NameFor(otherDir / "home")) ||
                                 other.state() == QProcess::NotRunning,
                             60000);
    QCOMPARE(other.state(), QProcess::Running);

    // Both copies still running are asked to end, and each must finish within the timeout.
    for (QProcess* program : {&first, &other}) {
        program->terminate();
        QVERIFY(program->waitForFinished(60000));
    }
}

QTEST_MAIN(ProgramTest)
#include "ProgramTest.moc"
