// nlsyncnotice <database> <add|notice|close>: plays the synchronisation library for the main window's
// tests. "add" stores a profile "Eve" and an activity of Anna's on 6 December 2026, as a
// synchronisation would, and then tells the window; "notice" only tells it; "close" asks it to close.
// Exits 0 once the window has answered.
#include <DataLayer.h>
#include <MessageWindow.h>
#include <TextConvert.h>

#include <cstdio>
#include <string>

namespace {

bool AddRecords(const char* database)
{
    CDataLayer dataLayer;
    if (dataLayer.Connect(textconv::WideFromUtf8(database).c_str()) != CDataLayer::eConnectOk)
        return false;
    CProfile eve;
    eve.SetDescription(L"Eve");
    CActivity walk;
    walk.SetProfileID(100);
    walk.SetDate(46362.5);
    walk.SetType(CActivity::eActivityOther);
    walk.SetDescription(L"Dog walk");
    walk.GetNutrientData().SetCalories(300);
    walk.SetNumUnits(40);
    return dataLayer.Save(&eve, 0) && dataLayer.Save(&walk, 0, 0, 0);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    const std::string action = argv[2];
    if (action == "add" && !AddRecords(argv[1])) {
        std::fprintf(stderr, "nlsyncnotice: cannot store the records\n");
        return 3;
    }
    const uint32_t message = action == "close" ? 0x0010 : 0x0402;
    return platform::SendMessageToWindow("Nutrilog", message, 0, 0, 20000) ? 0 : 1;
}
