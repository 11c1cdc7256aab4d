#pragma once

#include "DlgDBUpdateProgress.h"

#include <Schema.h>

class CDataLayer;
class CTemplateDataLayer;
class QWidget;

// Brings an older database to the current schema while the "Database Update" dialog shows the
// progress. Widgets live on the main thread only, so the upgrade runs on a worker thread and reports
// through queued calls, while the main thread keeps the dialog painted; the dialog is modal, so nothing
// else reaches the data layer meanwhile.
class CDatabaseUpdater
{
public:
    static constexpr int kTargetVersion = schema::kCurrentVersion;

    explicit CDatabaseUpdater(QWidget* parent);

    // CDataLayer::UpdateDatabase's result: 1 when the file was upgraded and committed.
    int Run(CDataLayer& dataLayer, CTemplateDataLayer& templateDb, const QString& appVersion);

    const CDlgDBUpdateProgress& GetDialog() const { return m_dialog; }
    bool WasShown() const { return m_shown; }

private:
    CDlgDBUpdateProgress m_dialog;
    bool m_shown = false;
};
