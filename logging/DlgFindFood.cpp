/*
 * First step of locating a food: the user picks one of five sources with radio buttons, each
 * beside its own field: a favorite, a search text, a restaurant menu, a food group or manual
 * entry. Choosing an option deliberately, by click or Space, acts on it at once: a list opens, the
 * search field takes focus, or manual entry confirms the dialog. Picking a real row from a list
 * confirms as well. OnDone checks the field of the checked option and leaves the result in m_mode,
 * plus either m_value or m_searchText.
 */
#include "DlgFindFood.h"

#include "DialogContext.h"
#include "DropList.h"
#include "MessageBox.h"
#include "TextLimits.h"
#include "WaitCursor.h"

#include <Category.h>
#include <Food.h>
#include <ObjectListT.h>

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QString PleaseSelect()
{
    return QObject::tr("(Please Select)");
}

} // namespace

// Row 0 is the placeholder, and each later row's index is its group number, which OnDone returns
// as the value.
QStringList CDlgFindFood::FoodGroups()
{
    return {PleaseSelect(),
            tr("1. Fats, Oils, Sweets"),
            tr("2. Milk, Yogurt, Cheese"),
            tr("3. Meat, Poultry, Fish, Eggs, Nuts"),
            tr("4. Vegetables"),
            tr("5. Fruit"),
            tr("6. Bread, Cereal, Rice, Pasta"),
            tr("7. Beverages & Drinks")};
}

