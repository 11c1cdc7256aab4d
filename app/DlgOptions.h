#pragma once

#include "SoftKeyDialog.h"

class CAppSettings;
class QCheckBox;
class QRadioButton;

// "Options": units, meal entry, automatic diet points and the default graph style. "Done" writes them
// into the settings and saves them at once.
class CDlgOptions : public CSoftKeyDialog
{
    Q_OBJECT

public:
    CDlgOptions(const QFont& boldFont, CAppSettings& settings, QWidget* parent = nullptr);

    QRadioButton* GetMetricNo() const { return m_metricNo; }
    QRadioButton* GetMetricYes() const { return m_metricYes; }
    QCheckBox* GetMealInstantEdit() const { return m_mealInstantEdit; }
    QCheckBox* GetAutoCalcPoints() const { return m_autoCalcPoints; }
    QRadioButton* GetGraphLine() const { return m_graphLine; }
    QRadioButton* GetGraphBar() const { return m_graphBar; }

protected:
    bool OnDone() override;

private:
    QLayout* BuildRadioPair(const QString& caption, QRadioButton* first, QRadioButton* second);
    void Load();

    CAppSettings& m_settings;
    QRadioButton* m_metricNo;
    QRadioButton* m_metricYes;
    QCheckBox* m_mealInstantEdit;
    QCheckBox* m_autoCalcPoints;
    QRadioButton* m_graphLine;
    QRadioButton* m_graphBar;
};
