/*
 * Caps text length: a line edit through its maxLength, a plain text box through a contentsChange
 * handler that removes the newest characters past the limit.
 */
#include "TextLimits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

void CTextLimits::Limit(QLineEdit& field, int characters)
{
    field.setMaxLength(characters);
}

void CTextLimits::Limit(QPlainTextEdit& box, int characters)
{
    QTextDocument* document = box.document();
    QObject::connect(document, &QTextDocument::contentsChange, &box,
                     [document, characters](int position, int, int added) {
                         // The end of what was just typed or pasted goes; the text around it stays.
                         const int excess = document->characterCount() - 1 - characters;
                         if (excess <= 0 || added <= 0)
                             return;
                         QTextCursor cursor(document);
                         // Example: limit 10, text of 7, 5 pasted at 7: 12 characters, excess 2,
                         // so the cut runs from 10 to 12, the last two pasted.
                         cursor.setPosition(position + added - std::min(excess, added));
                         cursor.setPosition(position + added, QTextCursor::KeepAnchor);
                         cursor.removeSelectedText();
                     });
}
