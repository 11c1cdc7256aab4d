// nutrilog: the personal health and diet log.
#include "MessageBox.h"
#include "NutrilogApp.h"
#include "SingleInstance.h"

#include <Home.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nutrilog"));
    QApplication::setDesktopFileName(QStringLiteral("nutrilog"));
    // Before any prompt: a second copy on the same settings brings the first forward and ends.
    CSingleInstance instance;
    if (!instance.Claim()) {
        if (instance.ActivateRunning())
            return 0;
        CMessageBox::ShowInformation(
            nullptr,
            QObject::tr("Nutrilog is already running with the settings in %1, but it does not answer. "
                        "Close it, then start Nutrilog again.")
                .arg(QString::fromStdString(platform::HomeDir().string())));
        return 1;
    }
    CNutrilogApp nutrilog;
    instance.SetOnActivate([&nutrilog] { nutrilog.BringForward(); });
    if (!nutrilog.InitInstance())
        return 1;
    return QApplication::exec();
}
