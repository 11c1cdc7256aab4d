/*
 * Drives the delete-old-data dialog against a fresh fixture database holding two profiles, ids 100
 * and 101, with 100 open. Each test queues an answer for the confirmation box and presses OK
 * through CScriptedUser::ConfirmDialog. It then compares per-profile row counts in Activity and
 * Journal with those taken before. The cases cover the default range, deleting one whole day for
 * only the open profile, answering No, reversed ranges, and undoing everything when the second
 * table's delete fails.
 */
#include "DialogTestBed.h"
#include "FixtureDatabase.h"
#include "KitTestEnvironment.h"
#include "ScriptedUser.h"

#include <DlgDeleteOldData.h>
#include <MessageBox.h>

#include <QDateEdit>
#include <QLabel>
#include <QTest>

namespace {

// The fixture's two logged days.
const QDate kDec6(2026, 12, 6);
const QDate kDec7(2026, 12, 7);

// Row counts per table for the open profile (100) and the other one (101). They are doubles
// because QueryNumber returns double.
struct Counts
{
    double annaActivities;
    double annaJournal;
    double benActivities;
    double benJournal;
};

// The four queries run in member order, so the brace list must follow the field order above.
Counts Count(const CDialogTestBed& bed)
{
    return {bed.QueryNumber("SELECT COUNT(*) FROM Activity WHERE ProfileId=100"),
            bed.QueryNumber("SELECT COUNT(*) FROM Journal WHERE ProfileId=100"),
            bed.QueryNumber("SELECT COUNT(*) FROM Activity WHERE ProfileId=101"),
            bed.QueryNumber("SELECT COUNT(*) FROM Journal WHERE ProfileId=101")};
}

} // namespace

class DlgDeleteOldDataTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CKitTestEnvironment::Init(); }
    // Tests compare the number of boxes shown, so the history must start empty each time.
    void init() { CMessageBox::ClearHistory(); }

    void opensOnLastYear();
    void deletesOneWholeDayOfTheOpenProfile();
    void answeringNoChangesNothing();
    void reversedRanges_data();
    void reversedRanges();
    void failedDeletionKeepsBothTables();
};

// The default range is the whole calendar year before the pinned clock's year.
void DlgDeleteOldDataTest::opensOnLastYear()
{
    CDialogTestBed bed;
    CDlgDeleteOldData dialog(bed.Context());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Delete Old Data"));
    QCOMPARE(dialog.GetFromDate()->date(), QDate(2025, 1, 1));
    QCOMPARE(dialog.GetToDate()->date(), QDate(2025, 12, 31));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("Date range:")));
    QVERIFY(labels.contains(QStringLiteral("to")));
    QVERIFY(labels.contains(QStringLiteral(
        "This enables you to quickly delete old data to improve program performance and save memory. ")));
    QVERIFY(labels.contains(QStringLiteral("All your diet, exercise, weight and other information within the "
                                           "date range will be permanently deleted.")));
}

// A range of one day removes everything timed within that day for the open profile. It leaves the
// next day's midnight and all rows of the other profile.
void DlgDeleteOldDataTest::deletesOneWholeDayOfTheOpenProfile()
{
    CDialogTestBed bed;
    // An activity at midnight after the chosen day must survive, as the journal entry there does.
    bed.Exec("INSERT INTO Activity VALUES (9, 100, 46363, 3, 'Midnight walk', 50, 0, 0, 0, 0, 10, 0, '', 0, "
             "709, 46363.5, 46363.5)");
    // The inserted activity is dated exactly at the start of the following day, the same value the
    // surviving journal entry carries.
    CDlgDeleteOldData dialog(bed.Context());
    dialog.GetFromDate()->setDate(kDec6);
    dialog.GetToDate()->setDate(kDec6);
    CMessageBox::SetNextAnswer(CMessageBox::AnswerYes);
    QCOMPARE(CScriptedUser::ConfirmDialog(dialog), int(QDialog::Accepted));

    const auto& shown = CMessageBox::History();
    // Two boxes appear: a Yes/No warning, then an information box that repeats the range in short
    // month/day/year form.
    QCOMPARE(shown.size(), size_t(2));
    QCOMPARE(shown[0].text, QStringLiteral("Are you sure?"));
    QCOMPARE(shown[0].icon, CMessageBox::Warning);
    QCOMPARE(shown[0].buttons, CMessageBox::YesNo);
    QCOMPARE(shown[1].icon, CMessageBox::Information);
    QCOMPARE(shown[1].text,
             QStringLiteral("All data for this profile from 12/6/26 to 12/6/26 has been deleted."));

    const Counts after = Count(bed);
    // Day 1's breakfast and hike and its journal entry are gone; day 2 keeps the gardening, the
    // midnight walk and its entry; Ben keeps his lunch and entry of day 1.
    QCOMPARE(after.annaActivities, 2.0);
    // No activity of the open profile dated before the next day's start remains.
    QCOMPARE(bed.QueryNumber("SELECT COUNT(*) FROM Activity WHERE ProfileId=100 AND ActivityDate < 46363"),
             0.0);
    QCOMPARE(after.annaJournal, 1.0);
    QCOMPARE(bed.QueryNumber("SELECT EntryDate FROM Journal WHERE ProfileId=100"), 46363.0);
    QCOMPARE(after.benActivities, 1.0);
    QCOMPARE(after.benJournal, 1.0);
    // Foods, exercises and the deletion log are not touched.
    QCOMPARE(bed.QueryNumber("SELECT COUNT(*) FROM DeletedItems WHERE delRecRefID IN (700, 701, 600)"), 0.0);
}

