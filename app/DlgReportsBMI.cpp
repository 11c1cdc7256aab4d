/*
 * Shows the open profile's body mass index, its category, its ideal weight and its healthy weight
 * range. The constructor only lays out the labels. Prepare loads the profile, checks its height
 * and weight, converts them to metres and kilograms through CDataHelper and fills every result, so
 * it has to run before the dialog is shown.
 */
#include "DlgReportsBMI.h"

#include "HealthToolLayout.h"

#include <DialogContext.h>
#include <Format.h>
#include <MessageBox.h>

#include <DataHelper.h>
#include <Profile.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CDlgReportsBMI::CDlgReportsBMI(CDialogContext& context, QWidget* parent)
    : CSoftKeyDialog(context.GetBoldFont(), tr("Body Mass Index and Ideal Weight"), parent),
      m_context(context)
{
    QGridLayout* grid = healthtool::NewGrid(Content(), SideMargin(this));
    m_basedOn = healthtool::AddBoldLine(grid, context.GetBoldFont(), QString(), this);
    m_bmi = healthtool::AddResult(grid, tr("Your BMI is:"), this);
    m_status = healthtool::AddResult(grid, tr("BMI status:"), this);
    m_idealWeight = healthtool::AddResult(grid, tr("Ideal weight:"), this);
    m_healthyRange = healthtool::AddResult(grid, tr("Healthy weight range:"), this);
    healthtool::AddExplanation(
        grid,
        tr("Body mass index (BMI) is a measure of body fat based on height and weight. It "
           "applies to both, adult men and women."),
        this);
}

QString CDlgReportsBMI::Category(float bmi)
{
    // The boundaries are tested in rising order with strict less-than, so a BMI exactly on the
    // underweight boundary fails the first test and reads "Normal (Ideal)".
    if (bmi < CDataHelper::GetBmiUnderweightBoundary())
        return tr("Underweight");
    if (bmi < CDataHelper::GetBmiNormalWeightBoundary())
        return tr("Normal (Ideal)");
    if (bmi < CDataHelper::GetBmiOverweightBoundary())
        return tr("Overweight");
    return tr("Obesity");
}

bool CDlgReportsBMI::Prepare()
{
    CProfile profile;
    profile.SetRefID(m_context.GetOpenProfileId());
    // Without an open profile, or when its load fails, the result is false and no message is
    // shown.
    if (profile.GetRefID() == 0 || !m_context.GetDataLayer().Load(&profile))
        return false;
    // Written as not-greater-than-zero, so zero, negative and NaN values all count as missing.
    if (!(profile.GetHeight() > 0) || !(profile.GetProfileWeight() > 0)) {
        CMessageBox::ShowInformation(
            this,
            tr("You have not entered a valid height in your profile or weight in the Daily Journal Entry.  "
               "These values are required to calculate BMI."));
        return false;
    }
    const IAppSettings& settings = m_context.GetSettings();
    const QString unit = CFormat::WeightUnit(settings);
    m_basedOn->setText(CFormat::Fill(tr("Based on your weight of %s %s:"),
                                     {CFormat::Number(profile.GetProfileWeight(), false), unit}));
    const CDataHelper helper(settings);
    // The height is stored in inches and the weight in the settings' unit, which is why both are
    // converted before CalcBmi.
    const float bmi = helper.CalcBmi(CDataHelper::InchesToMetres(profile.GetHeight()),
                                     helper.WeightToKgs(profile.GetProfileWeight()));
    float low = 0;
    float high = 0;
    float ideal = 0;
    // The range and the ideal weight come back through the three out-parameters, which start at
    // zero.
    helper.CalcIdealWeight(profile, low, high, ideal);
    m_bmi->setText(CFormat::Number(bmi, true));
    m_status->setText(Category(bmi));
    m_idealWeight->setText(CFormat::Number(ideal, true) + QLatin1Char(' ') + unit);
    m_healthyRange->setText(
        CFormat::Fill(QStringLiteral("%s %s - %s %s"),
                      {CFormat::Number(low, false), unit, CFormat::Number(high, false), unit}));
    return true;
}
