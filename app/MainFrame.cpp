/*
 * Builds the main window from two stacked forms, the daily summary and the profile manager, over a
 * soft-key bar whose buttons open the two menus of CMainMenu. ConnectCommands wires every menu
 * action once. Actions that belong to a form are routed by m_visibleForm, and UpdateCommands
 * re-enables them whenever ShowForm switches forms or the log editors change. Start must run after
 * construction: it loads the profile list, opens the last profile through its password check, and
 * then registers a message window under the title, so synchronisation and close notices arrive
 * through a socket notifier.
 */
#include "MainFrame.h"

#include "DialogRunner.h"
#include "DlgCategories.h"
#include "DlgDeleteOldData.h"
#include "DlgImport.h"
#include "DlgOptions.h"
#include "DlgProfileMgrForm.h"
#include "DlgReportsBMI.h"
#include "DlgReportsExport.h"
#include "DlgReportsGraphs.h"
#include "DlgReportsHeartRate.h"
#include "DlgTodayForm.h"
#include "FoodCommands.h"
#include "HintList.h"
#include "Icons.h"
#include "LogEditors.h"
#include "MainMenu.h"
#include "NutrilogApp.h"
#include "PasswordCheck.h"
#include "Placement.h"
#include "SoftKeyBar.h"

#include <MessageWindow.h>
#include <Trace.h>

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSocketNotifier>
#include <QStackedWidget>
#include <QVBoxLayout>

// The forms and bars are created without a parent and are adopted by the stacked widget and the
// layout below. The summary starts with the application's current log editors.
CMainFrame::CMainFrame(CNutrilogApp& app)
    : m_app(app), m_todayForm(new CDlgTodayForm(app.Context(), app.GetLogEditors())),
      m_profileMgrForm(new CDlgProfileMgrForm(app.Context())), m_forms(new QStackedWidget),
      m_softKeys(new CSoftKeyBar(tr("New"), tr("Menu"))), m_menu(new CMainMenu(this))
{
    setWindowTitle(QString::fromLatin1(kTitle));
    setWindowIcon(CIcons::Icon(CIcons::eProgram));
    m_forms->addWidget(m_todayForm);
    m_forms->addWidget(m_profileMgrForm);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_forms, 1);
    layout->addWidget(m_softKeys);
    setCentralWidget(central);
    m_softKeys->SetLeftMenu(m_menu->GetNewMenu());
    m_softKeys->SetRightMenu(m_menu->GetMainMenu());
    // A handheld screen in portrait in the middle of the screen; freely resizable from there.
    setGeometry(CPlacement::MainWindowRect());
    ConnectCommands();
    // No profile is open until start-up opens one.
    ShowForm(m_profileMgrForm);
}

CMainFrame::~CMainFrame() = default;

// The connections are made once and never change; which commands are usable is left to
// UpdateCommands. The food and category commands build a fresh CFoodCommands on each click from
// the application context.
void CMainFrame::ConnectCommands()
{
    ConnectSummaryCommands();
    connect(m_menu->profile, &QAction::triggered, this, &CMainFrame::OnNewProfile);
    connect(m_menu->edit, &QAction::triggered, this, &CMainFrame::OnEdit);
    connect(m_menu->remove, &QAction::triggered, this, &CMainFrame::OnDelete);
    connect(m_menu->manageProfiles, &QAction::triggered, this, &CMainFrame::OnManageProfiles);
    connect(m_menu->options, &QAction::triggered, this, &CMainFrame::OnOptions);
    connect(m_menu->manageCategories, &QAction::triggered, this,
            [this] { CDlgCategories::ManageCategories(m_app.Context(), this); });
    connect(m_menu->newFoodItem, &QAction::triggered, this,
            [this] { CFoodCommands(m_app.Context()).NewFoodItem(this); });
    connect(m_menu->newCustomMeal, &QAction::triggered, this,
            [this] { CFoodCommands(m_app.Context()).NewCustomMeal(this); });
    connect(m_menu->editFoodItem, &QAction::triggered, this,
            [this] { CFoodCommands(m_app.Context()).EditFoodItem(this); });
    connect(m_menu->deleteFoodItem, &QAction::triggered, this,
            [this] { CFoodCommands(m_app.Context()).DeleteFoodItem(this); });
    connect(m_menu->exportToExcel, &QAction::triggered, this, &CMainFrame::OnExport);
    connect(m_menu->importPrevious, &QAction::triggered, this, &CMainFrame::OnImport);
    connect(m_menu->exit, &QAction::triggered, this, &QWidget::close);
    // The soft keys from the keyboard: F10 opens "Menu" as a menu bar's key does, Ctrl+N opens "New".
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, m_softKeys->Right(),
            &QPushButton::showMenu);
    connect(new QShortcut(QKeySequence::New, this), &QShortcut::activated, m_softKeys->Left(),
            &QPushButton::showMenu);
    // The profile manager's open request goes through the same password check as start-up.
    connect(m_profileMgrForm, &CDlgProfileMgrForm::OpenProfileRequested, this, &CMainFrame::OpenProfile);
}

