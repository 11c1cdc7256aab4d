/*
 * Edits a logged meal's time, description, quantity, serving and favourite flag, and recalculates
 * the nutrient page when the serving changes. Load fills the page from a CActivity and loads its
 * food by RefID. While Load runs, m_loading keeps the quantity, fraction and serving signals from
 * marking an edit or recalculating. OnKillActive reads the whole quantity into m_quantityRead,
 * which Save uses when the quantity was edited; otherwise Save writes back the loaded number of
 * units exactly. SaveFavorite stores the food's favourite flag separately, and only when it
 * changed.
 */
#include "DlgMeal.h"

#include "DlgFoodNutrients.h"
#include "FoodServings.h"
#include "Format.h"
#include "IntegerCheck.h"
#include "MealTexts.h"
#include "MessageBox.h"
#include "OleDate.h"
#include "SoftKeyDialog.h"
#include "TextLimits.h"
#include "UpDown.h"
#include "WaitCursor.h"

#include <DataLayer.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

#include <cmath>

// Row 0, "--", means no fraction; each row's value sits at the same index in kFractionValues.
const char* const CDlgMeal::kFractionTexts[kFractions] = {"--", "1/8", "1/4", "1/3", "1/2", "2/3", "3/4"};
// The thirds are stored as these decimals, as they always were.
const float CDlgMeal::kFractionValues[kFractions] = {0.0f, 0.125f, 0.25f, 0.333f, 0.5f, 0.666f, 0.75f};

namespace {

// The fraction row for the tenths digit of a quantity's fraction; -1 for none. A single-precision 1.4 is
// 1.39999998: the tenths are counted past such an error, so that it opens as 1.4 and not as 1 1/3.
int FractionRow(float numUnits, int whole)
{
    // Traced: 2.5 with whole 2 gives 5, which is row 4 (1/2), and 1.333 gives 3, which is row 3
    // (1/3). Tenths of 4, 8 and 9 have no row and return -1.
    switch (static_cast<int>((static_cast<double>(numUnits) - whole) * 10 + 1e-4)) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 3;
    case 5:
        return 4;
    case 6:
        return 5;
    case 7:
        return 6;
    default:
        return -1;
    }
}

} // namespace

CDlgMeal::CDlgMeal(CDataLayer& dataLayer, CDlgFoodNutrients& nutrients, QWidget* parent)
    : CPropertyPage(tr("Details"), parent), m_dataLayer(dataLayer), m_nutrients(nutrients),
      m_time(new QTimeEdit(this)), m_description(new QLineEdit(this)), m_quantity(new CUpDown(0, 100, this)),
      m_fraction(new QComboBox(this)), m_serving(new QComboBox(this)),
      m_favorite(new QCheckBox(tr("Add this food to my favorites"), this))
{
    m_time->setDisplayFormat(CFormat::TimeFormatWithoutSeconds(CFormat::TimeFormat()));
    CTextLimits::Limit(*m_description);
    for (const char* text : kFractionTexts)
        m_fraction->addItem(tr(text));

    auto* grid = new QGridLayout(this);
    const int margin = CSoftKeyDialog::SideMargin(this);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->addWidget(new QLabel(tr("Time:"), this), 0, 0);
    grid->addWidget(m_time, 0, 1);
    grid->addWidget(new QLabel(tr("Description:"), this), 1, 0);
    grid->addWidget(m_description, 1, 1);
    grid->addWidget(new QLabel(tr("Quantity:"), this), 2, 0);
    auto* quantityRow = new QHBoxLayout;
    quantityRow->addWidget(m_quantity, 1);
    quantityRow->addWidget(m_fraction, 1);
    grid->addLayout(quantityRow, 2, 1);
    grid->addWidget(new QLabel(tr("Serving:"), this), 3, 0);
    grid->addWidget(m_serving, 3, 1);
    grid->addWidget(m_favorite, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);

    connect(m_serving, &QComboBox::currentIndexChanged, this, &CDlgMeal::OnServingChanged);
    // Once set, the flag stays set until the next Load, and changes made by Load itself do not set
    // it.
    connect(m_quantity, &QSpinBox::textChanged, this,
            [this] { m_unitsEdited = m_unitsEdited || !m_loading; });
    connect(m_fraction, &QComboBox::currentIndexChanged, this,
            [this] { m_unitsEdited = m_unitsEdited || !m_loading; });
}

