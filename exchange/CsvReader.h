#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Turns the bytes of a comma-separated file into one flat list of fields, in file order; records are
// taken from it by counting fields, not by lines.
class CCsvReader
{
public:
    struct Field
    {
        QString text;
        // The line (from 1) the field starts on, to name a refused record.
        int line;
    };

    // The file's text: UTF-8 when the bytes are valid UTF-8 (a byte-order mark skipped), else
    // Windows-1252, what the older program wrote. Nothing for a file holding a zero byte: not a text file.
    static std::optional<QString> Decode(const QByteArray& bytes);

    // Carriage returns, line feeds, blanks and commas between fields are skipped, so an empty field
    // keeps its place only when quoted (""). An unquoted field ends at a comma or a line end and loses
    // its trailing blanks and any quotes around it. Inside a quoted field "" is one quote, and a quote
    // not followed by a comma, a line end or the end of the text is taken literally, so that files whose
    // quotes were never doubled read as they always did.
    static std::vector<Field> Split(const QString& text);
};