// The activity commands go straight to the summary form, with the activity type bound in each
// lambda. The reports and calculators stay with the frame, which creates their dialogs.
void CMainFrame::ConnectSummaryCommands()
{
    CDlgTodayForm* today = m_todayForm;
    connect(m_menu->journalEntry, &QAction::triggered, today, &CDlgTodayForm::EditJournalEntry);
    connect(m_menu->meal, &QAction::triggered, today,
            [today] { today->NewActivity(CActivity::eActivityMeal); });
    connect(m_menu->exercise, &QAction::triggered, today,
            [today] { today->NewActivity(CActivity::eActivityExercise); });
    connect(m_menu->otherActivity, &QAction::triggered, today,
            [today] { today->NewActivity(CActivity::eActivityOther); });
    connect(m_menu->graphs, &QAction::triggered, this, &CMainFrame::OnGraphs);
    connect(m_menu->bmi, &QAction::triggered, this, &CMainFrame::OnHealthTool<CDlgReportsBMI>);
    connect(m_menu->heartRate, &QAction::triggered, this, &CMainFrame::OnHealthTool<CDlgReportsHeartRate>);
    connect(m_menu->deleteOldData, &QAction::triggered, this, &CMainFrame::OnDeleteOldData);
}

// Called from ShowForm and SetLogEditors. Profile-bound commands are on only while the summary is
// visible, and the New entries also need the matching editor. Edit stays on for the profile
// manager, but on the summary it needs activity editors. For example, with the summary showing and
// no activity editors, Meal, Exercise, Other Activity and Edit are greyed. Delete is not touched
// here.
void CMainFrame::UpdateCommands()
{
    const bool summary = m_visibleForm == m_todayForm;
    const ILogEditors& editors = m_app.GetLogEditors();
    m_menu->journalEntry->setEnabled(summary && editors.HasJournalEditor());
    for (QAction* newActivity : {m_menu->meal, m_menu->exercise, m_menu->otherActivity})
        newActivity->setEnabled(summary && editors.HasActivityEditors());
    m_menu->edit->setEnabled(!summary || editors.HasActivityEditors());
    for (QAction* report : {m_menu->graphs, m_menu->bmi, m_menu->heartRate, m_menu->exportToExcel,
                            m_menu->importPrevious, m_menu->deleteOldData})
        report->setEnabled(summary);
    // The food database belongs to no profile: its commands are there on both forms.
    for (QAction* food : {m_menu->newFoodItem, m_menu->newCustomMeal, m_menu->editFoodItem,
                          m_menu->deleteFoodItem, m_menu->manageCategories})
        food->setEnabled(true);
}

// The profile list is loaded first, so the manager is already filled when OpenProfile falls back
// to it after a failed password check.
void CMainFrame::Start()
{
    m_profileMgrForm->Reload(0);
    OpenProfile(m_app.GetSettings().GetLastProfileId());
    StartListening();
}

// If registration fails, no notifier is made, so IsListening returns false and m_messageNotifier
// stays null. Otherwise each readable event on the window's descriptor calls HandleOne(0), and
// messages reach OnWindowMessage through the lambda given to the window.
void CMainFrame::StartListening()
{
    m_messageWindow = std::make_unique<platform::MessageWindow>(
        kTitle, [this](uint32_t msg, uintptr_t wParam, intptr_t lParam) {
            return OnWindowMessage(msg, wParam, lParam);
        });
    if (!m_messageWindow->IsRegistered()) {
        // Another window holds the title (a second copy of the program); this one does without.
        platform::Trace(
            "\nThe window title Nutrilog is taken; synchronisation notices go to the other window\n");
        return;
    }
    m_messageNotifier = new QSocketNotifier(m_messageWindow->Fd(), QSocketNotifier::Read, this);
    connect(m_messageNotifier, &QSocketNotifier::activated, this, [this] { m_messageWindow->HandleOne(0); });
}

