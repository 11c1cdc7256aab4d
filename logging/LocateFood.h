#pragma once

class CDialogContext;
class QWidget;

// The one way a food is picked from the food database: step 1 chooses how to look, step 2 lists what
// was found. Nothing is written.
class CLocateFood
{
public:
    // The chosen food's RefID; 0 when cancelled; -1 when the user chose to type the meal in (never with
    // the manual option hidden).
    static constexpr int kCancelled = 0;
    static constexpr int kManualEntry = -1;

    explicit CLocateFood(CDialogContext& context) : m_context(context) {}

    int LocateFood(QWidget* parent, bool hideManualEntry);

private:
    CDialogContext& m_context;
};
