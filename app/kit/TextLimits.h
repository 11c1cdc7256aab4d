#pragma once

class QLineEdit;
class QPlainTextEdit;

// How much text a field takes. A record travels to the desktop in one synchronisation packet of at most
// 260,000 bytes, its texts as UTF-16; these limits keep every record well inside it while no one typing
// would reach them.
class CTextLimits
{
public:
    static constexpr int kNotes = 100000;
    // Names, descriptions, servings, passwords and other one-line texts.
    static constexpr int kLine = 1000;

    static void Limit(QLineEdit& field, int characters = kLine);
    // A text box has no limit of its own: text past the limit (typed or pasted) is cut off.
    static void Limit(QPlainTextEdit& box, int characters = kNotes);
};