bool CMainFrame::IsListening() const
{
    return m_messageWindow && m_messageWindow->IsRegistered();
}

// After a synchronisation both forms reload, and the summary reselects its first row. Close is
// queued rather than called, so the window closes after this handler returns. Other messages are
// ignored, and the result is always 0.
intptr_t CMainFrame::OnWindowMessage(uint32_t msg, uintptr_t, intptr_t)
{
    if (msg == kMsgSyncDone) {
        m_profileMgrForm->Reload(0);
        m_todayForm->RefreshSummary(0);
    } else if (msg == kMsgClose) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    return 0;
}

void CMainFrame::SetLogEditors(ILogEditors& editors)
{
    m_todayForm->SetLogEditors(editors);
    UpdateCommands();
}

// Showing the form that is already visible does nothing, so command states are recomputed only on
// a real switch. The constructor's first call always gets through, because m_visibleForm starts
// null.
void CMainFrame::ShowForm(QWidget* form)
{
    if (form == m_visibleForm)
        return;
    m_forms->setCurrentWidget(form);
    m_visibleForm = form;
    UpdateCommands();
}

// On failure the last profile id is cleared to 0, so the next start does not retry this profile.
// On success the id is saved, then the summary is titled with the profile's description, refreshed
// with its first row selected, and shown.
void CMainFrame::OpenProfile(uint32_t refId)
{
    CProfile profile;
    if (!CPasswordCheck::LoadAndCheck(m_app.Context(), refId, profile, this)) {
        ShowForm(m_profileMgrForm);
        m_app.GetSettings().SetLastProfileId(0);
        return;
    }
    m_app.GetSettings().SetLastProfileId(refId);
    m_todayForm->SetTitle(tr("Daily Summary for %1").arg(QString::fromWCharArray(profile.GetDescription())));
    m_todayForm->RefreshSummary(0);
    ShowForm(m_todayForm);
    m_todayForm->setFocus();
}

void CMainFrame::OnNewProfile()
{
    ShowForm(m_profileMgrForm);
    m_profileMgrForm->New();
}

// Clearing the last profile id means a restart does not reopen the profile that was open.
void CMainFrame::OnManageProfiles()
{
    ShowForm(m_profileMgrForm);
    m_profileMgrForm->GetList()->setFocus();
    m_app.GetSettings().SetLastProfileId(0);
}

// Edit and Delete are shared menu entries; the visible form decides which list they act on.
void CMainFrame::OnEdit()
{
    if (m_visibleForm == m_todayForm)
        m_todayForm->EditSelected();
    else
        m_profileMgrForm->Edit();
}

void CMainFrame::OnDelete()
{
    if (m_visibleForm == m_todayForm)
        m_todayForm->DeleteSelected();
    else
        m_profileMgrForm->Delete();
}

// The graphs dialog runs only if it loaded its data.
void CMainFrame::OnGraphs()
{
    CDlgReportsGraphs graphs(m_app.Context(), this);
    if (graphs.IsLoaded())
        CDialogRunner::Run(graphs);
}

// Serves both calculators. Tool needs a (context, parent) constructor and a Prepare that returns
// false when the dialog should not run.
template <class Tool> void CMainFrame::OnHealthTool()
{
    Tool tool(m_app.Context(), this);
    if (tool.Prepare())
        CDialogRunner::Run(tool);
}

// Only an accepted deletion refreshes the summary.
void CMainFrame::OnDeleteOldData()
{
    CDlgDeleteOldData deletion(m_app.Context(), this);
    if (CDialogRunner::Run(deletion) == QDialog::Accepted)
        m_todayForm->RefreshSummary(0);
}

void CMainFrame::OnExport()
{
    CDlgReportsExport dialog(m_app.Context(), this);
    CDialogRunner::Run(dialog);
}

void CMainFrame::OnImport()
{
    CDlgImport dialog(m_app.Context(), this);
    CDialogRunner::Run(dialog);
    // A partial import keeps the records before the refused one, so the summary is refreshed either way.
    if (m_visibleForm == m_todayForm)
        m_todayForm->RefreshSummary(0);
}

// The options dialog gets the bold font and the settings rather than the context. An accepted
// change refreshes the summary, but only while it is visible.
void CMainFrame::OnOptions()
{
    CDlgOptions options(m_app.GetBoldFont(), m_app.GetSettings(), this);
    if (CDialogRunner::Run(options) == QDialog::Accepted && m_visibleForm == m_todayForm)
        m_todayForm->RefreshSummary(0);
}
