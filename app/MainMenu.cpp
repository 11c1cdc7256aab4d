/*
 * Builds the two soft-key menus from shared QAction objects. The five New actions are made once
 * and added both to the standalone New menu and to the main menu's New submenu, so enabling or
 * triggering one affects both places. Find looks up a command by its path of menu texts.
 */
#include "MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

// Walks the path one menu level per element, and the first action whose text matches wins. A match
// with a submenu descends into it. A match without a submenu, when more path remains, is skipped,
// and later siblings are still tried.
QAction* FindIn(const QMenu* menu, const QStringList& path)
{
    for (QAction* action : menu->actions()) {
        if (action->text() != path.first())
            continue;
        if (path.size() == 1)
            return action;
        if (action->menu())
            return FindIn(action->menu(), path.mid(1));
    }
    return nullptr;
}

} // namespace

CMainMenu::CMainMenu(QWidget* window)
    : QObject(window), m_newMenu(new QMenu(window)), m_mainMenu(new QMenu(window))
{
    journalEntry = new QAction(tr("Daily Journal Entry"), this);
    meal = new QAction(tr("Meal"), this);
    exercise = new QAction(tr("Exercise"), this);
    otherActivity = new QAction(tr("Other Activity"), this);
    profile = new QAction(tr("Profile"), this);
    FillNewMenu(m_newMenu);
    BuildMainMenu(window);
}

void CMainMenu::FillNewMenu(QMenu* menu)
{
    menu->addAction(journalEntry);
    menu->addSeparator();
    menu->addAction(meal);
    menu->addAction(exercise);
    menu->addAction(otherActivity);
    menu->addSeparator();
    menu->addAction(profile);
}

void CMainMenu::BuildMainMenu(QWidget* window)
{
    QMenu* menu = m_mainMenu;
    FillNewMenu(menu->addMenu(tr("New")));
    edit = menu->addAction(tr("Edit"));
    remove = menu->addAction(tr("Delete"));
    menu->addSeparator();
    manageProfiles = menu->addAction(tr("Manage Profiles"));
    QMenu* reports = menu->addMenu(tr("Reports && Calculators"));
    graphs = reports->addAction(tr("Generate Graphs"));
    bmi = reports->addAction(tr("BMI && Ideal Weight"));
    heartRate = reports->addAction(tr("Target Heart Rate"));
    exportToExcel = reports->addAction(tr("Export to Excel..."));
    QMenu* foods = menu->addMenu(tr("Food Database"));
    newFoodItem = foods->addAction(tr("New Food Item"));
    newCustomMeal = foods->addAction(tr("New Custom Meal"));
    foods->addSeparator();
    editFoodItem = foods->addAction(tr("Edit Food Item"));
    deleteFoodItem = foods->addAction(tr("Delete Food Item"));
    foods->addSeparator();
    manageCategories = foods->addAction(tr("Manage Categories..."));
    QMenu* tools = menu->addMenu(tr("Tools"));
    importPrevious = tools->addAction(tr("Import from Previous Version"));
    deleteOldData = tools->addAction(tr("Delete Old Data..."));
    options = tools->addAction(tr("Options"));
    menu->addSeparator();
    exit = menu->addAction(tr("Exit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    exit->setShortcutContext(Qt::WindowShortcut);
    // The popups are not always open, so the window carries the shortcut.
    window->addAction(exit);
}

// A two-part path under "New" is looked up in the standalone New menu, so "New/Meal" finds meal
// there. Any other path, such as "Tools/Options", starts at the main menu. Texts are compared as
// stored, so the reports submenu must be written as "Reports && Calculators".
QAction* CMainMenu::Find(const QString& path) const
{
    const QStringList parts = path.split(u'/');
    if (parts.first() == QStringLiteral("New") && parts.size() == 2)
        return FindIn(m_newMenu, parts.mid(1));
    return FindIn(m_mainMenu, parts);
}
