/*
 * Converts a RegistryTree to and from the readable text form described in the header.
 * FormatRegistry walks the tree's keys in map order and writes each section through AppendKey,
 * AppendData and the escaping helpers. ParseRegistry splits the text into trimmed lines and hands
 * each value line to the section opened by the last readable header. The readers work on a
 * string_view that they shorten as they consume it, and each returns nullopt on any malformed
 * part, so the caller drops the whole line.
 */
#include "RegistryText.h"

#include "Utf16.h"

#include <charconv>
#include <cstdio>

namespace platform {
namespace {

// --- writing ---

void AppendEscaped(std::string& out, unsigned char c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    }
    // Other control bytes and DEL become \xHH; for example, 0x1f becomes \x1f, which together with
    // its terminator fills code[5]. Bytes from 0x80 up pass unchanged, so UTF-8 sequences stay
    // intact.
    if (c < 0x20 || c == 0x7f) {
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02x", c);
        out += code;
    } else {
        out += static_cast<char>(c);
    }
}

void AppendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    for (const unsigned char c : text)
        AppendEscaped(out, c);
    out += '"';
}

void AppendHex(std::string& out, const std::vector<uint8_t>& bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        char hex[4];
        // Each byte gets two lowercase digits, with a comma before every byte but the first: {1,
        // 2, 255} gives 01,02,ff, and empty data gives nothing.
        std::snprintf(hex, sizeof hex, i ? ",%02x" : "%02x", bytes[i]);
        out += hex;
    }
}

// The UTF-8 text of a string value, when the bytes are exactly that text plus its terminator.
std::optional<std::string> TextForm(const RegValue& value)
{
    const auto units = TextOfUtf16Le(value.data);
    // The length check rejects inner zeros, a missing terminator and trailing bytes. "AB" needs (2
    // + 1) * 2 = 6 bytes. The units A, 0, B, 0 (8 bytes) stop at the first zero after one unit,
    // and 4 is not 8, so they go to hex. Empty data also fails (2 is not 0).
    if (!units || (units->size() + 1) * 2 != value.data.size())
        return std::nullopt;
    return Utf8FromUtf16(*units);
}

void AppendData(std::string& out, const RegValue& value)
{
    const auto type = value.type;
    // Only four-byte Dwords take the dword: form. Any other length goes on to hex, so no byte is
    // lost or invented.
    if (type == RegType::Dword && value.data.size() == 4) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "dword:%08x", static_cast<unsigned>(DwordOf(value.data)));
        out += hex;
        return;
    }
    if (type == RegType::String || type == RegType::ExpandString) {
        // A string that fails TextForm, for example one holding a lone surrogate, drops through to
        // hex with its type number.
        if (const auto text = TextForm(value)) {
            out += type == RegType::ExpandString ? "expand:" : "";
            AppendQuoted(out, *text);
            return;
        }
    }
    char prefix[24];
    // Binary uses a plain hex:, and any other type writes its number, for example hex(1): for type
    // 1. The 24 bytes hold the longest form, hex(ffffffff):.
    std::snprintf(prefix, sizeof prefix,
                  type == RegType::Binary ? "hex:" : "hex(%x):", static_cast<unsigned>(type));
    out += prefix;
    AppendHex(out, value.data);
}

void AppendKey(std::string& out, const RegistryKey& key)
{
    // The leading newline leaves a blank line before each section. The path goes out unescaped,
    // just as ParseRegistry reads it between the brackets.
    out += "\n[" + key.path + "]\n";
    for (const auto& [name, value] : key.values) {
        // The empty name is the key's default value, written as @.
        if (name.empty())
            out += '@';
        else
            AppendQuoted(out, name);
        out += '=';
        AppendData(out, value);
        out += '\n';
    }
}

// --- reading ---

