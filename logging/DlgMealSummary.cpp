/*
 * Shows one logged meal read-only as a grid of caption and value labels, one row for each Line,
 * with the meal's nutrients multiplied by the servings eaten, and below them a component tree for
 * a custom meal. The constructor builds the grid and fills it through ShowMeal. Edit runs the
 * caller's editor callback on the same meal reference and then calls ShowMeal again, so the labels
 * always show what the editor left in the meal.
 */
#include "DlgMealSummary.h"

#include "DialogContext.h"
#include "DlgFoodNutrients.h"
#include "Format.h"
#include "HeaderBand.h"
#include "MealTexts.h"
#include "SoftKeyBar.h"

#include <Activity.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The order of these values is the grid's row order and the index into m_captions, m_values and
// kCaptions; eServing must stay last, as the loop ends at it and the component tree takes row
// eServing + 1.
enum Line
{
    eCalories,
    eCarbs,
    eFat,
    eProtein,
    eFiber,
    ePoints,
    eServing,
};

// One caption for each Line, in the same order; QT_TRANSLATE_NOOP only marks them, and tr()
// translates them when the labels are made.
const char* const kCaptions[] = {
    QT_TRANSLATE_NOOP("CDlgMealSummary", "Calories:"), QT_TRANSLATE_NOOP("CDlgMealSummary", "Carbs:"),
    QT_TRANSLATE_NOOP("CDlgMealSummary", "Fat:"),      QT_TRANSLATE_NOOP("CDlgMealSummary", "Protein:"),
    QT_TRANSLATE_NOOP("CDlgMealSummary", "Fiber:"),    QT_TRANSLATE_NOOP("CDlgMealSummary", "Points:"),
    QT_TRANSLATE_NOOP("CDlgMealSummary", "Serving:")};

} // namespace

CDlgMealSummary::CDlgMealSummary(CDialogContext& context, CActivity& meal, std::function<bool()> edit,
                                 QWidget* parent)
    : CSoftKeyDialog(context.GetBoldFont(), tr("Meal Summary"), parent), m_context(context), m_meal(meal),
      m_edit(std::move(edit)), m_components(new QTreeWidget(Content()))
{
    auto* grid = new QGridLayout(Content());
    const int margin = SideMargin(this);
    grid->setContentsMargins(margin, margin, margin, margin);
    for (int line = eCalories; line <= eServing; ++line) {
        m_captions[line] = new QLabel(tr(kCaptions[line]), Content());
        m_values[line] = new QLabel(Content());
        m_values[line]->setWordWrap(true);
        grid->addWidget(m_captions[line], line, 0);
        grid->addWidget(m_values[line], line, 1);
    }
    // The component tree spans both columns in the row after the last line and takes the spare
    // height, so a long list of components does not stretch the label rows.
    grid->addWidget(m_components, eServing + 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(eServing + 1, 1);
    m_components->setSelectionMode(QAbstractItemView::NoSelection);
    m_components->hide();

    SoftKeys()->Right()->setText(tr("Edit"));
    // Removes every connection from the right key to this dialog before linking Edit, so a press
    // runs Edit alone.
    disconnect(SoftKeys(), &CSoftKeyBar::RightPressed, this, nullptr);
    connect(SoftKeys(), &CSoftKeyBar::RightPressed, this, &CDlgMealSummary::Edit);
    ShowMeal();
}

void CDlgMealSummary::ShowMeal()
{
    Header()->SetCaption(QString::fromWCharArray(m_meal.GetDescription()));
    setWindowTitle(QString::fromWCharArray(m_meal.GetDescription()));
    const CNutrientData& n = m_meal.GetNutrientData();
    const float units = m_meal.GetNumUnits();
    // Each stored value is scaled by the units eaten: carbs of 12 at 1.5 units show as "18 g".
    const auto grams = [units](float value) { return CFormat::Number(value * units, true) + tr(" g"); };
    m_values[eCalories]->setText(CFormat::Number(n.GetCalories() * units, true) + tr(" cal"));
    m_values[eCarbs]->setText(grams(n.GetCarbs()));
    m_values[eFat]->setText(grams(n.GetFat()));
    m_values[eProtein]->setText(grams(n.GetProtein()));
    m_values[eFiber]->setText(grams(n.GetFiber()));
    // With points of zero or less the whole points row is hidden, caption and value alike.
    const bool points = n.GetPoints() > 0;
    m_values[ePoints]->setText(points ? CFormat::Number(n.GetPoints() * units, true) : QString());
    m_captions[ePoints]->setVisible(points);
    m_values[ePoints]->setVisible(points);
    const QString serving = QString::fromWCharArray(m_meal.GetNotes());
    // The serving text comes from the meal's notes; an empty one and the default serving are not
    // worth a row.
    const bool showServing = !serving.isEmpty() && serving != CMealTexts::DefaultServing();
    m_values[eServing]->setText(serving);
    m_captions[eServing]->setVisible(showServing);
    m_values[eServing]->setVisible(showServing);
    // A meal whose notes equal the custom-meal text lists the components of the food its RefID
    // names; for any other meal the tree stays hidden.
    const bool customMeal = serving == CMealTexts::CustomMeal();
    m_components->setVisible(customMeal);
    if (customMeal)
        FillComponentList(m_context.GetDataLayer(), m_meal.GetReferenceID(), *m_components, true);
}

void CDlgMealSummary::Edit()
{
    // Once an edit has saved, m_saved stays true even if a later edit is cancelled; the values are
    // shown again either way.
    if (m_edit && m_edit())
        m_saved = true;
    ShowMeal();
}