CDlgFindFood::CDlgFindFood(CDialogContext& context, bool hideManualEntry, QWidget* parent)
    : CSoftKeyDialog(context.GetBoldFont(), tr("Locate Food: Step 1 of 2"), parent),
      m_context(context), m_options{new QRadioButton(tr("Favorites:"), Content()),
                                    new QRadioButton(tr("Search:"), Content()),
                                    new QRadioButton(tr("Menus:"), Content()),
                                    new QRadioButton(tr("Groups:"), Content()),
                                    new QRadioButton(tr("Manually enter the meal's information"), Content())},
      m_favorites(new CDropList(Content())), m_search(new QLineEdit(Content())),
      m_menus(new CDropList(Content())), m_groups(new CDropList(Content()))
{
    CTextLimits::Limit(*m_search);
    // The group makes the five buttons exclusive, each registered with its Mode as its id.
    auto* group = new QButtonGroup(this);
    auto* grid = new QGridLayout(Content());
    const int margin = SideMargin(this);
    grid->setContentsMargins(margin, margin, margin, margin);
    QWidget* fields[] = {m_favorites, m_search, m_menus, m_groups};
    // Each Mode up to eGroup is laid out on the row of its own number, with the option on the left
    // and its field on the right; manual entry spans both columns below.
    for (int mode = eFavorite; mode <= eGroup; ++mode) {
        grid->addWidget(m_options[mode], mode, 0);
        grid->addWidget(fields[mode], mode, 1);
    }
    grid->addWidget(m_options[eManual], eManual, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(eManual + 1, 1);
    for (int mode = eFavorite; mode <= eManual; ++mode) {
        group->addButton(m_options[mode], mode);
        m_options[mode]->installEventFilter(this);
        // A click acts only when eventFilter has seen a mouse press or Space on an option first,
        // and the flag is cleared after every click.
        connect(m_options[mode], &QRadioButton::clicked, this, [this, mode] {
            if (m_deliberate)
                OnOptionChosen(static_cast<Mode>(mode));
            m_deliberate = false;
        });
    }

    m_groups->addItems(FoodGroups());
    {
        CWaitCursor wait;
        FillMenus();
        FillFavorites();
    }
    // Row 0 is always the placeholder, so more than one row means at least one favorite.
    const bool anyFavorite = m_favorites->count() > 1;
    m_options[eFavorite]->setEnabled(anyFavorite);
    m_favorites->setEnabled(anyFavorite);
    // With no favorites, Search is the starting option.
    Select(anyFavorite ? eFavorite : eSearch);
    if (hideManualEntry)
        m_options[eManual]->hide();

    for (CDropList* list : {m_favorites, m_menus, m_groups}) {
        const Mode mode = list == m_favorites ? eFavorite : list == m_menus ? eMenu : eGroup;
        // Opening a list checks its option, so the choice made there is the one OnDone reads.
        connect(list, &CDropList::DroppedDown, this, [this, mode] { m_options[mode]->setChecked(true); });
        connect(list, &CDropList::Chosen, this, [this](int index) {
            // Index 0 is the placeholder and confirms nothing.
            if (index > 0)
                Confirm();
        });
    }
    m_search->installEventFilter(this);
}

void CDlgFindFood::FillFavorites()
{
    // The placeholder carries RefID 0.
    m_favorites->addItem(PleaseSelect(), QVariant::fromValue(0u));
    CObjectListT<CFood> foods;
    m_context.GetDataLayer().Load(&foods, nullptr, 0, 1, eAllRecords);
    std::vector<std::pair<QString, uint32_t>> rows;
    for (int i = 0; i < foods.GetCount(); ++i) {
        // A nameless food is a new custom meal whose sheet is still open: nothing to pick yet.
        const QString name = QString::fromWCharArray(foods.Get(i)->GetDescription());
        if (!name.isEmpty())
            rows.emplace_back(name, foods.Get(i)->GetRefID());
    }
    CDropList::AddSorted(*m_favorites, std::move(rows));
}

void CDlgFindFood::FillMenus()
{
    m_menus->addItem(PleaseSelect(), QVariant::fromValue(0u));
    CObjectListT<CCategory> menus;
    m_context.GetDataLayer().Load(&menus, 0, 1, eAllRecords);
    std::vector<std::pair<QString, uint32_t>> rows;
    for (int i = 0; i < menus.GetCount(); ++i)
        rows.emplace_back(QString::fromWCharArray(menus.Get(i)->GetDescription()), menus.Get(i)->GetRefID());
    CDropList::AddSorted(*m_menus, std::move(rows));
}

void CDlgFindFood::Select(Mode mode)
{
    m_options[mode]->setChecked(true);
    if (mode == eSearch) {
        m_search->setFocus();
        // Selecting all lets new typing replace an earlier search.
        m_search->selectAll();
    } else if (mode == eFavorite) {
        m_favorites->setFocus();
    }
}

void CDlgFindFood::OnOptionChosen(Mode mode)
{
    switch (mode) {
    case eSearch:
        Select(eSearch);
        break;
    case eManual:
        Confirm();
        break;
    default: {
        CDropList* list = mode == eFavorite ? m_favorites : mode == eMenu ? m_menus : m_groups;
        list->setFocus();
        // Favorites, menus and groups open their popup right away.
        list->showPopup();
        break;
    }
    }
}

bool CDlgFindFood::eventFilter(QObject* watched, QEvent* event)
{
    // Focusing the search field checks the Search option, so typing there is what OnDone reads.
    if (watched == m_search && event->type() == QEvent::FocusIn)
        m_options[eSearch]->setChecked(true);
    // A click or Space on an option is the user's choice; arrowing through the group only moves.
    if (event->type() == QEvent::MouseButtonPress ||
        (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)) {
        for (QRadioButton* option : m_options)
            if (watched == option)
                m_deliberate = true;
    } else if (event->type() == QEvent::KeyPress) {
        // Any other key, arrows included, clears the flag.
        m_deliberate = false;
    }
    // Each event is passed on to the base class's filter.
    return CSoftKeyDialog::eventFilter(watched, event);
}

bool CDlgFindFood::CheckList(CDropList* list)
{
    // Row 0 is the placeholder, so only a later row counts as a choice.
    if (list->currentIndex() > 0)
        return true;
    CMessageBox::ShowWarning(this, tr("Please make a valid selection."));
    list->setFocus();
    // The popup reopens so the user can choose.
    list->showPopup();
    return false;
}

bool CDlgFindFood::OnDone()
{
    if (m_options[eFavorite]->isChecked()) {
        if (!CheckList(m_favorites))
            return false;
        m_mode = eFavorite;
        m_value = m_favorites->currentData().toUInt();
    } else if (m_options[eSearch]->isChecked()) {
        if (m_search->text().isEmpty()) {
            CMessageBox::ShowWarning(this, tr("Enter the text to search for."));
            m_search->setFocus();
            return false;
        }
        m_mode = eSearch;
        m_searchText = m_search->text();
    } else if (m_options[eMenu]->isChecked()) {
        if (!CheckList(m_menus))
            return false;
        m_mode = eMenu;
        m_value = m_menus->currentData().toUInt();
    } else if (m_options[eGroup]->isChecked()) {
        if (!CheckList(m_groups))
            return false;
        m_mode = eGroup;
        // The row index is the group number, so "4. Vegetables" gives 4.
        m_value = static_cast<uint32_t>(m_groups->currentIndex());
    } else {
        // Reached with the manual option checked, or with none of the four above checked.
        m_mode = eManual;
    }
    return true;
}
