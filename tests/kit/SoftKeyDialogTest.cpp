// What every dialog inherits from the kit: its opening size and place, the focus and Tab order, Enter,
// Escape and Space, and a sheet that checks a page before its tab changes.
#include "ScriptedUser.h"

#include <DlgNotes.h>
#include <MessageBox.h>
#include <PropertyPage.h>
#include <PropertySheet.h>
#include <SoftKeyBar.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A dialog of two fields laid out bottom-up in creation order, a check box and a list.
class CFieldsDialog : public CSoftKeyDialog
{
public:
    explicit CFieldsDialog(QWidget* parent = nullptr)
        : CSoftKeyDialog(QFont(), QStringLiteral("Fields"), parent)
    {
        // All widgets live in Content(); the label takes no focus, so the expected first focus
        // stop is first, though second was created earlier.
        auto* layout = new QVBoxLayout(Content());
        // Made in another order than shown: Tab must follow the screen, not the creation order.
        second = new QLineEdit(Content());
        first = new QLineEdit(Content());
        check = new QCheckBox(QStringLiteral("Check"), Content());
        list = new QListWidget(Content());
        list->addItems({QStringLiteral("a"), QStringLiteral("b")});
        layout->addWidget(new QLabel(QStringLiteral("First:"), Content()));
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(check);
        layout->addWidget(list);
    }

    // Counts OnDone calls, so tests can tell a confirmation from a plain close.
    int done = 0;
    QLineEdit* first;
    QLineEdit* second;
    QCheckBox* check;
    QListWidget* list;

protected:
    // Always accepts, so any Done that reaches here closes the dialog as Accepted.
    bool OnDone() override
    {
        ++done;
        return true;
    }
};

// A sheet page whose check can be made to fail through passes, and which records which tab was
// current when it was checked.
class CCheckedPage : public CPropertyPage
{
public:
    // Keeps a reference to the sheet's tabs pointer rather than a copy, so the widget is read when
    // the check runs.
    CCheckedPage(const QString& title, QTabWidget*& tabs) : CPropertyPage(title), m_tabs(tabs)
    {
        (new QVBoxLayout(this))->addWidget(field = new QLineEdit(this));
    }
    // Reading currentIndex here shows whether the check ran before the tab bar moved; on failure a
    // warning naming the page title is shown, and false keeps the page.
    bool OnKillActive() override
    {
        tabWhenChecked = m_tabs->currentIndex();
        if (!passes)
            CMessageBox::ShowWarning(this, GetTitle() + QStringLiteral(" is wrong."));
        return passes;
    }
    bool passes = true;
    int tabWhenChecked = -1;
    QLineEdit* field;

private:
    QTabWidget*& m_tabs;
};

// A sheet with pages of long titles, which would not all fit a narrow sheet.
class CLongSheet : public CPropertySheet
{
public:
    // Adds four checked pages at indexes 0 to 3 and a notes page at index 4.
    CLongSheet() : CPropertySheet(QFont(), QStringLiteral("Sheet"))
    {
        // Set before any page is made, since each page holds a reference to this member.
        tabs = GetTabs();
        for (const char* title : {"Details of the record", "Diet Goals and more", "Password of it", "Notes"})
            AddPage(pages.emplace_back(new CCheckedPage(QString::fromLatin1(title), tabs)));
        AddPage(notes = new CDlgNotes);
    }
    QTabWidget* tabs = nullptr;
    std::vector<CCheckedPage*> pages;
    CDlgNotes* notes;
};

// Tests need an active window, since focus and key clicks go to the focused widget.
void Open(QWidget& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class SoftKeyDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Clears the message history so LastText sees only this test's boxes.
    void init() { CMessageBox::ClearHistory(); }
    // Set once for the whole run so warnings such as a failed page check do not wait for a reply.
    void initTestCase() { CMessageBox::SetAutoAnswer(true); }

    void opensCentredOnItsParent();
    void sheetOpensWideEnoughForEveryTab();
    void focusAndTabOrder();
    void enterConfirmsUnlessTheControlHasItsOwn();
    void escapeCancelsAndSpaceNeverConfirms();
    void pageIsCheckedBeforeItsTabChanges_data();
    void pageIsCheckedBeforeItsTabChanges();
    void notesTakeEnterAndKeepTheirLimit();
};

void SoftKeyDialogTest::opensCentredOnItsParent()
{
    QWidget parent;
    parent.setGeometry(100, 80, 480, 640);
    Open(parent);
    CFieldsDialog dialog(&parent);
    Open(dialog);
    QVERIFY(dialog.width() >= dialog.sizeHint().width());
    QVERIFY(dialog.height() >= dialog.sizeHint().height());
    // With the parent at 100,80 sized 480 by 640 its centre is (339, 399); the dialog's frame
    // centre may be off by at most 2 pixels in x plus y.
    QVERIFY((dialog.frameGeometry().center() - parent.geometry().center()).manhattanLength() <= 2);
}

void SoftKeyDialogTest::sheetOpensWideEnoughForEveryTab()
{
    CLongSheet sheet;
    Open(sheet);
    QTabBar* bar = sheet.tabs->tabBar();
    QVERIFY(bar->width() >= bar->sizeHint().width());
    // The last tab's right edge inside the bar means no tab was clipped or scrolled out of view.
    QVERIFY(bar->tabRect(bar->count() - 1).right() <= bar->width());
}

