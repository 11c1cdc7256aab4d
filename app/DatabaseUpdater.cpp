/*
 * Runs CDataLayer::UpdateDatabase on a QThread while a local event loop on the main thread keeps
 * the progress dialog live. CProgressRelay passes the worker's reports to the dialog as queued
 * calls. When the thread finishes, the loop quits, the reports still queued are delivered, and the
 * dialog is hidden.
 */
#include "DatabaseUpdater.h"

#include <DataLayer.h>
#include <IDlgDBUpdateProgress.h>
#include <TemplateDataLayer.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <memory>
#include <string>

namespace {

// The upgrade's progress calls, made on the worker thread, passed to the dialog on the main thread.
class CProgressRelay final : public IDlgDBUpdateProgress
{
public:
    explicit CProgressRelay(CDlgDBUpdateProgress* dialog) : m_dialog(dialog) {}

    void SetTableName(const wchar_t* table) override
    {
        // A null table name shows as empty. The text is copied into a QString here, on the worker
        // thread, so the queued call carries its own text rather than the pointer.
        const QString text = QString::fromWCharArray(table ? table : L"");
        // The call is queued onto the dialog's thread, so the widget is only touched on the main
        // thread.
        QMetaObject::invokeMethod(
            m_dialog, [dialog = m_dialog, text] { dialog->SetTableName(text); }, Qt::QueuedConnection);
    }

    void SetProgress(int percent) override
    {
        QMetaObject::invokeMethod(
            m_dialog, [dialog = m_dialog, percent] { dialog->SetProgress(percent); }, Qt::QueuedConnection);
    }

private:
    CDlgDBUpdateProgress* m_dialog;
};

} // namespace

CDatabaseUpdater::CDatabaseUpdater(QWidget* parent) : m_dialog(parent)
{
    m_dialog.setWindowModality(Qt::ApplicationModal);
}

int CDatabaseUpdater::Run(CDataLayer& dataLayer, CTemplateDataLayer& templateDb, const QString& appVersion)
{
    m_dialog.show();
    m_shown = true;
    // Lets the dialog appear before the worker starts.
    QCoreApplication::processEvents();

    CProgressRelay relay(&m_dialog);
    const std::wstring version = appVersion.toStdWString();
    // Atomic because the worker writes it and the main thread reads it.
    std::atomic<int> result{0};
    std::unique_ptr<QThread> worker(QThread::create(
        [&] { result = dataLayer.UpdateDatabase(version.c_str(), kTargetVersion, templateDb, &relay); }));
    QEventLoop loop;
    // Connected before start(), so the finished signal cannot be missed.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // Makes sure the thread has ended before the worker object is destroyed.
    worker->wait();

    // The last reports are still queued; the dialog shows them before it goes.
    QCoreApplication::sendPostedEvents(&m_dialog, QEvent::MetaCall);
    m_dialog.hide();
    return result;
}
