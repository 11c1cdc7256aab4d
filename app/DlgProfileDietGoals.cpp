/*
 * The Diet Goals page of a profile holds start and target weights with their dates, an activity
 * level, and an advice box. Load fills the controls with m_loading set, so the change signals do
 * not recompute the advice halfway through, and then computes it once. A change to either date, or
 * to a weight while both weight fields hold text, reruns RecalcAdvice. RecalcAdvice reads the
 * weights and asks CProfile::CalcDailyTarget for the daily calories. Save writes the controls back
 * to a CProfile.
 */
#include "DlgProfileDietGoals.h"

#include "DatePicker.h"
#include "DialogContext.h"
#include "Format.h"
#include "IntegerCheck.h"
#include "OleDate.h"
#include "SoftKeyDialog.h"

#include <Profile.h>

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// The list position is the activity level value: Load and Save cast between the combo index and
// CProfile::ActivityLevel.
const char* const kActivityLevels[] = {"None (sleep)", "Light (sitting)", "Moderate (standing)",
                                       "Heavy (lifting)"};

} // namespace

CDlgProfileDietGoals::CDlgProfileDietGoals(CDialogContext& context, QWidget* parent)
    : CPropertyPage(tr("Diet Goals"), parent), m_context(context),
      m_startWeight(CIntegerCheck::NewField(this)),
      m_targetWeight(CIntegerCheck::NewField(this)), m_units{new QLabel(this), new QLabel(this)},
      m_startDate(NewDatePicker(this)), m_targetDate(NewDatePicker(this)),
      m_activityLevel(new QComboBox(this)), m_advice(new QLabel(this))
{
    for (const char* level : kActivityLevels)
        m_activityLevel->addItem(tr(level));
    auto* activityNote =
        new QLabel(tr("The activity level will determine how many calories your body needs per day."), this);
    activityNote->setWordWrap(true);
    m_advice->setWordWrap(true);
    // Without auto-fill a label does not paint its background, and the tooltip background role
    // would not show.
    m_advice->setAutoFillBackground(true);
    m_advice->setBackgroundRole(QPalette::ToolTipBase);
    m_advice->setForegroundRole(QPalette::ToolTipText);
    m_advice->setMargin(6);
    m_advice->setFrameShape(QFrame::Box);

    auto* layout = new QVBoxLayout(this);
    const int margin = CSoftKeyDialog::SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addLayout(BuildWeightRow(tr("Start:"), m_startWeight, m_units[0], m_startDate));
    layout->addLayout(BuildWeightRow(tr("Target:"), m_targetWeight, m_units[1], m_targetDate));
    layout->addSpacing(6);
    layout->addWidget(new QLabel(tr("Daily activity level:"), this));
    layout->addWidget(m_activityLevel);
    layout->addWidget(activityNote);
    layout->addSpacing(6);
    layout->addWidget(m_advice);
    layout->addStretch(1);

    // Date changes go straight to RecalcAdvice. Weight edits go through OnWeightEdited, which
    // waits until both fields hold text.
    connect(m_startDate, &QDateEdit::dateChanged, this, &CDlgProfileDietGoals::RecalcAdvice);
    connect(m_targetDate, &QDateEdit::dateChanged, this, &CDlgProfileDietGoals::RecalcAdvice);
    connect(m_startWeight, &QLineEdit::textChanged, this, &CDlgProfileDietGoals::OnWeightEdited);
    connect(m_targetWeight, &QLineEdit::textChanged, this, &CDlgProfileDietGoals::OnWeightEdited);
}

QLayout* CDlgProfileDietGoals::BuildWeightRow(const QString& caption, QLineEdit* weight, QLabel* unit,
                                              QDateEdit* date)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(caption, this);
    // Both rows get the same minimum caption width, which keeps the weight fields lined up.
    label->setMinimumWidth(48);
    row->addWidget(label);
    row->addWidget(weight);
    row->addWidget(unit);
    row->addStretch(1);
    row->addWidget(date);
    return row;
}

