/*
 * Edits a serving's six nutrient values through a table of captions with CNutrientData getter and
 * setter pointers. The constructor, ShowValues and OnKillActive all walk that table by the same
 * index. ShowValues puts m_data into the fields and remembers each field's text. OnKillActive
 * reads the fields back into m_data, keeping the full value of any field whose text is unchanged.
 * The free function FillComponentList lists a custom meal's parts with their calories in a tree
 * widget and totals them.
 */
#include "DlgFoodNutrients.h"

#include "DecimalField.h"
#include "Format.h"
#include "Icons.h"
#include "SoftKeyDialog.h"
#include "WaitCursor.h"

#include <CustomMealItem.h>
#include <DataLayer.h>
#include <Food.h>
#include <ObjectListT.h>

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace {

using Getter = float (CNutrientData::*)() const;
using Setter = void (CNutrientData::*)(float);

struct NutrientField
{
    const char* caption;
    Getter get;
    Setter set;
};

// The order is the field index: the last entry, points, is the one SetReadOnly leaves enabled.
const NutrientField kFields[6] = {
    {QT_TRANSLATE_NOOP("CDlgFoodNutrients", "Calories:"), &CNutrientData::GetCalories,
     &CNutrientData::SetCalories},
    {QT_TRANSLATE_NOOP("CDlgFoodNutrients", "Total fat (g):"), &CNutrientData::GetFat,
     &CNutrientData::SetFat},
    {QT_TRANSLATE_NOOP("CDlgFoodNutrients", "Carbs (g):"), &CNutrientData::GetCarbs,
     &CNutrientData::SetCarbs},
    {QT_TRANSLATE_NOOP("CDlgFoodNutrients", "Protein (g):"), &CNutrientData::GetProtein,
     &CNutrientData::SetProtein},
    {QT_TRANSLATE_NOOP("CDlgFoodNutrients", "Fiber (g):"), &CNutrientData::GetFiber,
     &CNutrientData::SetFiber},
    {QT_TRANSLATE_NOOP("CDlgFoodNutrients", "Points*:"), &CNutrientData::GetPoints,
     &CNutrientData::SetPoints},
};

int Scaled(const QWidget& widget, int width)
{
    // Scales a width laid out at 96 dpi to the widget's logical dpi, rounding to nearest. For
    // example, 150 at 144 dpi gives (21600 + 48) / 96 = 225.
    return (widget.logicalDpiX() * width + 48) / 96;
}

} // namespace

CDlgFoodNutrients::CDlgFoodNutrients(QWidget* parent) : CPropertyPage(tr("Nutrients"), parent)
{
    auto* grid = new QGridLayout(this);
    const int margin = CSoftKeyDialog::SideMargin(this);
    grid->setContentsMargins(margin, margin, margin, margin);
    for (int i = 0; i < 6; ++i) {
        m_fields[i] = new CDecimalField(this);
        // Captions marked with QT_TRANSLATE_NOOP under this class's context are translated here by
        // tr.
        grid->addWidget(new QLabel(tr(kFields[i].caption), this), i, 0);
        grid->addWidget(m_fields[i], i, 1);
    }
    auto* note = new QLabel(
        tr("*Points are optional, but may be used to track data from programs like Weight Watchers (tm)."),
        this);
    note->setWordWrap(true);
    grid->addWidget(note, 6, 0, 1, 2);
    grid->setRowStretch(7, 1);
    ShowValues();
}

void CDlgFoodNutrients::SetNutrientData(const CNutrientData& data)
{
    m_data = data;
    ShowValues();
}

void CDlgFoodNutrients::SetReadOnly(bool readOnly)
{
    // Only the first five fields are switched; the sixth, points, stays editable.
    for (int i = 0; i < 5; ++i)
        m_fields[i]->setEnabled(!readOnly);
}

void CDlgFoodNutrients::ShowValues()
{
    for (int i = 0; i < 6; ++i) {
        m_fields[i]->SetValue((m_data.*kFields[i].get)());
        m_shown[i] = m_fields[i]->text();
    }
}

bool CDlgFoodNutrients::OnKillActive()
{
    CNutrientData read = m_data;
    for (int i = 0; i < 6; ++i) {
        double value = 0;
        // An unreadable field ends the read before m_data changes, so no value is half taken.
        if (!m_fields[i]->Read(value))
            return false;
        // A field shows two decimals; one the user left alone keeps the value it stands for.
        if (m_fields[i]->text() != m_shown[i])
            (read.*kFields[i].set)(static_cast<float>(value));
    }
    m_data = read;
    // The texts are shown and remembered again, so the next check compares against what is now
    // displayed.
    ShowValues();
    return true;
}

float FillComponentList(CDataLayer& dataLayer, uint32_t customMealId, QTreeWidget& list, bool setupColumns)
{
    // RefID 0 returns before the list is cleared.
    if (customMealId == 0)
        return 0;
    if (setupColumns) {
        list.setColumnCount(3);
        list.setHeaderLabels({QObject::tr("Food"), QObject::tr("Qty."), QObject::tr("Cal.")});
        list.setRootIsDecorated(false);
    }
    list.clear();
    CObjectListT<CCustomMealItem> items;
    {
        CWaitCursor wait;
        // A failed load leaves the list cleared and returns before updates are switched off, so
        // the two update calls stay paired.
        if (!dataLayer.Load(&items, customMealId, eAllRecords))
            return 0;
    }
    list.setUpdatesEnabled(false);
    float total = 0;
    const QIcon icon = CIcons::Icon(CIcons::eFood);
    for (int i = 0; i < items.GetCount(); ++i) {
        const CCustomMealItem& item = *items.Get(i);
        CFood food;
        food.SetRefID(item.GetChildFoodID());
        // A part whose food does not load is left out of both the rows and the total.
        if (!dataLayer.Load(&food))
            continue;
        CNutrientData nutrients;
        food.CalcNutrientData(item.GetServingWeight(), nutrients);
        // Calories are those of one serving weight times the number of units: 2 units of a
        // 55-calorie serving give 110.
        const float calories = item.GetNumUnits() * nutrients.GetCalories();
        auto* row = new QTreeWidgetItem(&list, {QString::fromWCharArray(food.GetDescription()),
                                                CFormat::Number(item.GetNumUnits(), true),
                                                CFormat::Number(calories, true)});
        row->setIcon(0, icon);
        // This RefID in the user data is what CDlgFoodCustom reads back as the selected part.
        row->setData(0, Qt::UserRole, QVariant::fromValue(item.GetRefID()));
        total += calories;
    }
    const int widths[] = {150, 35, 35};
    // Without column setup the list may have fewer columns, and only those it has are sized.
    for (int column = 0; column < 3 && column < list.columnCount(); ++column)
        list.setColumnWidth(column, Scaled(list, widths[column]));
    list.setUpdatesEnabled(true);
    return total;
}
