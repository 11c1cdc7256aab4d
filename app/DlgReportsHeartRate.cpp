/*
 * Shows the open profile's maximum heart rate and two training zones for a resting rate that the
 * user types. Prepare loads the profile, works out the age from its birth year and then calls
 * Recalc. The resting-rate field calls Recalc again on every change, using the age that Prepare
 * stored. The ends of each zone come from CDataHelper, which is given a fraction, the resting rate
 * and the maximum rate.
 */
#include "DlgReportsHeartRate.h"

#include "HealthToolLayout.h"

#include <DialogContext.h>
#include <Format.h>
#include <IntegerCheck.h>
#include <MessageBox.h>
#include <OleDate.h>

#include <DataHelper.h>
#include <Profile.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Formats one zone as "low-high bpm"; for the beginner zone, 0.60 and 0.75 are each passed with
// the same resting and maximum rates.
QString Zone(float low, float high, int restingRate, int maxRate)
{
    return CFormat::Fill(
        QObject::tr("%d-%d bpm"),
        {QString::number(CDataHelper::CalcTrainingZoneHeartRate(low, restingRate, maxRate)),
         QString::number(CDataHelper::CalcTrainingZoneHeartRate(high, restingRate, maxRate))});
}

} // namespace

CDlgReportsHeartRate::CDlgReportsHeartRate(CDialogContext& context, QWidget* parent)
    : CSoftKeyDialog(context.GetBoldFont(), tr("Target Heart Rate"), parent), m_context(context)
{
    QGridLayout* grid = healthtool::NewGrid(Content(), SideMargin(this));
    m_basedOn = healthtool::AddBoldLine(grid, context.GetBoldFont(), QString(), this);
    m_maxRate = healthtool::AddResult(grid, tr("Your max. heart rate is:"), this);
    m_restingRate = CIntegerCheck::NewField(this);
    m_restingRate->setText(QStringLiteral("72"));
    healthtool::AddField(grid, tr("Enter resting-heart rate:"), m_restingRate, this);
    healthtool::AddBoldLine(grid, context.GetBoldFont(), tr("Training Zones:"), this);
    m_beginner = healthtool::AddResult(grid, tr("Beginner (60-75%):"), this);
    m_advanced = healthtool::AddResult(grid, tr("Advanced (85-90%):"), this);
    healthtool::AddExplanation(
        grid,
        tr("Target Heart Rate is what your pulse rate should be to exercise safely and receive the maximum "
           "cardiovascular benefits. Try to maintain this rate for 30 minutes at least 3 times a week."),
        this);
    // Connected after the starting text is set, so filling in 72 does not call Recalc before
    // Prepare has set the age.
    connect(m_restingRate, &QLineEdit::textChanged, this, &CDlgReportsHeartRate::Recalc);
}

bool CDlgReportsHeartRate::Prepare()
{
    CProfile profile;
    profile.SetRefID(m_context.GetOpenProfileId());
    if (profile.GetRefID() == 0 || !m_context.GetDataLayer().Load(&profile))
        return false;
    // The age is a difference of years only: a birth year 40 years before the current one gives
    // 40, whatever the birthday.
    m_age = COleDate::LocalNow().date().year() - profile.GetBirthYear();
    m_basedOn->setText(CFormat::Fill(tr("Based on your age of %d years:"), {QString::number(m_age)}));
    Recalc();
    return true;
}

void CDlgReportsHeartRate::Recalc()
{
    const QString text = m_restingRate->text();
    // An empty field is a number being typed: the last results stay.
    if (text.isEmpty())
        return;
    const std::optional<int> restingRate = CIntegerCheck::Parse(text);
    // Text that does not parse brings a warning on each change and leaves the earlier results
    // showing.
    if (!restingRate) {
        CMessageBox::ShowWarning(this, CIntegerCheck::NotAnInteger());
        return;
    }
    const int maxRate = CDataHelper::CalcMaxHeartRate(m_age);
    m_maxRate->setText(CFormat::Number(maxRate, false) + tr(" bpm"));
    m_beginner->setText(Zone(0.60f, 0.75f, *restingRate, maxRate));
    m_advanced->setText(Zone(0.85f, 0.90f, *restingRate, maxRate));
}
