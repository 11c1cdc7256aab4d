#pragma once

#include "SoftKeyDialog.h"

#include <cstdint>

class CDialogContext;
class CDropList;
class QLineEdit;
class QRadioButton;

// Step 1 of locating a food: how to look for it (a favourite, a text search, a restaurant menu, a food
// group) or, for a meal, typing it in by hand. A favourite chosen here is the result at once.
class CDlgFindFood : public CSoftKeyDialog
{
    Q_OBJECT

public:
    enum Mode
    {
        eFavorite = 0,
        eSearch = 1,
        eMenu = 2,
        eGroup = 3,
        eManual = 4,
    };

    CDlgFindFood(CDialogContext& context, bool hideManualEntry, QWidget* parent = nullptr);

    // The outcome once the dialog closed with OK.
    Mode GetMode() const { return m_mode; }
    // The favourite's or the menu's RefID, or the food-group number.
    uint32_t GetValue() const { return m_value; }
    QString GetSearchText() const { return m_searchText; }

    // The fixed rows of the Groups list; row 0 stands for no choice.
    static QStringList FoodGroups();

    QRadioButton* GetFavoritesOption() const { return m_options[eFavorite]; }
    QRadioButton* GetSearchOption() const { return m_options[eSearch]; }
    QRadioButton* GetMenusOption() const { return m_options[eMenu]; }
    QRadioButton* GetGroupsOption() const { return m_options[eGroup]; }
    QRadioButton* GetManualOption() const { return m_options[eManual]; }
    CDropList* GetFavoritesList() const { return m_favorites; }
    QLineEdit* GetSearchField() const { return m_search; }
    CDropList* GetMenusList() const { return m_menus; }
    CDropList* GetGroupsList() const { return m_groups; }

protected:
    bool OnDone() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillFavorites();
    void FillMenus();
    void Select(Mode mode);
    // An option button chosen by a click or Space, not by arrowing through the group.
    void OnOptionChosen(Mode mode);
    // A list's choice: "(Please Select)" again is no reason to go on.
    bool CheckList(CDropList* list);

    CDialogContext& m_context;
    QRadioButton* m_options[5];
    CDropList* m_favorites;
    QLineEdit* m_search;
    CDropList* m_menus;
    CDropList* m_groups;
    bool m_deliberate = false;
    Mode m_mode = eSearch;
    uint32_t m_value = 0;
    QString m_searchText;
};
