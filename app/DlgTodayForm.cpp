/*
 * Shows one day of the open profile: a date row with previous, today and next buttons and the
 * day's journal weight, a grid of caption and value pairs, and the day's activity list.
 * RefreshSummary reloads everything: it sets the captions for the current mode, loads the day's
 * journal entry and the profile, reloads the list and passes all three to CalcDailySummary.
 * Changing the date, toggling the mode and each successful edit, view or delete end in it. After
 * an edit it is given the activity's RefID so the list can select that row again.
 */
#include "DlgTodayForm.h"

#include "ActivityListCtrl.h"
#include "DialogContext.h"
#include "Format.h"
#include "HeaderBand.h"
#include "Icons.h"
#include "LogEditors.h"
#include "OleDate.h"
#include "RowMenu.h"
#include "SoftKeyDialog.h"
#include "WaitCursor.h"

#include <DataHelper.h>

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Entry i of either table labels m_values[i], so the order here has to follow ShowTotals; both end
// in "Points:" because points show in both modes.
const char* const kBalanceCaptions[] = {
    "Meals:", "Metabolism:", "Exercises:", "Total:", "Target:", "Points:"};
const char* const kNutrientCaptions[] = {
    "Calories:", "Total fat:", "Carbs:", "Protein:", "Fiber:", "Points:"};

// On a wide window the summary keeps this width, centred, so that the captions stay beside their values
// and a row's time and calories near its text.
constexpr int kMaxContentWidth = 720;

// The widget at most kMaxContentWidth wide, centred in whatever width there is.
QWidget* Centred(QWidget* content, QWidget* parent)
{
    // Example: in a window 1000 pixels wide the content stays at 720 and the two zero-factor
    // stretches share the rest, about 140 on each side; below 720 the content takes the whole
    // width.
    content->setMaximumWidth(kMaxContentWidth);
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(0);
    layout->addWidget(content, 1);
    layout->addStretch(0);
    return holder;
}

// The units an activity of each kind starts with: minutes.
constexpr float kNewExerciseMinutes = 15;
constexpr float kNewOtherActivityMinutes = 30;

QString Whole(double value)
{
    return CFormat::Number(value, false);
}

QString WithDecimals(double value)
{
    return CFormat::Number(value, true);
}

} // namespace

CDlgTodayForm::CDlgTodayForm(CDialogContext& context, ILogEditors& editors, QWidget* parent)
    : QWidget(parent), m_context(context), m_editors(&editors),
      m_header(new CHeaderBand(context.GetBoldFont(), CHeaderBand::eSummary, this)),
      m_datePicker(new QDateEdit(this)), m_weight(new QLabel(this)), m_modeButton(new QToolButton(this)),
      m_list(new CActivityListCtrl(context.GetFont(), this))
{
    const int margin = CSoftKeyDialog::SideMargin(this);
    // The date row is centred like the totals and the list, so on a wide window its controls line
    // up with them.
    m_header->SetRow(Centred(BuildDateRow(), this), margin);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, margin);
    layout->setSpacing(4);
    layout->addWidget(m_header);
    layout->addWidget(Centred(BuildTotals(), this));
    auto* listBox = new QWidget(this);
    auto* listRow = new QHBoxLayout(listBox);
    listRow->setContentsMargins(margin, 0, margin, 0);
    listRow->addWidget(m_list);
    layout->addWidget(Centred(listBox, this), 1);

    // Any change of date, whether from the picker or a day button, refreshes with no row to
    // select.
    connect(m_datePicker, &QDateEdit::dateChanged, this, [this] { RefreshSummary(0); });
    connect(m_modeButton, &QToolButton::clicked, this, &CDlgTodayForm::ToggleMode);
    connect(m_list, &QListWidget::itemActivated, this, &CDlgTodayForm::ViewSelected);
    CRowMenu::Install(m_list, [this](QMenu& menu) { FillRowMenu(menu); });
    // The labels get their captions now, before the first RefreshSummary.
    SetCaptions();
}

