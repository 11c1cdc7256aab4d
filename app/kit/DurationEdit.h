#pragma once

#include <QTimeEdit>

// The duration of an exercise or other activity, edited as a time of day "HH:mm" on day 0 of the OLE
// calendar (30 December 1899): hours = minutes / 60, minutes = minutes % 60, read back as hours × 60 +
// minutes. The longest duration is therefore 23:59, 1439 minutes.
class CDurationEdit : public QTimeEdit
{
    Q_OBJECT

public:
    static constexpr int kMaxMinutes = 23 * 60 + 59;

    explicit CDurationEdit(QWidget* parent = nullptr);

    // Values outside 0 to kMaxMinutes are held at the nearest end.
    void SetMinutes(int minutes);
    int Minutes() const;

    // The duration as an OLE date of day 0 and back.
    static double ToOleDate(int minutes);
    static int FromOleDate(double oleDate);
};
