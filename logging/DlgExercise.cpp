/*
 * Builds the "Details" page of an exercise: time, duration, a list of every exercise type with its
 * RefID under Qt::UserRole, and read-only "Calories:" and "Fat:" fields. Load selects the
 * activity's type and sets its duration. ShowBurn reruns whenever the selected type or the
 * duration changes, loading the type to work out the burn for the profile's weight. OnConfirm
 * checks the duration, and Save writes the time, type and minutes into the activity.
 */
#include "DlgExercise.h"

#include "ActivityTimeEdit.h"
#include "DialogContext.h"
#include "DurationEdit.h"
#include "Format.h"
#include "Icons.h"
#include "MessageBox.h"
#include "SoftKeyDialog.h"
#include "WaitCursor.h"

#include <Exercise.h>
#include <ObjectListT.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

// The single-precision values of 1/9 (grams of fat per calorie) and 1/3500 (pounds of fat per calorie).
constexpr float kFatGramsPerCalorie = 0.11111111f;
constexpr float kFatPoundsPerCalorie = 0.00028571428f;

} // namespace

CDlgExercise::CDlgExercise(CDialogContext& context, float profileWeight, QWidget* parent)
    : CPropertyPage(tr("Details"), parent), m_context(context), m_profileWeight(profileWeight),
      m_time(new CActivityTimeEdit(this)), m_duration(new CDurationEdit(this)),
      m_calories(new QLineEdit(this)), m_fat(new QLineEdit(this)), m_types(new QListWidget(this))
{
    // The burn fields are written only by ShowBurn.
    m_calories->setReadOnly(true);
    m_fat->setReadOnly(true);
    m_types->setSelectionMode(QAbstractItemView::SingleSelection);
    m_types->setFont(context.GetFont());

    auto* grid = new QGridLayout(this);
    const int margin = CSoftKeyDialog::SideMargin(this);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->addWidget(new QLabel(tr("Time:"), this), 0, 0);
    grid->addWidget(m_time, 0, 1);
    grid->addWidget(new QLabel(tr("Duration:"), this), 1, 0);
    grid->addWidget(m_duration, 1, 1);
    grid->addWidget(new QLabel(tr("Calories:"), this), 2, 0);
    grid->addWidget(m_calories, 2, 1);
    grid->addWidget(new QLabel(tr("Fat:"), this), 3, 0);
    grid->addWidget(m_fat, 3, 1);
    grid->addWidget(m_types, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);

    FillTypes();
    // Each change of type or duration recomputes the burn shown.
    connect(m_types, &QListWidget::currentRowChanged, this, &CDlgExercise::ShowBurn);
    connect(m_duration, &QTimeEdit::timeChanged, this, &CDlgExercise::ShowBurn);
}

void CDlgExercise::FillTypes()
{
    CObjectListT<CExercise> exercises;
    {
        CWaitCursor wait;
        // Types are loaded once, when the page is built.
        m_context.GetDataLayer().Load(&exercises, eAllRecords);
    }
    const QIcon icon = CIcons::Icon(CIcons::eExercise);
    for (int i = 0; i < exercises.GetCount(); ++i) {
        const CExercise* exercise = exercises.Get(i);
        auto* item = new QListWidgetItem(icon, QString::fromWCharArray(exercise->GetDescription()), m_types);
        item->setData(Qt::UserRole, static_cast<uint>(exercise->GetRefID()));
    }
}

void CDlgExercise::Load(const CActivity& activity)
{
    m_time->SetOleDate(activity.GetDate());
    // The activity's unit count is its duration in minutes, truncated to whole minutes, so 45.7
    // becomes 45.
    m_duration->SetMinutes(static_cast<int>(activity.GetNumUnits()));
    int row = 0;
    for (int i = 0; i < m_types->count(); ++i) {
        if (m_types->item(i)->data(Qt::UserRole).toUInt() == activity.GetReferenceID()) {
            row = i;
            break;
        }
    }
    // An activity whose type is not in the list lands on row 0; an empty list selects nothing.
    if (m_types->count() > 0) {
        m_types->setCurrentRow(row);
        m_types->scrollToItem(m_types->item(row));
    }
    // Called directly because setCurrentRow signals only when the row actually changes.
    ShowBurn();
}

uint32_t CDlgExercise::SelectedType() const
{
    const QListWidgetItem* item = m_types->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toUInt() : 0;
}

void CDlgExercise::ShowBurn()
{
    CExercise exercise;
    exercise.SetRefID(SelectedType());
    // With no type selected, or one that fails to load, the fields keep what they showed before.
    if (exercise.GetRefID() == 0 || !m_context.GetDataLayer().Load(&exercise))
        return;
    const IAppSettings& settings = m_context.GetSettings();
    // Minutes times the per-minute rate for the weight: 30 minutes at 5 calories a minute gives
    // 150.
    const float calories = static_cast<float>(m_duration->Minutes()) *
                           exercise.GetCaloriesUsedPerMinute(m_profileWeight, settings);
    if (calories == 0) {
        m_calories->setText(tr("N/A"));
        m_fat->setText(tr("N/A"));
        return;
    }
    // Those 150 calories show as about 16.7 g of fat in metric units, or about 0.043 lbs
    // otherwise.
    if (settings.GetUseMetricUnits())
        m_fat->setText(CFormat::Number(calories * kFatGramsPerCalorie, true) + QStringLiteral(" g"));
    else
        m_fat->setText(CFormat::Number(calories * kFatPoundsPerCalorie, true) + QStringLiteral(" lbs"));
    m_calories->setText(CFormat::Number(calories, true));
}

bool CDlgExercise::OnConfirm()
{
    // Without a type nothing is saved, whatever the duration.
    if (SelectedType() == 0 || m_duration->Minutes() > 0)
        return true;
    CMessageBox::ShowWarning(this, tr("The duration must be at least 1 minute."));
    m_duration->setFocus();
    return false;
}

void CDlgExercise::Save(CActivity& activity) const
{
    CExercise exercise;
    exercise.SetRefID(SelectedType());
    // A type that fails to load leaves the activity's description and calories as they were,
    // though its RefID is still written below.
    if (exercise.GetRefID() != 0 && m_context.GetDataLayer().Load(&exercise)) {
        activity.SetDescription(exercise.GetDescription());
        // The calories stored are per minute, not the total the page shows.
        activity.GetNutrientData().SetCalories(
            exercise.GetCaloriesUsedPerMinute(m_profileWeight, m_context.GetSettings()));
    }
    activity.SetDate(m_time->OleDate());
    // Writes 0 when no type is selected.
    activity.SetReferenceID(exercise.GetRefID());
    activity.SetNumUnits(static_cast<float>(m_duration->Minutes()));
}
