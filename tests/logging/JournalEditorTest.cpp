/*
 * Tests the daily journal editor, CJournalEditor with its CDlgJournal, for Anna's fixture profile.
 * Entries are loaded by profile and day through EntryOf. The dialog is filled by typing into its
 * fields, and the stored entry and the profile's weight are read back afterwards. The tests cover
 * the title and unit label, saved readings and decimal weights, refusal of non-numbers, blank
 * entries that are not saved, and how the profile weight follows the newest journal weight.
 */
#include "DialogTestBed.h"
#include "FixtureDatabase.h"
#include "KitTestEnvironment.h"
#include "ScriptedUser.h"

#include <DecimalField.h>
#include <DlgJournal.h>
#include <JournalEditor.h>

#include <Profile.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

CJournalEntry EntryOf(CDialogTestBed& log, double day)
{
    CJournalEntry entry;
    entry.SetProfileId(fixture::kProfileAnna);
    entry.SetEntryDate(day);
    // The Load result is ignored, so EntryOf serves both for stored days and for kDay2 + 1, which
    // has no row and opens blank.
    log.DataLayer().Load(&entry);
    return entry;
}

void Type(QLineEdit* field, const QString& text)
{
    // Clearing first means the typed text replaces the old value. keyClicks sends real key events,
    // as a user's typing would.
    field->clear();
    QTest::keyClicks(field, text);
}

float ProfileWeight(CDialogTestBed& log)
{
    CProfile profile;
    profile.SetRefID(fixture::kProfileAnna);
    // The weight is read straight from the stored profile, so checks see what the editor wrote,
    // not a cached value.
    log.DataLayer().Load(&profile);
    return profile.GetProfileWeight();
}

} // namespace

class JournalEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CKitTestEnvironment::Init(); }
    void init() { CMessageBox::ClearHistory(); }

    void showsTheDayAndUnit_data();
    void showsTheDayAndUnit();
    void savesReadingsAndDecimalWeight_data();
    void savesReadingsAndDecimalWeight();
    void refusesWhatIsNotANumber();
    void blankEntryIsNotSaved();
    void profileWeightIsTheNewestJournalWeight();
};

void JournalEditorTest::showsTheDayAndUnit_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<QString>("unit");
    QTest::newRow("lbs") << 0 << "(lbs)";
    QTest::newRow("kgs") << 1 << "(kgs)";
}

void JournalEditorTest::showsTheDayAndUnit()
{
    QFETCH(int, metric);
    QFETCH(QString, unit);
    CDialogTestBed log;
    // The setting changes only the unit label. The weight shown, 141.5, is the same in both rows,
    // because the weight is stored as typed.
    log.Settings().SetUseMetricUnits(metric);
    CJournalEntry stored = EntryOf(log, fixture::kDay1);
    CJournalEntry fresh = EntryOf(log, fixture::kDay2 + 1);
    CScriptedUser user;
    user.Cancel<CDlgJournal>([&](CDlgJournal& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Daily Journal (12/6/26)"));
            QCOMPARE(dialog.GetUnitLabel()->text(), unit);
            QCOMPARE(dialog.GetField(CDlgJournal::eWeight)->text(), QStringLiteral("141.5"));
            QCOMPARE(dialog.GetField(CDlgJournal::eSleep)->text(), QStringLiteral("7.5"));
            QCOMPARE(dialog.GetField(CDlgJournal::ePulse)->text(), QStringLiteral("62"));
            QCOMPARE(dialog.GetBpField()->text(), QStringLiteral("120/80"));
        })
        .Cancel<CDlgJournal>([&](CDlgJournal& dialog) {
            // A day with no entry shows 0 in every reading field and leaves the blood-pressure
            // text empty.
            for (int i = 0; i < CDlgJournal::eReadingCount; ++i)
                QCOMPARE(dialog.GetField(CDlgJournal::Reading(i))->text(), QStringLiteral("0"));
            QVERIFY(dialog.GetBpField()->text().isEmpty());
        });
    CJournalEditor editor(log.Context());
    QVERIFY(!editor.EditJournalEntry(nullptr, stored));
    QVERIFY(!editor.EditJournalEntry(nullptr, fresh));
    // A date far out of range still produces a title, which contains "Invalid DateTime".
    QCOMPARE(CDlgJournal::Title(-1e9).contains(QStringLiteral("Invalid DateTime")), true);
}

void JournalEditorTest::savesReadingsAndDecimalWeight_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<double>("stored");
    QTest::newRow("lbs, whole") << 0 << "180" << 180.0;
    // Metric weights are not converted. 180 typed in kilograms is stored as 180.
    QTest::newRow("kgs, stored as typed") << 1 << "180" << 180.0;
    QTest::newRow("kgs, half a kilogram") << 1 << "72.5" << 72.5;
}