void SoftKeyDialogTest::focusAndTabOrder()
{
    CFieldsDialog dialog;
    Open(dialog);
    // Focus starts on first, not on second, which was created first.
    QCOMPARE(QApplication::focusWidget(), dialog.first);
    QList<QWidget*> order;
    // Records the focus before each of six Tab presses, so the list covers the four content
    // widgets and then the two soft keys.
    for (int i = 0; i < 6; ++i) {
        order << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const QList<QWidget*> expected{dialog.first,
                                   dialog.second,
                                   dialog.check,
                                   dialog.list,
                                   dialog.SoftKeys()->Left(),
                                   dialog.SoftKeys()->Right()};
    QCOMPARE(order, expected);
}

void SoftKeyDialogTest::enterConfirmsUnlessTheControlHasItsOwn()
{
    {
        CFieldsDialog dialog;
        Open(dialog);
        // Return in a line edit reaches the dialog and runs OnDone once.
        QTest::keyClick(dialog.first, Qt::Key_Return);
        QCOMPARE(dialog.done, 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    {
        CFieldsDialog dialog;
        Open(dialog);
        dialog.list->setFocus();
        dialog.list->setCurrentRow(1);
        int activated = 0;
        // The list handles Return itself: it activates the row, and the dialog neither runs OnDone
        // nor closes.
        QObject::connect(dialog.list, &QListWidget::activated, [&] { ++activated; });
        QTest::keyClick(dialog.list, Qt::Key_Return);
        QCOMPARE(activated, 1);
        QCOMPARE(dialog.done, 0);
        QVERIFY(dialog.isVisible());
    }
    {
        // Enter on the focused "Cancel" cancels.
        CFieldsDialog dialog;
        Open(dialog);
        dialog.SoftKeys()->Right()->setFocus();
        QTest::keyClick(dialog.SoftKeys()->Right(), Qt::Key_Return);
        QCOMPARE(dialog.done, 0);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }
}

void SoftKeyDialogTest::escapeCancelsAndSpaceNeverConfirms()
{
    CFieldsDialog dialog;
    Open(dialog);
    // Space must not press either soft key: the dialog stays open and OnDone never runs.
    for (QPushButton* key : {dialog.SoftKeys()->Left(), dialog.SoftKeys()->Right()}) {
        key->setFocus();
        QTest::keyClick(key, Qt::Key_Space);
        QVERIFY(dialog.isVisible());
    }
    QCOMPARE(dialog.done, 0);
    // Escape from a field rejects without calling OnDone.
    QTest::keyClick(dialog.first, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.done, 0);
}

void SoftKeyDialogTest::pageIsCheckedBeforeItsTabChanges_data()
{
    // Each row leaves page 0 for page 1 a different way.
    QTest::addColumn<QString>("how");
    QTest::newRow("click on a tab") << "click";
    QTest::newRow("arrow on the tab bar") << "arrow";
    QTest::newRow("Ctrl+Tab in a field") << "ctrl+tab";
    QTest::newRow("programmatic") << "call";
}

void SoftKeyDialogTest::pageIsCheckedBeforeItsTabChanges()
{
    QFETCH(QString, how);
    CLongSheet sheet;
    Open(sheet);
    QTabBar* bar = sheet.tabs->tabBar();
    // Any value other than the three named ones falls to SetActivePage, the programmatic change.
    const auto leave = [&] {
        if (how == "click") {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        } else if (how == "arrow") {
            bar->setFocus();
            QTest::keyClick(bar, Qt::Key_Right);
        } else if (how == "ctrl+tab") {
            sheet.pages[0]->field->setFocus();
            QTest::keyClick(sheet.pages[0]->field, Qt::Key_Tab, Qt::ControlModifier);
        } else {
            sheet.SetActivePage(1);
        }
    };
    // The failing check must stop every way of leaving, keep page 0 and show the warning.
    sheet.pages[0]->passes = false;
    leave();
    QCOMPARE(sheet.GetActiveIndex(), 0);
    // The message came while the page it is about was still shown.
    QCOMPARE(sheet.pages[0]->tabWhenChecked, 0);
    // The warning text is the page title followed by " is wrong.".
    QCOMPARE(CMessageBox::LastText(), QStringLiteral("Details of the record is wrong."));

    sheet.pages[0]->passes = true;
    leave();
    QCOMPARE(sheet.GetActiveIndex(), 1);
}

void SoftKeyDialogTest::notesTakeEnterAndKeepTheirLimit()
{
    CLongSheet sheet;
    Open(sheet);
    // Index 4 is the notes page added after the four checked pages.
    QVERIFY(sheet.SetActivePage(4));
    QPlainTextEdit* box = sheet.notes->GetNotesField();
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClicks(box, QStringLiteral("one"));
    // Return in the notes becomes a line break instead of confirming, so the sheet stays open.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("two"));
    QCOMPARE(sheet.notes->GetNotes(), QStringLiteral("one\ntwo"));
    QVERIFY(sheet.isVisible());

    box->clear();
    // Worked limit: 99,998 x's plus "abcd" at the start would be 100,002 characters; only "ab"
    // fits, giving 100,000 characters that start "abxx".
    box->insertPlainText(QString(100000 - 2, u'x'));
    box->moveCursor(QTextCursor::Start);
    box->insertPlainText(QStringLiteral("abcd"));
    QCOMPARE(sheet.notes->GetNotes().size(), 100000);
    QVERIFY(sheet.notes->GetNotes().startsWith(QStringLiteral("abxx")));
}

QTEST_MAIN(SoftKeyDialogTest)
#include "SoftKeyDialogTest.moc"