// Answering No shows only the question, closes nothing and deletes nothing.
void DlgDeleteOldDataTest::answeringNoChangesNothing()
{
    CDialogTestBed bed;
    const Counts before = Count(bed);
    CDlgDeleteOldData dialog(bed.Context());
    dialog.GetFromDate()->setDate(kDec6);
    dialog.GetToDate()->setDate(kDec7);
    CMessageBox::SetNextAnswer(CMessageBox::AnswerNo);
    QCOMPARE(CScriptedUser::ConfirmDialog(dialog), int(QDialog::Rejected));
    QCOMPARE(CMessageBox::History().size(), size_t(1));
    const Counts after = Count(bed);
    QCOMPARE(after.annaActivities, before.annaActivities);
    QCOMPARE(after.annaJournal, before.annaJournal);
}

// The range starts on the second fixture day and ends daysBack days earlier.
void DlgDeleteOldDataTest::reversedRanges_data()
{
    QTest::addColumn<int>("daysBack");
    QTest::addColumn<bool>("closes");
    // One day back is an empty range: nothing to delete, yet done. Two or more is refused in silence.
    QTest::newRow("one day back") << 1 << true;
    QTest::newRow("two days back") << 2 << false;
    QTest::newRow("a year back") << 365 << false;
}

// Counts stay unchanged in every row. closes decides the dialog's result and whether a second,
// done box follows the question.
void DlgDeleteOldDataTest::reversedRanges()
{
    QFETCH(int, daysBack);
    QFETCH(bool, closes);
    CDialogTestBed bed;
    const Counts before = Count(bed);
    CDlgDeleteOldData dialog(bed.Context());
    dialog.GetFromDate()->setDate(kDec7);
    dialog.GetToDate()->setDate(kDec7.addDays(-daysBack));
    CMessageBox::SetNextAnswer(CMessageBox::AnswerYes);
    QCOMPARE(CScriptedUser::ConfirmDialog(dialog), closes ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(CMessageBox::History().size(), closes ? size_t(2) : size_t(1));
    const Counts after = Count(bed);
    QCOMPARE(after.annaActivities, before.annaActivities);
    QCOMPARE(after.annaJournal, before.annaJournal);
}

// The trigger makes any delete on Journal abort, so the Activity delete that ran first has to be
// undone. The dialog stays open, and only the question box is shown.
void DlgDeleteOldDataTest::failedDeletionKeepsBothTables()
{
    CDialogTestBed bed;
    const Counts before = Count(bed);
    // The journal deletion fails after the activities went: the activities must come back.
    bed.Exec(
        "CREATE TRIGGER NoJournalDelete BEFORE DELETE ON Journal BEGIN SELECT RAISE(ABORT, 'locked'); END");
    CDlgDeleteOldData dialog(bed.Context());
    dialog.GetFromDate()->setDate(kDec6);
    dialog.GetToDate()->setDate(kDec7);
    CMessageBox::SetNextAnswer(CMessageBox::AnswerYes);
    QCOMPARE(CScriptedUser::ConfirmDialog(dialog), int(QDialog::Rejected));
    QCOMPARE(CMessageBox::History().size(), size_t(1));
    const Counts after = Count(bed);
    QCOMPARE(after.annaActivities, before.annaActivities);
    QCOMPARE(after.annaJournal, before.annaJournal);
}

QTEST_MAIN(DlgDeleteOldDataTest)
#include "DlgDeleteOldDataTest.moc"
