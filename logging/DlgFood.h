#pragma once

#include "PropertyPage.h"

#include <cstdint>

class CDataLayer;
class CFood;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The "Details" page of a food: its name, the favourite box, the default serving and the category it
// is grouped under. A custom meal shows only the name and the favourite box.
class CDlgFood : public CPropertyPage
{
    Q_OBJECT

public:
    CDlgFood(CDataLayer& dataLayer, const CFood& food, QWidget* parent = nullptr);

    // Puts the name, the favourite flag, the serving and the category into the food.
    void Save(CFood& food) const;
    bool OnKillActive() override;

    QLineEdit* GetName() const { return m_name; }
    QCheckBox* GetFavorite() const { return m_favorite; }
    QLineEdit* GetServing() const { return m_serving; }
    QComboBox* GetCategories() const { return m_categories; }

private:
    void FillCategories(CDataLayer& dataLayer, uint32_t selected);

    bool m_customMeal;
    QLineEdit* m_name;
    QCheckBox* m_favorite;
    QLabel* m_servingLabel;
    QLineEdit* m_serving;
    QLabel* m_categoryLabel;
    QComboBox* m_categories;
};
