/*
 * Shows the app settings as two radio pairs and two check boxes. Load copies CAppSettings into the
 * controls when the dialog is built, and OnDone writes them back as 0 or 1 and saves them. The
 * settings are held by reference, so they must outlive the dialog.
 */
#include "DlgOptions.h"

#include "AppSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CDlgOptions::CDlgOptions(const QFont& boldFont, CAppSettings& settings, QWidget* parent)
    : CSoftKeyDialog(boldFont, tr("Options"), parent), m_settings(settings),
      m_metricNo(new QRadioButton(tr("No"), this)), m_metricYes(new QRadioButton(tr("Yes"), this)),
      m_mealInstantEdit(new QCheckBox(tr("Edit serving and quantity after entering meals"), this)),
      m_autoCalcPoints(
          new QCheckBox(tr("Automatically calculate &Weight Watchers (tm) points for meals"), this)),
      m_graphLine(new QRadioButton(tr("Line"), this)), m_graphBar(new QRadioButton(tr("Bar"), this))
{
    // The controls go into the CSoftKeyDialog's content area, not onto the dialog itself.
    auto* layout = new QVBoxLayout(Content());
    const int margin = SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addLayout(BuildRadioPair(tr("Use metric units:"), m_metricNo, m_metricYes));
    layout->addWidget(m_mealInstantEdit);
    layout->addWidget(m_autoCalcPoints);
    layout->addLayout(BuildRadioPair(tr("Default graph style:"), m_graphLine, m_graphBar));
    layout->addStretch(1);
    Load();
}

QLayout* CDlgOptions::BuildRadioPair(const QString& caption, QRadioButton* first, QRadioButton* second)
{
    // Each pair is a group of its own, apart from the other pair.
    auto* group = new QButtonGroup(this);
    group->addButton(first);
    group->addButton(second);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, this));
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch(1);
    return row;
}

void CDlgOptions::Load()
{
    (m_settings.GetUseMetricUnits() ? m_metricYes : m_metricNo)->setChecked(true);
    // The settings are integers, and any nonzero value counts as on.
    m_mealInstantEdit->setChecked(m_settings.GetMealInstantEdit() != 0);
    m_autoCalcPoints->setChecked(m_settings.GetAutoCalcWWPoints() != 0);
    (m_settings.GetGraphStyle() == 1 ? m_graphBar : m_graphLine)->setChecked(true);
}

bool CDlgOptions::OnDone()
{
    // Each control is stored as 0 or 1.
    m_settings.SetUseMetricUnits(m_metricYes->isChecked() ? 1 : 0);
    m_settings.SetMealInstantEdit(m_mealInstantEdit->isChecked() ? 1 : 0);
    m_settings.SetAutoCalcWWPoints(m_autoCalcPoints->isChecked() ? 1 : 0);
    // Graph style 1 is bar and 0 is line; Load shows any value other than 1 as line.
    m_settings.SetGraphStyle(m_graphBar->isChecked() ? 1 : 0);
    m_settings.Save();
    // Always true: none of these options can hold an invalid value.
    return true;
}
