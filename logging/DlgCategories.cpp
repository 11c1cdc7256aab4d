/*
 * Lists every category in a single-select list, each row keeping its RefID under kRefIdRole, and
 * lets the user create, edit and delete them from the "Menu" soft key, from the rows' context menu
 * or by activating a row. Each action reads the selection through GetSelectedId and hands the
 * record to CDlgCategory or the data layer. It then rebuilds the list with Fill or removes just
 * the one row. Edits go through CDlgCategory::EditCategory, which saves before returning, so the
 * list is refreshed only after a successful save.
 */
#include "DlgCategories.h"

#include "DialogContext.h"
#include "DialogRunner.h"
#include "DlgCategory.h"
#include "Icons.h"
#include "MessageBox.h"
#include "RowMenu.h"
#include "SoftKeyBar.h"
#include "WaitCursor.h"

#include <Category.h>
#include <Food.h>
#include <ObjectListT.h>

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Item data role holding each row's category RefID, read back by GetSelectedId.
constexpr int kRefIdRole = Qt::UserRole;

} // namespace

CDlgCategories::CDlgCategories(CDialogContext& context, QWidget* parent)
    : CSoftKeyDialog(context.GetBoldFont(), tr("Manage Categories"), parent), m_context(context),
      m_list(new QListWidget(Content())), m_menu(new QMenu(this))
{
    m_list->setFont(context.GetFont());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setIconSize(QSize(16, 16));
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);

    m_menu->addAction(tr("New..."), this, &CDlgCategories::New);
    m_menu->addAction(tr("Edit"), this, &CDlgCategories::Edit);
    m_menu->addAction(tr("Delete"), this, &CDlgCategories::Delete);
    m_menu->addSeparator();
    m_menu->addAction(tr("Cancel"), this, &CDlgCategories::Cancel);
    SoftKeys()->Right()->setText(tr("Menu"));
    // Drops this dialog's own handlers of the right key's press so that, once the menu is
    // attached, pressing it only opens the menu.
    disconnect(SoftKeys(), &CSoftKeyBar::RightPressed, this, nullptr);
    SoftKeys()->SetRightMenu(m_menu);

    // A tap and Enter both arrive as an activated row.
    connect(m_list, &QListWidget::itemActivated, this, &CDlgCategories::Edit);
    // Styles that need a double click to activate also get a single click wired to Edit, so one
    // tap opens the editor on every style.
    if (!style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, m_list))
        connect(m_list, &QListWidget::itemClicked, this, &CDlgCategories::Edit);
    CRowMenu::Install(m_list, [this](QMenu& menu) { FillRowMenu(menu); });
    // RefID 0 is what GetSelectedId uses for "none", so the dialog starts on the first row.
    Fill(0);
}

void CDlgCategories::ManageCategories(CDialogContext& context, QWidget* parent)
{
    CDlgCategories dialog(context, parent);
    // The result is not read, because every change was already saved while the dialog was open.
    CDialogRunner::Run(dialog);
}

void CDlgCategories::Fill(uint32_t selectRefId)
{
    CObjectListT<CCategory> categories;
    {
        CWaitCursor wait;
        // The wait cursor covers only the load, not the rebuilding of the rows.
        m_context.GetDataLayer().Load(&categories, 0, 0, eAllRecords);
    }
    // Painting stays off while the rows are cleared and re-added, and comes back on once the
    // selection is set.
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    const QIcon icon = CIcons::Icon(CIcons::eCategory);
    QListWidgetItem* selected = nullptr;
    for (int i = 0; i < categories.GetCount(); ++i) {
        const CCategory* category = categories.Get(i);
        auto* item = new QListWidgetItem(icon, QString::fromWCharArray(category->GetDescription()), m_list);
        item->setData(kRefIdRole, category->GetRefID());
        // Only the first row with the RefID is taken.
        if (!selected && category->GetRefID() == selectRefId)
            selected = item;
    }
    // With no match, as with 0, this falls back to row 0; an empty list leaves no current row.
    if (!selected)
        selected = m_list->item(0);
    if (selected) {
        m_list->setCurrentItem(selected);
        m_list->scrollToItem(selected);
    }
    m_list->setUpdatesEnabled(true);
    m_list->setFocus();
}

uint32_t CDlgCategories::GetSelectedId() const
{
    const QListWidgetItem* current = m_list->currentItem();
    // A row can be current without being selected, and that counts as no selection.
    return current && current->isSelected() ? current->data(kRefIdRole).toUInt() : 0;
}

void CDlgCategories::New()
{
    CCategory category;
    if (CDlgCategory::EditCategory(m_context, category, this))
        Fill(category.GetRefID());
}

void CDlgCategories::Edit()
{
    const uint32_t refId = GetSelectedId();
    if (refId == 0)
        return;
    CCategory category;
    category.SetRefID(refId);
    // The category is reloaded by RefID so the editor shows the stored values rather than the
    // row's text; if the load fails, no editor opens.
    if (!m_context.GetDataLayer().Load(&category))
        return;
    if (CDlgCategory::EditCategory(m_context, category, this))
        Fill(refId);
}

void CDlgCategories::Delete()
{
    // The item is taken before the question, as the row to drop once the delete succeeds.
    QListWidgetItem* current = m_list->currentItem();
    const uint32_t refId = GetSelectedId();
    if (refId == 0 || !ConfirmDelete(refId, current->text()))
        return;
    CCategory category;
    category.SetRefID(refId);
    bool deleted = false;
    {
        CWaitCursor wait;
        // The delete is tried only when the load succeeded.
        deleted = m_context.GetDataLayer().Load(&category) && m_context.GetDataLayer().Delete(&category);
    }
    if (!deleted)
        return;
    // Removes just this row rather than reloading the whole list.
    delete current;
    // Selecting the new current row lets GetSelectedId return its RefID, since that needs the row
    // to be selected as well as current.
    if (QListWidgetItem* next = m_list->currentItem())
        next->setSelected(true);
}

bool CDlgCategories::ConfirmDelete(uint32_t refId, const QString& name)
{
    CObjectListT<CFood> foods;
    {
        CWaitCursor wait;
        // Loads the foods filed under this RefID; when there are none, the delete goes ahead
        // without asking.
        m_context.GetDataLayer().Load(&foods, nullptr, refId, 0, eAllRecords);
    }
    const int count = foods.GetCount();
    if (count == 0)
        return true;
    // One food gets the singular text; two or more get the count, e.g. "3 foods are grouped
    // under...".
    const QString text =
        count == 1 ? tr("1 food is grouped under \"%1\". It stays in the database and can still be found by "
                        "search. Delete the category?")
                         .arg(name)
                   : tr("%1 foods are grouped under \"%2\". They stay in the database and can still be found "
                        "by search. Delete the category?")
                         .arg(count)
                         .arg(name);
    return CMessageBox::AskYesNo(this, text, CMessageBox::Question);
}

void CDlgCategories::FillRowMenu(QMenu& menu)
{
    // "View" is shown greyed and has no handler.
    menu.addAction(tr("View"))->setEnabled(false);
    menu.addAction(tr("Edit"), this, &CDlgCategories::Edit);
    menu.addAction(tr("Delete"), this, &CDlgCategories::Delete);
}
