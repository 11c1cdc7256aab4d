// nutrilog: the personal health and diet log.
#include "NutrilogApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nutrilog"));
    QApplication::setDesktopFileName(QStringLiteral("nutrilog"));
    CNutrilogApp nutrilog;
    if (!nutrilog.InitInstance())
        return 1;
    return QApplication::exec();
}