QWidget* CDlgTodayForm::BuildDateRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_datePicker->setDisplayFormat(CFormat::QtPicture(QString::fromLatin1(kDatePicture)));
    m_datePicker->setCalendarPopup(true);
    // The form opens on the local today; the weight label stays hidden until ShowWeight finds a
    // weight.
    m_datePicker->setDate(COleDate::LocalNow().date());
    m_weight->setFont(m_context.GetBoldFont());
    m_weight->hide();
    m_modeButton->setIcon(CIcons::Icon(CIcons::eSummaryMode));
    m_modeButton->setIconSize(QSize(20, 20));
    m_modeButton->setAutoRaise(true);
    m_modeButton->setToolTip(tr("Balance or nutrients"));
    m_dayButtons = {DayButton(QStringLiteral("\u25c0"), tr("Previous day (Alt+Left)"),
                              QKeySequence(Qt::ALT | Qt::Key_Left), &CDlgTodayForm::ShowPreviousDay),
                    DayButton(tr("Today"), tr("Today (Alt+Home)"), QKeySequence(Qt::ALT | Qt::Key_Home),
                              &CDlgTodayForm::ShowToday),
                    DayButton(QStringLiteral("\u25b6"), tr("Next day (Alt+Right)"),
                              QKeySequence(Qt::ALT | Qt::Key_Right), &CDlgTodayForm::ShowNextDay)};
    // On screen the order is previous, date, next and then Today, while m_dayButtons holds
    // previous, today, next.
    layout->addWidget(m_dayButtons[0]);
    layout->addWidget(m_datePicker);
    layout->addWidget(m_dayButtons[2]);
    layout->addWidget(m_dayButtons[1]);
    layout->addSpacing(8);
    layout->addWidget(m_weight);
    layout->addStretch(1);
    layout->addWidget(m_modeButton);
    return row;
}

