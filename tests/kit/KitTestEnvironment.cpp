/*
 * Sets the process-wide default locale to English (US), pins the clock to kNow (a bad kNow
 * throws), and turns on auto-answer for message boxes.
 */
#include "KitTestEnvironment.h"

#include <Clock.h>
#include <MessageBox.h>

#include <QLocale>

#include <stdexcept>

void CKitTestEnvironment::Init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    uint64_t now = 0;
    if (!platform::ParseIsoUtc(kNow, now))
        throw std::logic_error("bad test time");
    platform::PinNow(now);
    CMessageBox::SetAutoAnswer(true);
}