QLabel* CDlgProfileDietGoals::GetWeightUnit(int index) const
{
    return m_units[index];
}

QString CDlgProfileDietGoals::GetAdvice() const
{
    return m_advice->text();
}

void CDlgProfileDietGoals::Load(const CProfile& profile)
{
    // While this is set, each setText or setDate signal that reaches RecalcAdvice returns at once;
    // the advice is computed once at the end.
    m_loading = true;
    m_startWeight->setText(QString::number(profile.GetDietGoalStartWeight()));
    m_targetWeight->setText(QString::number(profile.GetDietGoalTargetWeight()));
    m_startDate->setDate(COleDate::ToDate(profile.GetDietGoalStartDate()));
    m_targetDate->setDate(COleDate::ToDate(profile.GetDietGoalTargetDate()));
    m_activityLevel->setCurrentIndex(static_cast<int>(profile.GetActivityLevel()));
    m_loading = false;
    const QString unit = CFormat::WeightUnit(m_context.GetSettings());
    m_units[0]->setText(unit);
    m_units[1]->setText(unit);
    RecalcAdvice();
}

void CDlgProfileDietGoals::OnWeightEdited()
{
    // If either field is empty the advice is not recalculated, and the previous text stays in
    // place.
    if (!m_startWeight->text().isEmpty() && !m_targetWeight->text().isEmpty())
        RecalcAdvice();
}

bool CDlgProfileDietGoals::ReadWeights(int& start, int& target)
{
    // The target is read only when the start weight has parsed.
    return CIntegerCheck::Read(*m_startWeight, m_startWeight->text(), start) &&
           CIntegerCheck::Read(*m_targetWeight, m_targetWeight->text(), target);
}

bool CDlgProfileDietGoals::RecalcAdvice()
{
    // Reported as success, so signals raised during Load do nothing.
    if (m_loading)
        return true;
    int start = 0;
    int target = 0;
    if (!ReadWeights(start, target))
        return false;
    // Equal weights mean there is no goal; the advice text and its calories are worked out only
    // for a change in weight.
    m_advice->setText(start == target ? tr(kNoGoal) : AdviceText(start, target));
    return true;
}

QString CDlgProfileDietGoals::AdviceText(int start, int target) const
{
    const double startDate = COleDate::FromDate(m_startDate->date());
    const double targetDate = COleDate::FromDate(m_targetDate->date());
    const int calories =
        CProfile::CalcDailyTarget(m_context.GetSettings(), start, target, startDate, targetDate);
    // The gain flag picks the verb and "more" or "fewer", and the difference is shown unsigned: a
    // start of 180 and a target of 170 give "lose" and 10.
    const bool gain = start < target;
    const qint64 days = m_startDate->date().daysTo(m_targetDate->date());
    // For a loss the calories are negated before they are formatted.
    return CFormat::Fill(
        tr(kAdvice), {gain ? tr("gain") : tr("lose"), QString::number(std::abs(target - start)),
                      CFormat::WeightUnit(m_context.GetSettings()), QString::number(days),
                      CFormat::Number(gain ? calories : -calories, false), gain ? tr("more") : tr("fewer")});
}

bool CDlgProfileDietGoals::OnKillActive()
{
    int start = 0;
    int target = 0;
    // Leaving the page only needs both weights to parse; the parsed values are discarded.
    return ReadWeights(start, target);
}

void CDlgProfileDietGoals::Save(CProfile& profile) const
{
    profile.SetDietGoalStartDate(COleDate::FromDate(m_startDate->date()));
    // toInt gives 0 for text that is not a number.
    profile.SetDietGoalStartWeight(m_startWeight->text().toInt());
    profile.SetDietGoalTargetDate(COleDate::FromDate(m_targetDate->date()));
    profile.SetDietGoalTargetWeight(m_targetWeight->text().toInt());
    // The combo index is stored as the level, so the order of kActivityLevels decides each value.
    profile.SetActivityLevel(static_cast<CProfile::ActivityLevel>(m_activityLevel->currentIndex()));
}
