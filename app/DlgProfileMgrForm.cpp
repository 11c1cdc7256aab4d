/*
 * Lists every stored profile and runs New, Edit, Delete and View on the current row. Each row
 * keeps its profile's RefID under kRefIdRole, and GetSelectedId reads it back as the key for every
 * row action. Edit and Delete first load the profile through CPasswordCheck, so a guarded profile
 * needs its password before it can be changed or removed. New and View end in the
 * OpenProfileRequested signal, which leaves the opening of a profile to whatever is connected to
 * it.
 */
#include "DlgProfileMgrForm.h"

#include "DialogContext.h"
#include "DlgProfileSheet.h"
#include "HeaderBand.h"
#include "HintList.h"
#include "Icons.h"
#include "MessageBox.h"
#include "OwnerName.h"
#include "PasswordCheck.h"
#include "RowMenu.h"
#include "WaitCursor.h"

#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Item data role holding each row's RefID; Qt::UserRole is the first role Qt leaves free for
// application data.
constexpr int kRefIdRole = Qt::UserRole;

} // namespace

CDlgProfileMgrForm::CDlgProfileMgrForm(CDialogContext& context, QWidget* parent)
    : QWidget(parent), m_context(context),
      m_header(new CHeaderBand(context.GetBoldFont(), CHeaderBand::eProfileManager, this)),
      m_list(new CHintList(this))
{
    m_header->SetCaption(tr("Profile Manager"));
    m_list->setFont(context.GetFont());
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setIconSize(QSize(24, 24));
    m_list->SetEmptyHint(tr(kEmptyHint));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    // Activating a row, by double click or Enter, asks for that profile to be opened.
    connect(m_list, &QListWidget::itemActivated, this, &CDlgProfileMgrForm::View);
    CRowMenu::Install(m_list, [this](QMenu& menu) { FillRowMenu(menu); });
}

void CDlgProfileMgrForm::Reload(uint32_t selectRefId)
{
    CWaitCursor wait;
    m_list->clear();
    CObjectListT<CProfile> profiles;
    // eAllRecords loads every profile at once; the list was cleared just before, so earlier rows
    // and their selection are gone.
    m_context.GetDataLayer().Load(&profiles, eAllRecords);
    const QIcon icon = CIcons::Icon(CIcons::eProfile);
    for (int i = 0; i < profiles.GetCount(); ++i) {
        const CProfile* profile = profiles.Get(i);
        auto* item = new QListWidgetItem(icon, QString::fromWCharArray(profile->GetDescription()), m_list);
        item->setData(kRefIdRole, profile->GetRefID());
        // A selectRefId of 0 never matches here, so passing 0 falls through to selecting the first
        // row below.
        if (selectRefId != 0 && profile->GetRefID() == selectRefId)
            m_list->setCurrentItem(item);
    }
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0);
    if (m_list->currentItem())
        m_list->scrollToItem(m_list->currentItem());
    m_list->setFocus();
}

uint32_t CDlgProfileMgrForm::GetSelectedId() const
{
    const QListWidgetItem* current = m_list->currentItem();
    // A row can be current without being selected; that counts as no row, and 0 makes every action
    // return early.
    return current && current->isSelected() ? current->data(kRefIdRole).toUInt() : 0;
}

void CDlgProfileMgrForm::New()
{
    CProfile profile;
    // A new profile starts with the owner name as its description.
    profile.SetDescription(COwnerName::Read().c_str());
    if (!CDlgProfileSheet::Edit(m_context, profile, this))
        return;
    // The profile's RefID, as it stands after the sheet saved it, makes the new row come up
    // selected.
    Reload(profile.GetRefID());
    CMessageBox::ShowInformation(this, tr(kWelcome));
    emit OpenProfileRequested(profile.GetRefID());
}

void CDlgProfileMgrForm::Edit()
{
    const uint32_t refId = GetSelectedId();
    if (refId == 0)
        return;
    CProfile profile;
    // A failed load or refused password ends the edit with nothing changed.
    if (!CPasswordCheck::LoadAndCheck(m_context, refId, profile, this))
        return;
    if (CDlgProfileSheet::Edit(m_context, profile, this))
        Reload(refId);
}

void CDlgProfileMgrForm::Delete()
{
    const uint32_t refId = GetSelectedId();
    // The question comes before the password check, so a cancelled delete never asks for the
    // password.
    if (refId == 0 || !CMessageBox::AskYesNo(this, tr(kDeleteQuestion)))
        return;
    CProfile profile;
    if (!CPasswordCheck::LoadAndCheck(m_context, refId, profile, this))
        return;
    bool deleted = false;
    {
        CWaitCursor wait;
        // The block ends the wait object right after the data layer call, before the list is
        // touched.
        deleted = m_context.GetDataLayer().Delete(&profile);
    }
    if (deleted)
        RemoveSelectedRow();
}

void CDlgProfileMgrForm::RemoveSelectedRow()
{
    // Deleting the item takes it out of the list; whichever row is then current, if any, is
    // selected so GetSelectedId sees it.
    delete m_list->currentItem();
    if (QListWidgetItem* current = m_list->currentItem())
        current->setSelected(true);
}

void CDlgProfileMgrForm::View()
{
    if (const uint32_t refId = GetSelectedId())
        emit OpenProfileRequested(refId);
}

void CDlgProfileMgrForm::FillRowMenu(QMenu& menu)
{
    menu.addAction(tr("View"), this, &CDlgProfileMgrForm::View);
    menu.addAction(tr("Edit"), this, &CDlgProfileMgrForm::Edit);
    menu.addAction(tr("Delete"), this, &CDlgProfileMgrForm::Delete);
}
