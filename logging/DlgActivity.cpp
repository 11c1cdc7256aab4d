/*
 * The Details page of an activity: time of day, description, duration in hh:mm and calories used.
 * Load copies the activity into the fields. OnKillActive checks the calories text before the page
 * is left, passing m_caloriesRead along with it. Save writes the fields back, taking calories from
 * m_caloriesRead rather than from the text.
 */
#include "DlgActivity.h"

#include "ActivityTimeEdit.h"
#include "DurationEdit.h"
#include "IntegerCheck.h"
#include "SoftKeyDialog.h"
#include "TextLimits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

CDlgActivity::CDlgActivity(QWidget* parent)
    : CPropertyPage(tr("Details"), parent), m_time(new CActivityTimeEdit(this)),
      m_description(new QLineEdit(this)), m_duration(new CDurationEdit(this)),
      m_calories(CIntegerCheck::NewField(this))
{
    CTextLimits::Limit(*m_description);
    auto* duration = new QHBoxLayout;
    duration->addWidget(m_duration);
    duration->addWidget(new QLabel(tr("hh:mm"), this));
    duration->addStretch(1);

    auto* grid = new QGridLayout(this);
    const int margin = CSoftKeyDialog::SideMargin(this);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->addWidget(new QLabel(tr("Time:"), this), 0, 0);
    grid->addWidget(m_time, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("Description:"), this), 1, 0);
    grid->addWidget(m_description, 1, 1);
    grid->addWidget(new QLabel(tr("Duration:"), this), 2, 0);
    grid->addLayout(duration, 2, 1);
    grid->addWidget(new QLabel(tr("Calories used:"), this), 3, 0);
    grid->addWidget(m_calories, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
}

void CDlgActivity::Load(const CActivity& activity)
{
    m_time->SetOleDate(activity.GetDate());
    m_description->setText(QString::fromWCharArray(activity.GetDescription()));
    // The activity's unit count is used as minutes, cut to a whole number.
    m_duration->SetMinutes(static_cast<int>(activity.GetNumUnits()));
    // Calories are cut to a whole number and kept here; Save writes this value, not the field's
    // text.
    m_caloriesRead = static_cast<int>(activity.GetNutrientData().GetCalories());
    m_calories->setText(QString::number(m_caloriesRead));
}

bool CDlgActivity::OnKillActive()
{
    // Read's verdict decides whether the page may be left. It receives the text and
    // m_caloriesRead, the value Save later writes.
    return CIntegerCheck::Read(*m_calories, m_calories->text(), m_caloriesRead);
}

void CDlgActivity::Save(CActivity& activity) const
{
    // OleDate keeps the activity's day, and its original seconds unless the user changed the time.
    activity.SetDate(m_time->OleDate());
    activity.SetNumUnits(static_cast<float>(m_duration->Minutes()));
    activity.SetDescription(m_description->text().toStdWString().c_str());
    activity.GetNutrientData().SetCalories(static_cast<float>(m_caloriesRead));
}
