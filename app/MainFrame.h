#pragma once

#include <NutrilogContract.h>
#include <QMainWindow>

#include <cstdint>
#include <memory>

class CDlgProfileMgrForm;
class CDlgTodayForm;
class CMainMenu;
class CNutrilogApp;
class CSoftKeyBar;
class ILogEditors;
class QSocketNotifier;
class QStackedWidget;

namespace platform {
class MessageWindow;
}

// The program's home screen, titled "Nutrilog": the daily summary and the profile manager, one of them
// visible, over the soft keys "New" and "Menu". Commands that a form handles work only while it is
// visible. Other processes find the window by its title: the synchronisation library tells it when a
// synchronisation has changed the database.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr const char* kTitle = contract::kMainWindowTitle;
    // Sent by the synchronisation library after a synchronisation.
    static constexpr uint32_t kMsgSyncDone = contract::kMsgSyncDone;
    // A close request, as any window takes it.
    static constexpr uint32_t kMsgClose = 0x0010;

    explicit CMainFrame(CNutrilogApp& app);
    ~CMainFrame() override;

    // After the database passed its version check: the profile list, the last profile (or the
    // profile manager), and from then on the messages of other processes.
    void Start();

    // The editors the daily summary opens, when the application object is given others.
    void SetLogEditors(ILogEditors& editors);

    void ShowForm(QWidget* form);
    QWidget* GetVisibleForm() const { return m_visibleForm; }
    // Opens the profile with its password check; the profile manager shows when that fails.
    void OpenProfile(uint32_t refId);

    CDlgTodayForm* GetTodayForm() const { return m_todayForm; }
    CDlgProfileMgrForm* GetProfileMgrForm() const { return m_profileMgrForm; }
    CMainMenu* GetMenu() const { return m_menu; }
    CSoftKeyBar* GetSoftKeys() const { return m_softKeys; }
    bool IsListening() const;

    intptr_t OnWindowMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam);

private:
    void ConnectCommands();
    void ConnectSummaryCommands();
    void UpdateCommands();
    void StartListening();
    void OnNewProfile();
    void OnManageProfiles();
    void OnEdit();
    void OnDelete();
    void OnOptions();
    void OnGraphs();
    template <class Tool> void OnHealthTool();
    void OnDeleteOldData();
    void OnExport();
    void OnImport();

    CNutrilogApp& m_app;
    CDlgTodayForm* m_todayForm;
    CDlgProfileMgrForm* m_profileMgrForm;
    QStackedWidget* m_forms;
    CSoftKeyBar* m_softKeys;
    CMainMenu* m_menu;
    QWidget* m_visibleForm = nullptr;
    std::unique_ptr<platform::MessageWindow> m_messageWindow;
    QSocketNotifier* m_messageNotifier = nullptr;
};
