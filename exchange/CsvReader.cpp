/*
 * Decodes a file's bytes and splits the text into fields, each tagged with the line it starts on.
 * Split scans character by character, skipping separators and line ends, and hands each field to
 * ReadQuoted or ReadUnquoted. Both return the position just after the field. Line ends between
 * fields are counted by Split, and those inside a quoted field by ReadQuoted.
 */
#include "CsvReader.h"

#include <QStringDecoder>

namespace {

bool IsLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Moves past a quoted field whose opening quote is at pos; appends its text.
qsizetype ReadQuoted(const QString& text, qsizetype pos, QString& out, int& line)
{
    const qsizetype size = text.size();
    for (++pos; pos < size; ++pos) {
        const QChar c = text[pos];
        if (c == u'"') {
            // A doubled quote adds one literal quote and never ends the field.
            if (pos + 1 < size && text[pos + 1] == u'"') {
                out += u'"';
                ++pos;
                continue;
            }
            if (pos + 1 >= size)
                return size;
            const QChar next = text[pos + 1];
            // The returned position is the separator itself, which Split then skips.
            if (next == u',' || IsLineEnd(next))
                return pos + 1;
        }
        // A CRLF pair counts once, at its line feed, and a lone CR also counts as a line end.
        if (c == u'\n' || (c == u'\r' && (pos + 1 >= size || text[pos + 1] != u'\n')))
            ++line;
        out += c;
    }
    return size;
}

qsizetype ReadUnquoted(const QString& text, qsizetype pos, QString& out)
{
    const qsizetype size = text.size();
    qsizetype end = pos;
    while (end < size && text[end] != u',' && !IsLineEnd(text[end]))
        ++end;
    out = text.mid(pos, end - pos);
    qsizetype keep = out.size();
    // Trailing blanks go first, then trailing quotes, so the text 12" followed by blanks reads as
    // 12.
    while (keep > 0 && out[keep - 1].isSpace())
        --keep;
    out.truncate(keep);
    qsizetype first = 0;
    while (first < out.size() && out[first] == u'"')
        ++first;
    qsizetype last = out.size();
    while (last > first && out[last - 1] == u'"')
        --last;
    out = out.mid(first, last - first);
    return end;
}

} // namespace

std::optional<QString> CCsvReader::Decode(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // Any invalid UTF-8 sequence sends the whole file to Windows-1252. The byte-order mark is
    // removed only on this path.
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    QStringDecoder ansi("windows-1252");
    // The Windows-1252 codec may be missing from the Qt build, so Latin-1 is the last fallback.
    if (ansi.isValid())
        return ansi(bytes);
    return QString::fromLatin1(bytes);
}

std::vector<CCsvReader::Field> CCsvReader::Split(const QString& text)
{
    std::vector<Field> fields;
    const qsizetype size = text.size();
    int line = 1;
    qsizetype pos = 0;
    while (pos < size) {
        const QChar c = text[pos];
        if (c == u'\n' || (c == u'\r' && (pos + 1 >= size || text[pos + 1] != u'\n')))
            ++line;
        if (IsLineEnd(c) || c == u' ' || c == u',') {
            ++pos;
            continue;
        }
        Field field{QString(), line};
        if (c == u'"')
            pos = ReadQuoted(text, pos, field.text, line);
        else
            pos = ReadUnquoted(text, pos, field.text);
        fields.push_back(std::move(field));
    }
    return fields;
}