QToolButton* CDlgTodayForm::DayButton(const QString& text, const QString& tip, const QKeySequence& keys,
                                      void (CDlgTodayForm::*command)())
{
    // The shortcut belongs to an action added to the form, not to the button, so it fires while
    // focus is anywhere inside the form.
    auto* action = new QAction(text, this);
    action->setToolTip(tip);
    action->setShortcut(keys);
    // Only while the summary shows: the profile manager has no day.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, command);
    addAction(action);
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // NoFocus keeps a click on a day button from taking focus away from the list.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void CDlgTodayForm::ShowPreviousDay()
{
    // SetSelectedDay only sets the picker. The refresh follows from dateChanged, which Qt emits
    // only when the date really changes, so pressing Today while today is already shown reloads
    // nothing.
    SetSelectedDay(GetSelectedDay().addDays(-1));
}

void CDlgTodayForm::ShowNextDay()
{
    SetSelectedDay(GetSelectedDay().addDays(1));
}

void CDlgTodayForm::ShowToday()
{
    SetSelectedDay(COleDate::LocalNow().date());
}

QWidget* CDlgTodayForm::BuildTotals()
{
    auto* totals = new QWidget(this);
    auto* grid = new QGridLayout(totals);
    const int margin = CSoftKeyDialog::SideMargin(this);
    grid->setContentsMargins(margin, 0, margin, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    for (int pair = 0; pair < kPairCount; ++pair) {
        m_captions[pair] = new QLabel(totals);
        m_captions[pair]->setFont(m_context.GetBoldFont());
        m_values[pair] = new QLabel(totals);
        m_values[pair]->setFont(m_context.GetFont());
        // Numbers line up on their last digit.
        m_values[pair]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Columns: caption, value, a gap, caption, value.
        const int column = (pair % 2) * 3;
        // Example: pair 3 lands in row 1, with its caption in column 3 and its value in column 4;
        // even pairs use columns 0 and 1.
        grid->addWidget(m_captions[pair], pair / 2, column);
        grid->addWidget(m_values[pair], pair / 2, column + 1);
    }
    // The gap column is at least 24 pixels wide and has stretch 2 against 1 for each value column,
    // so it takes half of any extra width.
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(4, 1);
    return totals;
}

void CDlgTodayForm::SetTitle(const QString& title)
{
    m_header->SetCaption(title);
}

QString CDlgTodayForm::GetTitle() const
{
    return m_header->GetCaption();
}

QDate CDlgTodayForm::GetSelectedDay() const
{
    return m_datePicker->date();
}

void CDlgTodayForm::SetSelectedDay(const QDate& day)
{
    m_datePicker->setDate(day);
}

QString CDlgTodayForm::GetCaption(int pair) const
{
    return m_captions.at(pair)->text();
}

QString CDlgTodayForm::GetValue(int pair) const
{
    return m_values.at(pair)->text();
}

uint32_t CDlgTodayForm::OpenProfileId() const
{
    // The open profile is whatever the settings last recorded, read again on each call rather than
    // kept in the form.
    return m_context.GetSettings().GetLastProfileId();
}

double CDlgTodayForm::SelectedDayAsOleDate() const
{
    return COleDate::FromDate(m_datePicker->date());
}

void CDlgTodayForm::ToggleMode()
{
    // The mode touches no data, but RefreshSummary is where both the captions and the values are
    // set.
    m_nutrientMode = !m_nutrientMode;
    RefreshSummary(0);
}

void CDlgTodayForm::SetCaptions()
{
    const auto& captions = m_nutrientMode ? kNutrientCaptions : kBalanceCaptions;
    for (int pair = 0; pair < kPairCount; ++pair)
        m_captions[pair]->setText(tr(captions[pair]));
}

void CDlgTodayForm::RefreshSummary(uint32_t selectRefId)
{
    SetCaptions();
    const uint32_t profileId = OpenProfileId();
    const double day = SelectedDayAsOleDate();
    CJournalEntry journal;
    // found only decides whether the weight shows; the journal record feeds the summary either
    // way.
    const bool found = LoadJournal(day, journal);
    ShowWeight(journal, found);

    CProfile profile;
    // With profileId 0 the record is never loaded, so the summary is worked out from a default
    // profile and an empty list.
    profile.SetRefID(profileId);
    // Without an open profile the list stays empty: the data layer would answer every profile's day.
    if (profileId != 0) {
        m_list->Reload(m_context.GetDataLayer(), profileId, day, selectRefId);
        m_context.GetDataLayer().Load(&profile);
    } else {
        m_list->Clear();
    }
    DailySummary summary;
    CDataHelper(m_context.GetSettings()).CalcDailySummary(profile, journal, m_list->GetActivities(), summary);
    ShowTotals(summary);

    // Focus goes to the list unless the user is in the date picker, so typing a date is not
    // interrupted.
    if (!m_datePicker->hasFocus())
        m_list->setFocus();
}

bool CDlgTodayForm::LoadJournal(double day, CJournalEntry& journal) const
{
    // A failed load leaves the record as it was: a blank entry of the open profile and the day, so the
    // totals use the profile's own weight and the editor makes a new entry of that day.
    journal.SetProfileId(OpenProfileId());
    journal.SetEntryDate(day);
    // With no open profile the data layer is not asked and the result is false.
    return OpenProfileId() != 0 && m_context.GetDataLayer().Load(&journal);
}

void CDlgTodayForm::ShowWeight(const CJournalEntry& entry, bool found)
{
    const float weight = entry.GetWeight();
    // The label shows only for a stored entry with a positive weight; its text is set either way.
    m_weight->setVisible(found && weight > 0);
    //: The day's weight and its unit, e.g. "141.50 lbs".
    m_weight->setText(
        tr("%1 %2").arg(CFormat::NumberAsEntered(weight), CFormat::WeightUnit(m_context.GetSettings())));
}

void CDlgTodayForm::ShowTotals(const DailySummary& summary)
{
    if (m_nutrientMode) {
        m_values[0]->setText(Whole(summary.calories));
        m_values[1]->setText(WithDecimals(summary.fat));
        m_values[2]->setText(WithDecimals(summary.carbs));
        m_values[3]->setText(WithDecimals(summary.protein));
        m_values[4]->setText(WithDecimals(summary.fiber));
    } else {
        // The meal count is printed as a plain integer, without CFormat.
        m_values[0]->setText(QString::asprintf("%i", summary.meals));
        m_values[1]->setText(Whole(summary.metabolism));
        m_values[2]->setText(Whole(summary.exercises));
        m_values[3]->setText(Whole(summary.total));
        m_values[4]->setText(Whole(summary.target));
    }
    m_values[5]->setText(WithDecimals(summary.points));
}

void CDlgTodayForm::NewActivity(CActivity::ActivityType type)
{
    if (OpenProfileId() == 0)
        return;
    const QTime now = COleDate::LocalNow().time();
    CActivity activity;
    activity.SetProfileID(OpenProfileId());
    // The activity gets the selected day with the current local hour and minute; the seconds are
    // dropped.
    activity.SetDate(COleDate::FromDateTime(GetSelectedDay(), QTime(now.hour(), now.minute())));
    activity.SetType(type);
    // An exercise starts at 15 minutes and an activity of the other kind at 30; every other type
    // keeps the activity's default units.
    if (type == CActivity::eActivityExercise)
        activity.SetNumUnits(kNewExerciseMinutes);
    else if (type == CActivity::eActivityOther)
        activity.SetNumUnits(kNewOtherActivityMinutes);
    // The refresh is given the RefID the editor left on the activity, so the new row can be
    // selected.
    if (m_editors->EditActivity(this, activity))
        RefreshSummary(activity.GetRefID());
}

void CDlgTodayForm::EditJournalEntry()
{
    if (OpenProfileId() == 0)
        return;
    CJournalEntry entry;
    // The load's result is not needed: the editor gets either the stored entry or the blank one.
    LoadJournal(SelectedDayAsOleDate(), entry);
    if (m_editors->EditJournalEntry(this, entry))
        RefreshSummary(0);
}

void CDlgTodayForm::EditSelected()
{
    const CActivity* selected = m_list->GetSelectedActivity();
    if (!selected)
        return;
    // The editor works on a copy: a reload while it is open (a synchronisation finishing) frees the
    // list's records.
    CActivity activity(*selected);
    if (m_editors->EditActivity(this, activity))
        RefreshSummary(activity.GetRefID());
}

void CDlgTodayForm::ViewSelected()
{
    const CActivity* selected = m_list->GetSelectedActivity();
    if (!selected)
        return;
    CActivity activity(*selected);
    // A view can still report a change; a true result refreshes and selects the row again, just as
    // after an edit.
    if (m_editors->ViewActivity(this, activity))
        RefreshSummary(activity.GetRefID());
}

void CDlgTodayForm::DeleteSelected()
{
    CActivity* selected = m_list->GetSelectedActivity();
    if (!selected)
        return;
    bool deleted = false;
    {
        CWaitCursor wait;
        // The list's own record goes to the data layer; the refresh that follows reloads the list,
        // so the pointer is not used after this.
        deleted = m_context.GetDataLayer().Delete(selected);
    }
    if (deleted)
        RefreshSummary(0);
}

void CDlgTodayForm::FillRowMenu(QMenu& menu)
{
    const CActivity* activity = m_list->GetSelectedActivity();
    const bool editors = m_editors->HasActivityEditors();
    QAction* view = menu.addAction(tr("View"), this, &CDlgTodayForm::ViewSelected);
    // View needs editors and a selected meal, Edit needs only the editors, and Delete is always
    // enabled but returns early when no row is selected.
    view->setEnabled(editors && activity && activity->GetType() == CActivity::eActivityMeal);
    menu.addAction(tr("Edit"), this, &CDlgTodayForm::EditSelected)->setEnabled(editors);
    menu.addAction(tr("Delete"), this, &CDlgTodayForm::DeleteSelected);
}
