#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The main window's commands: the "New" soft key's menu and the "Menu" soft key's menu, as actions the
// main window connects and enables by the visible form. In the texts "&&" shows one ampersand.
class CMainMenu : public QObject
{
    Q_OBJECT

public:
    explicit CMainMenu(QWidget* window);

    QMenu* GetNewMenu() const { return m_newMenu; }
    QMenu* GetMainMenu() const { return m_mainMenu; }
    // Every command, by its path of menu texts ("Tools/Options"); null for an unknown path.
    QAction* Find(const QString& path) const;

    // New
    QAction* journalEntry;
    QAction* meal;
    QAction* exercise;
    QAction* otherActivity;
    QAction* profile;
    // Menu
    QAction* edit;
    QAction* remove;
    QAction* manageProfiles;
    QAction* graphs;
    QAction* bmi;
    QAction* heartRate;
    QAction* exportToExcel;
    QAction* newFoodItem;
    QAction* newCustomMeal;
    QAction* editFoodItem;
    QAction* deleteFoodItem;
    QAction* manageCategories;
    QAction* importPrevious;
    QAction* deleteOldData;
    QAction* options;
    QAction* exit;

private:
    void FillNewMenu(QMenu* menu);
    void BuildMainMenu(QWidget* window);

    QMenu* m_newMenu;
    QMenu* m_mainMenu;
};