bool Consume(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::string_view Trimmed(std::string_view text)
{
    // Strips spaces, tabs and the \r of CRLF lines from both ends; an all-blank line becomes
    // empty.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

template <typename Number> bool ReadHex(std::string_view text, Number& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
    // The whole text must be hex digits, with no sign and no 0x, and the value must fit Number:
    // for a uint8_t, "1ff" is out of range and fails.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::optional<char> ReadEscape(std::string_view& text)
{
    if (text.empty())
        return std::nullopt;
    const char c = text.front();
    text.remove_prefix(1);
    switch (c) {
    case '"':
    case '\\':
        return c;
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    }
    // Only \x followed by exactly two hex digits is left; any other escape makes the line
    // unreadable.
    uint8_t code = 0;
    if (c != 'x' || text.size() < 2 || !ReadHex(text.substr(0, 2), code))
        return std::nullopt;
    text.remove_prefix(2);
    return static_cast<char>(code);
}

std::optional<std::string> ReadQuoted(std::string_view& text)
{
    if (!Consume(text, "\""))
        return std::nullopt;
    std::string out;
    while (!text.empty()) {
        const char c = text.front();
        text.remove_prefix(1);
        // An unescaped quote ends the text; running out of text before one fails.
        if (c == '"')
            return out;
        const auto next = c == '\\' ? ReadEscape(text) : std::optional<char>(c);
        if (!next)
            return std::nullopt;
        out += *next;
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadBytes(std::string_view text)
{
    std::vector<uint8_t> bytes;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        uint8_t byte = 0;
        // Each field may have spaces around it and must be one or two hex digits. " 01, ff" reads
        // as {1, 255}, while the empty field in "01,,02" fails the line. Empty text gives zero
        // bytes.
        if (!ReadHex(Trimmed(text.substr(0, comma)), byte))
            return std::nullopt;
        bytes.push_back(byte);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return bytes;
}

std::optional<RegValue> ReadString(std::string_view text, RegType type)
{
    const auto quoted = ReadQuoted(text);
    // Nothing may follow the closing quote, and the text must be valid UTF-8. The stored bytes get
    // their zero terminator back.
    const auto units = quoted && text.empty() ? Utf16FromUtf8(*quoted) : std::nullopt;
    if (!units)
        return std::nullopt;
    return RegValue{type, TerminatedUtf16Le(*units)};
}

std::optional<RegValue> ReadDword(std::string_view text)
{
    uint32_t number = 0;
    // Accepts at most eight hex digits, for example 2a or 0000002a for 42.
    if (text.size() > 8 || !ReadHex(text, number))
        return std::nullopt;
    return RegValue{RegType::Dword, DwordBytes(number)};
}

std::optional<RegValue> ReadTypedHex(std::string_view text)
{
    const size_t close = text.find("):");
    uint32_t type = 0;
    // For hex(1):41,00 the text here is "1):41,00": close is 1, the type is 1, and the bytes start
    // after "):".
    if (close == std::string_view::npos || !ReadHex(text.substr(0, close), type))
        return std::nullopt;
    auto bytes = ReadBytes(text.substr(close + 2));
    return bytes ? std::optional(RegValue{static_cast<RegType>(type), std::move(*bytes)}) : std::nullopt;
}

std::optional<RegValue> ReadData(std::string_view text)
{
    // A leading quote means a plain String; every other form needs one of the prefixes below.
    if (text.starts_with('"'))
        return ReadString(text, RegType::String);
    if (Consume(text, "expand:"))
        return ReadString(text, RegType::ExpandString);
    if (Consume(text, "dword:"))
        return ReadDword(text);
    if (Consume(text, "hex("))
        return ReadTypedHex(text);
    if (Consume(text, "hex:")) {
        auto bytes = ReadBytes(text);
        return bytes ? std::optional(RegValue{RegType::Binary, std::move(*bytes)}) : std::nullopt;
    }
    return std::nullopt;
}

void ReadValueLine(std::string_view line, RegistryKey& key)
{
    // No spaces are allowed around '='. A repeated name, in any ASCII case, replaces the earlier
    // value through Set, which keeps the first spelling and position.
    std::optional<std::string> name = Consume(line, "@") ? std::optional(std::string()) : ReadQuoted(line);
    if (!name || !Consume(line, "="))
        return;
    if (auto value = ReadData(line))
        key.Set(*name, std::move(*value));
}

} // namespace

std::string FormatRegistry(const RegistryTree& tree)
{
    std::string out = "; Nutrilog registry\n";
    // Map order puts each parent before its children. The root is written only when it has values,
    // but every other key is written even when empty, so empty keys come back on reading.
    for (const auto& [folded, key] : tree.Keys())
        if (!folded.empty() || !key.values.empty())
            AppendKey(out, key);
    return out;
}

RegistryTree ParseRegistry(std::string_view text)
{
    RegistryTree tree;
    RegistryKey* section = nullptr;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a further newline, the rest of the text is the last line.
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.starts_with(';') || line.starts_with('#'))
            continue;
        // A header that Normalize rejects clears section, so the value lines up to the next good
        // header are dropped, as are value lines before any header. [] selects the root, and a
        // header naming an existing key keeps that key's stored case.
        if (line.starts_with('[') && line.ends_with(']')) {
            const auto path = RegistryTree::Normalize(std::string(line.substr(1, line.size() - 2)));
            section = path ? &tree.Create(*path) : nullptr;
        } else if (section) {
            ReadValueLine(line, *section);
        }
    }
    return tree;
}

} // namespace platform
