/*
 * Builds the delete-old-data dialog: two date pickers that default to the whole of last calendar
 * year, a bold caption and two wrapped warning texts. When the user confirms, OnDone asks once
 * more. It then turns the chosen days into a half-open span of OLE dates and hands that span to
 * the data layer's DeleteOldData for the open profile, under a wait cursor. Only a deletion that
 * goes through is reported and returns true, which lets the dialog close. A declined question or a
 * failed deletion returns false and keeps the dialog open.
 */
#include "DlgDeleteOldData.h"

#include <DatePicker.h>
#include <DialogContext.h>
#include <Format.h>
#include <MessageBox.h>
#include <OleDate.h>
#include <WaitCursor.h>

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Word wrap lets the long warning texts break at the dialog's width instead of widening the
// dialog.
QLabel* WrappedText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

CDlgDeleteOldData::CDlgDeleteOldData(CDialogContext& context, QWidget* parent)
    : CSoftKeyDialog(context.GetBoldFont(), tr("Delete Old Data"), parent), m_context(context),
      // Last calendar year, a usual span to clear.
      m_fromDate(NewDatePicker(this, QDate(COleDate::LocalNow().date().year() - 1, 1, 1))),
      m_toDate(NewDatePicker(this, QDate(COleDate::LocalNow().date().year() - 1, 12, 31)))
{
    auto* layout = new QVBoxLayout(Content());
    const int margin = SideMargin(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    auto* caption = new QLabel(tr("Date range:"), this);
    caption->setFont(context.GetBoldFont());
    layout->addWidget(caption);
    auto* range = new QHBoxLayout;
    range->addWidget(m_fromDate, 1);
    range->addWidget(new QLabel(tr("to"), this));
    range->addWidget(m_toDate, 1);
    layout->addLayout(range);
    layout->addWidget(WrappedText(
        tr("This enables you to quickly delete old data to improve program performance and save memory. "),
        this));
    layout->addWidget(WrappedText(tr("All your diet, exercise, weight and other information within the date "
                                     "range will be permanently deleted."),
                                  this));
    layout->addStretch(1);
}

bool CDlgDeleteOldData::OnDone()
{
    if (!CMessageBox::AskYesNo(this, tr("Are you sure?")))
        return false;
    // Whole days: from the first day's midnight to the midnight after the last day.
    const double from = COleDate::FromDate(m_fromDate->date());
    // Example: 1 Jan to 31 Dec gives a to of midnight on 1 Jan of the next year, so an entry
    // logged late on 31 Dec still falls inside the span.
    const double to = COleDate::FromDate(m_toDate->date().addDays(1));
    {
        CWaitCursor wait;
        // A failure leaves the dialog open without a word; the data layer deletes all or nothing.
        if (!m_context.GetDataLayer().DeleteOldData(static_cast<int>(m_context.GetOpenProfileId()), from, to))
            return false;
    }
    // to - 1 steps the exclusive end back one day, so the message names the last chosen day rather
    // than the day after it.
    CMessageBox::ShowInformation(
        this, CFormat::Fill(tr("All data for this profile from %s to %s has been deleted."),
                            {CFormat::DateText(from), CFormat::DateText(to - 1)}));
    return true;
}
