#pragma once

#include "HintList.h"

#include <QWidget>

#include <cstdint>

class CHeaderBand;
class CDialogContext;

class QMenu;

// "Profile Manager": the list of profiles, shown while no profile is open, with New, Edit and Delete.
// Opening a profile is the main window's business; the form asks for it.
class CDlgProfileMgrForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kWelcome =
        "Welcome to the Daily Summary for your new profile. Here you can view meals, exercises, activities and "
        "other data about your health.";
    static constexpr const char* kDeleteQuestion =
        "Deleting this profile will remove all the data it contains. \n\nAre you sure?";
    static constexpr const char* kEmptyHint = "Choose New \u25b8 Profile to create your first profile.";

    explicit CDlgProfileMgrForm(CDialogContext& context, QWidget* parent = nullptr);

    // Reloads all profiles and selects the one with the RefID, else the first row, so that Enter and
    // the menu's Edit and Delete always have a row to act on.
    void Reload(uint32_t selectRefId);
    // RefID of the current row; 0 without one.
    uint32_t GetSelectedId() const;
    CHintList* GetList() const { return m_list; }

    void New();
    void Edit();
    void Delete();
    void View();
    // The row's context menu: "View", "Edit", "Delete".
    void FillRowMenu(QMenu& menu);

signals:
    void OpenProfileRequested(uint32_t refId);

private:
    void RemoveSelectedRow();

    CDialogContext& m_context;
    CHeaderBand* m_header;
    CHintList* m_list;
};
