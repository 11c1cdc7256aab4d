/*
 * Shows one journal entry's five numeric readings and its blood-pressure text in a dialog, and
 * hands the confirmed values back through Save. The constructor seeds m_values and the fields from
 * the entry. OnDone reads every field, and only when all hold numbers does it replace m_values.
 * Save copies m_values into an entry, along with the blood-pressure text as the field holds it
 * then.
 */
#include "DlgJournal.h"

#include "DecimalField.h"
#include "DialogContext.h"
#include "Format.h"
#include "OleDate.h"
#include "TextLimits.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Up to six significant digits, as the readings were always shown: 72.5, 7.25, 180, 0.125.
int DecimalsFor(double value)
{
    const double magnitude = std::fabs(value);
    // Zero and other magnitudes below 1 count as one whole digit, which also keeps log10 away from
    // 0. For example, 72.5 has 2 whole digits and gets 4 decimals, while 0.125 gets 5.
    const int wholeDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    return std::max(0, 6 - wholeDigits);
}

} // namespace

QString CDlgJournal::Title(double entryDate)
{
    // The range check comes first, so only values within the OLE span reach the conversion.
    const bool valid =
        entryDate >= kFirstOleDay && entryDate < kAfterLastOleDay && COleDate::ToDate(entryDate).isValid();
    // An invalid date still yields a title, with fixed untranslated text in place of the date.
    const QString text = valid ? CFormat::DateText(entryDate) : QStringLiteral("Invalid DateTime");
    return tr("Daily Journal (%1)").arg(text);
}

CDlgJournal::CDlgJournal(CDialogContext& context, const CJournalEntry& entry, QWidget* parent)
    : CSoftKeyDialog(context.GetBoldFont(), Title(entry.GetEntryDate()), parent), m_bp(new QLineEdit(this)),
      m_unit(new QLabel(QStringLiteral("(%1)").arg(CFormat::WeightUnit(context.GetSettings())), this))
{
    for (CDecimalField*& field : m_fields)
        field = new CDecimalField(this);
    CTextLimits::Limit(*m_bp);

    auto* layout = new QVBoxLayout(Content());
    const int margin = SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    auto* weight = new QHBoxLayout;
    weight->addWidget(new QLabel(tr("Weight:"), this));
    weight->addWidget(m_fields[eWeight], 1);
    weight->addWidget(m_unit);
    layout->addLayout(weight);

    auto* group = new QGroupBox(tr("Other health related data:"), this);
    auto* grid = new QGridLayout(group);
    const QString labels[] = {tr("Sleep:"), tr("Insulin:"), tr("Pulse:"), tr("Glucose:")};
    for (int i = eSleep; i < eReadingCount; ++i) {
        // The four readings after weight take grid rows 0 to 3; blood pressure takes row 4, and
        // row 5 stretches.
        grid->addWidget(new QLabel(labels[i - eSleep], group), i - eSleep, 0);
        grid->addWidget(m_fields[i], i - eSleep, 1);
    }
    grid->addWidget(new QLabel(tr("B.P:"), group), eReadingCount - eSleep, 0);
    grid->addWidget(m_bp, eReadingCount - eSleep, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(eReadingCount - eSleep + 1, 1);
    layout->addWidget(group, 1);

    const float readings[eReadingCount] = {entry.GetWeight(), entry.GetSleep(), entry.GetInsulin(),
                                           entry.GetPulse(), entry.GetGlucose()};
    for (int i = 0; i < eReadingCount; ++i) {
        // m_values starts as the entry's readings, so a Save without a successful OnDone writes
        // them back unchanged.
        m_values[i] = readings[i];
        m_fields[i]->SetValue(readings[i], DecimalsFor(readings[i]));
    }
    m_bp->setText(QString::fromWCharArray(entry.GetBp()));
}

bool CDlgJournal::OnDone()
{
    double values[eReadingCount] = {};
    for (int i = 0; i < eReadingCount; ++i) {
        if (!m_fields[i]->Read(values[i]))
            return false;
    }
    // Values go into a local array first, so a refused field leaves every stored value as it was.
    std::copy(std::begin(values), std::end(values), std::begin(m_values));
    return true;
}

void CDlgJournal::Save(CJournalEntry& entry) const
{
    entry.SetWeight(static_cast<float>(m_values[eWeight]));
    entry.SetSleep(static_cast<float>(m_values[eSleep]));
    entry.SetInsulin(static_cast<float>(m_values[eInsulin]));
    entry.SetPulse(static_cast<float>(m_values[ePulse]));
    entry.SetGlucose(static_cast<float>(m_values[eGlucose]));
    entry.SetBp(m_bp->text().toStdWString().c_str());
}