void JournalEditorTest::savesReadingsAndDecimalWeight()
{
    QFETCH(int, metric);
    QFETCH(QString, weight);
    QFETCH(double, stored);
    CDialogTestBed log;
    log.Settings().SetUseMetricUnits(metric);
    const double day = fixture::kDay2 + 1;
    CJournalEntry entry = EntryOf(log, day);
    CScriptedUser user;
    user.Confirm<CDlgJournal>([&](CDlgJournal& dialog) {
        Type(dialog.GetField(CDlgJournal::eWeight), weight);
        Type(dialog.GetField(CDlgJournal::eSleep), QStringLiteral("7.5"));
        Type(dialog.GetBpField(), QStringLiteral("118/76"));
    });
    QVERIFY(CJournalEditor(log.Context()).EditJournalEntry(nullptr, entry));
    const CJournalEntry saved = EntryOf(log, day);
    QCOMPARE(saved.GetWeight(), static_cast<float>(stored));
    QCOMPARE(saved.GetSleep(), 7.5f);
    QCOMPARE(QString::fromWCharArray(saved.GetBp()), QStringLiteral("118/76"));
    // Saving the newest entry's weight also makes it the profile's weight.
    QCOMPARE(ProfileWeight(log), static_cast<float>(stored));
}

void JournalEditorTest::refusesWhatIsNotANumber()
{
    CDialogTestBed log;
    CJournalEntry entry = EntryOf(log, fixture::kDay1);
    CScriptedUser user;
    user.Expect<CDlgJournal>([&](CDlgJournal& dialog) {
        // Each failed confirm shows "Please enter a number." If a confirm were accepted
        // unexpectedly, the early returns end the dialog so that the message count below fails.
        dialog.GetField(CDlgJournal::eGlucose)->clear();
        if (CScriptedUser::ConfirmDialog(dialog) == QDialog::Accepted)
            return int(QDialog::Accepted);
        [&] { QCOMPARE(CMessageBox::LastText(), QStringLiteral("Please enter a number.")); }();
        Type(dialog.GetField(CDlgJournal::eGlucose), QStringLiteral("abc"));
        if (CScriptedUser::ConfirmDialog(dialog) == QDialog::Accepted)
            return int(QDialog::Accepted);
        // 0 is a valid number, so this confirm ends the dialog.
        Type(dialog.GetField(CDlgJournal::eGlucose), QStringLiteral("0"));
        return CScriptedUser::ConfirmDialog(dialog);
    });
    QVERIFY(CJournalEditor(log.Context()).EditJournalEntry(nullptr, entry));
    // One message each for the empty field and for "abc".
    QCOMPARE(CMessageBox::History().size(), size_t(2));
}

void JournalEditorTest::blankEntryIsNotSaved()
{
    CDialogTestBed log;
    // A known profile weight, so the check below shows that it is left unchanged.
    log.Exec("UPDATE Profiles SET Weight=150 WHERE RefID=100");
    CJournalEntry fresh = EntryOf(log, fixture::kDay2 + 1);
    CScriptedUser user;
    user.Confirm<CDlgJournal>();
    // A blank entry is refused. Its ID stays 0, and Journal keeps the fixture's two rows for
    // profile 100.
    QVERIFY(!CJournalEditor(log.Context()).EditJournalEntry(nullptr, fresh));
    QCOMPARE(fresh.GetID(), 0);
    QCOMPARE(log.QueryNumber("SELECT count(*) FROM Journal WHERE ProfileId=100"), 2.0);
    // A refused entry changes nothing, not even the profile's weight.
    QCOMPARE(ProfileWeight(log), 150.0f);
}

void JournalEditorTest::profileWeightIsTheNewestJournalWeight()
{
    CDialogTestBed log;
    // A newer day with a weight: editing the older day keeps the newer weight as the profile's.
    log.Exec("UPDATE Journal SET Weight=139 WHERE RefID=601");
    CJournalEntry older = EntryOf(log, fixture::kDay1);
    CScriptedUser user;
    // The two queued confirms are used in order, one by each EditJournalEntry call below.
    user.Confirm<CDlgJournal>([](CDlgJournal& dialog) { Type(dialog.GetField(CDlgJournal::eWeight), "145"); })
        .Confirm<CDlgJournal>([](CDlgJournal& dialog) { Type(dialog.GetField(CDlgJournal::eWeight), "0"); });
    QVERIFY(CJournalEditor(log.Context()).EditJournalEntry(nullptr, older));
    QCOMPARE(log.QueryNumber("SELECT Weight FROM Journal WHERE RefID=600"), 145.0);
    // The older day's 145 is saved, but the newer day's 139 stays as the profile's weight.
    QCOMPARE(ProfileWeight(log), 139.0f);
    // The newest weight cleared: the one before it becomes the profile's.
    CJournalEntry newer = EntryOf(log, fixture::kDay2);
    QVERIFY(CJournalEditor(log.Context()).EditJournalEntry(nullptr, newer));
    // Setting the newer weight to 0 clears it, so the profile falls back to 145 from the older
    // day.
    QCOMPARE(ProfileWeight(log), 145.0f);
}

QTEST_MAIN(JournalEditorTest)
#include "JournalEditorTest.moc"
