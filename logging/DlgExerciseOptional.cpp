/*
 * Shows and edits the "Optional" figures of an exercise: heart rate, points and three zone minute
 * counts, stored in the activity's fat, points, carbs, protein and fiber fields. OnKillActive
 * reads all five fields as whole numbers into m_values, and Save writes m_values back. Save
 * therefore sees the values of the last successful check, not the fields themselves.
 */
#include "DlgExerciseOptional.h"

#include "IntegerCheck.h"
#include "SoftKeyDialog.h"
#include "UpDown.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

void ShowWhole(QLineEdit& field, float value)
{
    // Truncates toward zero, so 72.9 shows as "72".
    field.setText(QString::number(static_cast<int>(value)));
}

} // namespace

CDlgExerciseOptional::CDlgExerciseOptional(QWidget* parent)
    : CPropertyPage(tr("Optional"), parent), m_heartRate(CIntegerCheck::NewField(this)),
      m_points(CIntegerCheck::NewField(this)), m_zones{new CUpDown(0, kZoneStepMax, this),
                                                       new CUpDown(0, kZoneStepMax, this),
                                                       new CUpDown(0, kZoneStepMax, this)}
{
    auto* grid = new QGridLayout(this);
    const int margin = CSoftKeyDialog::SideMargin(this);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->addWidget(new QLabel(tr("Avg. heart rate:"), this), 0, 0);
    grid->addWidget(m_heartRate, 0, 1);
    grid->addWidget(new QLabel(tr("Points:"), this), 1, 0);
    grid->addWidget(m_points, 1, 1);

    auto* group = new QGroupBox(tr("Training Zone Durations"), this);
    auto* zones = new QGridLayout(group);
    const QString labels[kZoneCount] = {tr("Zone 1 (60-75%):"), tr("Zone 2 (85-90%):"),
                                        tr("Zone 3 (custom):")};
    for (int i = 0; i < kZoneCount; ++i) {
        zones->addWidget(new QLabel(labels[i], group), i, 0);
        zones->addWidget(m_zones[i], i, 1);
        zones->addWidget(new QLabel(tr("min."), group), i, 2);
        m_zones[i]->setMaximumWidth(96);
    }
    zones->setColumnStretch(3, 1);
    grid->addWidget(group, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

void CDlgExerciseOptional::Load(const CActivity& activity)
{
    const CNutrientData& data = activity.GetNutrientData();
    ShowWhole(*m_heartRate, data.GetFat());
    ShowWhole(*m_points, data.GetPoints());
    m_zones[0]->setValue(static_cast<int>(data.GetCarbs()));
    m_zones[1]->setValue(static_cast<int>(data.GetProtein()));
    m_zones[2]->setValue(static_cast<int>(data.GetFiber()));
    // Checks the loaded values at once so that m_values matches them and Save writes them even
    // when the page is never left.
    OnKillActive();
}

bool CDlgExerciseOptional::OnKillActive()
{
    // Slots 0 and 1 hold heart rate and points; slots 2 to 4 hold the zones.
    int values[2 + kZoneCount] = {};
    if (!CIntegerCheck::Read(*m_heartRate, m_heartRate->text(), values[0]) ||
        !CIntegerCheck::Read(*m_points, m_points->text(), values[1]))
        return false;
    for (int i = 0; i < kZoneCount; ++i) {
        if (!CIntegerCheck::Read(*m_zones[i], m_zones[i]->text(), values[2 + i]))
            return false;
    }
    // m_values changes only after all five fields read, so one bad field leaves every value from
    // the last successful check.
    std::copy(std::begin(values), std::end(values), std::begin(m_values));
    return true;
}

void CDlgExerciseOptional::Save(CActivity& activity) const
{
    CNutrientData& data = activity.GetNutrientData();
    data.SetFat(static_cast<float>(m_values[0]));
    data.SetPoints(static_cast<float>(m_values[1]));
    data.SetCarbs(static_cast<float>(m_values[2]));
    data.SetProtein(static_cast<float>(m_values[3]));
    data.SetFiber(static_cast<float>(m_values[4]));
}
