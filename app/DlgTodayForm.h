#pragma once

#include <Activity.h>
#include <JournalEntry.h>

#include <QWidget>

#include <array>

class CActivityListCtrl;
class CHeaderBand;
class ILogEditors;
class CDialogContext;
class QDateEdit;
class QLabel;
class QMenu;
class QToolButton;
struct DailySummary;

// The daily summary of the open profile: one chosen day's meals, exercises and other activities, the
// day's weight, and the day's totals against the calorie target, either as the calorie balance or as
// the nutrients eaten.
class CDlgTodayForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPairCount = 6;
    static constexpr const char* kDatePicture = "ddd', 'MMM' 'd', 'yyy";

    // The editors of log entries are the shell's pending stand-in until SetLogEditors names others.
    CDlgTodayForm(CDialogContext& context, ILogEditors& editors, QWidget* parent = nullptr);

    void SetLogEditors(ILogEditors& editors) { m_editors = &editors; }

    void SetTitle(const QString& title);
    QString GetTitle() const;

    // Reloads the day and its totals and selects the activity with the RefID (0: the first row).
    void RefreshSummary(uint32_t selectRefId);

    QDate GetSelectedDay() const;
    void SetSelectedDay(const QDate& day);
    // False: the calorie balance; true: the nutrients.
    bool IsNutrientMode() const { return m_nutrientMode; }
    void ToggleMode();
    // The day before, the day after, today (Alt+Left, Alt+Right, Alt+Home).
    void ShowPreviousDay();
    void ShowNextDay();
    void ShowToday();

    // Commands; each needs an open profile and does nothing without one.
    void NewActivity(CActivity::ActivityType type);
    void EditJournalEntry();
    void EditSelected();
    void ViewSelected();
    void DeleteSelected();
    // The selected row's context menu: "View" (meals only), "Edit", "Delete".
    void FillRowMenu(QMenu& menu);

    CActivityListCtrl* GetList() const { return m_list; }
    QDateEdit* GetDatePicker() const { return m_datePicker; }
    QLabel* GetWeightLabel() const { return m_weight; }
    QToolButton* GetModeButton() const { return m_modeButton; }
    // The buttons beside the date picker: previous day, today, next day.
    QToolButton* GetDayButton(int index) const { return m_dayButtons.at(index); }
    QString GetCaption(int pair) const;
    QString GetValue(int pair) const;

private:
    QWidget* BuildDateRow();
    QToolButton* DayButton(const QString& text, const QString& tip, const QKeySequence& keys,
                           void (CDlgTodayForm::*command)());
    QWidget* BuildTotals();
    void SetCaptions();
    // Fills the record with the open profile's entry of the day; false when there is none.
    bool LoadJournal(double day, CJournalEntry& journal) const;
    void ShowWeight(const CJournalEntry& entry, bool found);
    void ShowTotals(const DailySummary& summary);
    uint32_t OpenProfileId() const;
    double SelectedDayAsOleDate() const;

    CDialogContext& m_context;
    ILogEditors* m_editors;
    bool m_nutrientMode = false;
    CHeaderBand* m_header;
    QDateEdit* m_datePicker;
    QLabel* m_weight;
    QToolButton* m_modeButton;
    std::array<QToolButton*, 3> m_dayButtons{};
    std::array<QLabel*, kPairCount> m_captions{};
    std::array<QLabel*, kPairCount> m_values{};
    CActivityListCtrl* m_list;
};