void CDlgMeal::Load(const CActivity& meal)
{
    m_loading = true;
    m_date = meal.GetDate();
    m_time->setTime(COleDate::ToTime(m_date));
    m_description->setText(QString::fromWCharArray(meal.GetDescription()));

    // The food is reset first, so fields of a previously loaded food do not remain.
    m_food = CFood();
    m_food.SetRefID(meal.GetReferenceID());
    {
        CWaitCursor wait;
        // RefID 0 skips the load; the favourite box and the serving list both depend on this flag.
        m_hasFood = meal.GetReferenceID() != 0 && m_dataLayer.Load(&m_food) != 0;
    }
    m_favorite->setVisible(m_hasFood);
    m_favorite->setChecked(m_hasFood && m_food.GetIsFavorite() != 0);

    const QString servingText = QString::fromWCharArray(meal.GetNotes());
    FillServings(servingText);
    m_servingText = servingText;
    m_customMeal = servingText == CMealTexts::CustomMeal();
    // The combo box stays disabled when the food has no weights (only the default serving row is
    // shown) and for a custom meal.
    m_serving->setEnabled(m_weights.size() > 0 && !m_customMeal);

    // The loaded units are kept for Save when the quantity is not edited. For example, 1.4 opens
    // with no fraction row and would otherwise be rebuilt as 1.
    m_numUnits = meal.GetNumUnits();
    const int whole = static_cast<int>(m_numUnits);
    m_quantity->setValue(whole);
    m_fraction->setCurrentIndex(FractionRow(m_numUnits, whole));
    m_unitsEdited = false;
    m_loading = false;
}

void CDlgMeal::FillServings(const QString& servingText)
{
    m_serving->clear();
    m_weights.clear();
    if (m_hasFood) {
        for (const CFoodServing& serving : FoodServings(m_food)) {
            m_serving->addItem(serving.unit);
            m_weights.push_back(serving.weight);
        }
    }
    // With no food, or a food with no servings, the single default serving row is shown and
    // selected.
    if (m_serving->count() == 0) {
        m_serving->addItem(CMealTexts::DefaultServing());
        m_serving->setCurrentIndex(0);
        return;
    }
    int selected = -1;
    // The first row whose text starts with the stored serving text, ignoring case, is selected; if
    // none matches, the combo box has no selection.
    for (int row = 0; row < m_serving->count() && selected < 0; ++row)
        if (m_serving->itemText(row).startsWith(servingText, Qt::CaseInsensitive))
            selected = row;
    m_serving->setCurrentIndex(selected);
}

void CDlgMeal::OnServingChanged(int index)
{
    if (m_loading || !m_hasFood || index < 0)
        return;
    // A row with no stored weight counts as weight 1.
    const float weight = index < static_cast<int>(m_weights.size()) ? m_weights[index] : 1.0f;
    CNutrientData nutrients;
    m_food.CalcNutrientData(weight, nutrients);
    m_nutrients.SetNutrientData(nutrients);
}

bool CDlgMeal::OnKillActive()
{
    // The quantity is checked before the description, and its value is kept for Save.
    if (!CIntegerCheck::Read(*m_quantity, m_quantity->text(), m_quantityRead))
        return false;
    // The text is trimmed, so a description of spaces only is refused.
    if (m_description->text().trimmed().isEmpty()) {
        CMessageBox::ShowWarning(this, tr("Please describe what you ate (e.g: french toast)."));
        m_description->setFocus();
        return false;
    }
    return true;
}

void CDlgMeal::Save(CActivity& meal) const
{
    meal.SetDescription(m_description->text().toStdWString().c_str());
    // The date stays; only a changed time of day moves the meal within it (the picker has no seconds).
    const QTime shown = COleDate::ToTime(m_date);
    const QTime picked = m_time->time();
    // Traced: a stored 12:30:45 with the picker at 12:30 keeps the stored date and its seconds,
    // while the picker at 13:05 gives the same day at 13:05:00.
    if (picked.hour() != shown.hour() || picked.minute() != shown.minute())
        meal.SetDate(COleDate::FromDateTime(COleDate::ToDate(m_date), QTime(picked.hour(), picked.minute())));
    else
        meal.SetDate(m_date);
    // A custom meal's serving marks it as one, whatever units its food lists.
    meal.SetNotes((m_customMeal ? m_servingText : m_serving->currentText()).toStdWString().c_str());
    if (m_unitsEdited) {
        const int row = m_fraction->currentIndex();
        // Quantity 2 with row 3 stores 2.333. Row 0 and no selection (-1) add nothing, and -1 is
        // never used as an index.
        meal.SetNumUnits(static_cast<float>(m_quantityRead) + (row > 0 ? kFractionValues[row] : 0.0f));
    } else {
        meal.SetNumUnits(m_numUnits);
    }
}

void CDlgMeal::SaveFavorite()
{
    const int favorite = m_favorite->isChecked() ? 1 : 0;
    // The stored flag may be any non-zero value, so both sides are compared as 0 or 1. Nothing is
    // saved without a loaded food or a change.
    if (!m_hasFood || favorite == (m_food.GetIsFavorite() != 0 ? 1 : 0))
        return;
    m_food.SetIsFavorite(favorite);
    CWaitCursor wait;
    m_dataLayer.Save(&m_food, 0);
}
