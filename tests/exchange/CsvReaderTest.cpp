/*
 * Checks three pieces of the CSV import path: splitting text into fields, turning raw file bytes
 * into text, and reading dates and times. Each group is a table of cases fed to a parameterised
 * test, with each row's name becoming the test's name. Split fields carry both their text and the
 * line they start on. The helper Texts drops the line so the tables compare texts only, and one
 * separate test checks the lines. The date reader is built from every date cell of a file plus a
 * locale, and then reads single values.
 */
#include "CsvReader.h"
#include "CsvDateReader.h"

#include <gtest/gtest.h>

namespace {

// One row of the split table. The lambda at the end of the instantiation uses name as the test
// suffix, so it must be unique and use only letters, digits or underscores.
struct SplitCase
{
    const char* name;
    const char* text;
    std::vector<QString> fields;
};

// Keeps only each field's text, in order, so a case's expected list leaves out line numbers.
std::vector<QString> Texts(const QString& text)
{
    std::vector<QString> out;
    for (const CCsvReader::Field& field : CCsvReader::Split(text))
        out.push_back(field.text);
    return out;
}

class SplitTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitTest, GivesTheFields)
{
    // The literals are converted with fromUtf8 so that the NonAscii case reaches the splitter as
    // the characters written in the table.
    EXPECT_EQ(Texts(QString::fromUtf8(GetParam().text)), GetParam().fields);
}

// The rows pin these rules. A quoted field keeps commas and line ends. A doubled quote becomes one
// quote. A quote followed by neither a comma nor a line end is kept as text, as in "6" sub. CRLF,
// LF and CR alone each end a record. An empty quoted field is kept but an empty unquoted one is
// dropped, so a,,b gives two fields. Blanks around unquoted fields are trimmed. 3,5 gives two
// numbers, not one decimal.
INSTANTIATE_TEST_SUITE_P(
    Csv, SplitTest,
    testing::Values(SplitCase{"CommaInsideQuotes", "\"a, b\",\"c\"\r\n", {"a, b", "c"}},
                    SplitCase{"DoubledQuote", "\"6\"\" sub, toasted\",\"x\"\r\n", {"6\" sub, toasted", "x"}},
                    // What the older program wrote: the quote never doubled.
                    SplitCase{"UndoubledQuote", "\"6\" sub, toasted\",\"x\"\r\n", {"6\" sub, toasted", "x"}},
                    SplitCase{"CrLf", "\"a\",\"b\"\r\n\"c\",\"d\"\r\n", {"a", "b", "c", "d"}},
                    SplitCase{"BareLf", "\"a\",\"b\"\n\"c\",\"d\"\n", {"a", "b", "c", "d"}},
                    SplitCase{"BareLfUnquoted", "a,b\nc,d", {"a", "b", "c", "d"}},
                    SplitCase{"CrOnly", "\"a\",\"b\"\r\"c\",\"d\"\r", {"a", "b", "c", "d"}},
                    SplitCase{"EmptyQuotedFields", "\"\",\"\",\"x\"\r\n", {"", "", "x"}},
                    SplitCase{"EmptyUnquotedFieldVanishes", "a,,b\r\n", {"a", "b"}},
                    SplitCase{"QuoteAtTheEnd", "\"a\",\"b\"", {"a", "b"}},
                    SplitCase{"OneQuote", "\"\"\"\",x", {"\"", "x"}},
                    SplitCase{"LineEndInsideQuotes", "\"two\r\nlines\",x", {"two\r\nlines", "x"}},
                    SplitCase{"TrailingBlankUnquoted", "Date ,Time\r\n", {"Date", "Time"}},
                    SplitCase{"LeadingBlanksDropped", "  a,  b", {"a", "b"}},
                    SplitCase{"UnquotedDecimalComma", "3,5,x", {"3", "5", "x"}},
                    SplitCase{"NonAscii", "\"Crème brûlée\",\"Bœuf\"", {"Crème brûlée", "Bœuf"}},
                    SplitCase{"Empty", "", {}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(CsvReader, FieldsKnowTheirLine)
{
    const auto fields = CCsvReader::Split(QStringLiteral("\"h\"\r\n\"two\nlines\",\"a\"\n\"b\"\r\"c\""));
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0].line, 1);
    EXPECT_EQ(fields[1].line, 2);
    EXPECT_EQ(fields[2].line, 3);
    EXPECT_EQ(fields[3].line, 4);
    EXPECT_EQ(fields[4].line, 5);
}

// An empty text means the bytes are refused as not being text at all.
struct DecodeCase
{
    const char* name;
    QByteArray bytes;
    std::optional<QString> text;
};

class DecodeTest : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeTest, GivesTheText)
{
    // Valid UTF-8 is read as UTF-8 with a leading byte order mark removed. Other bytes are read as
    // Windows-1252, so both spellings of the same word give the same text. A zero byte anywhere
    // refuses the whole input.
    EXPECT_EQ(CCsvReader::Decode(GetParam().bytes), GetParam().text);
}

// The ZeroByte row passes its length explicitly because building a QByteArray from a plain char
// pointer stops at the first zero byte and would lose the part after it.
INSTANTIATE_TEST_SUITE_P(
    Csv, DecodeTest,
    testing::Values(DecodeCase{"Utf8", QByteArray("Cr\xC3\xA8me \xE2\x82\xAC"), QString::fromUtf8("Crème €")},
                    DecodeCase{"Utf8WithByteOrderMark", QByteArray("\xEF\xBB\xBF\"Date\""),
                               QStringLiteral("\"Date\"")},
                    DecodeCase{"Windows1252", QByteArray("Cr\xE8me \x80"), QString::fromUtf8("Crème €")},
                    DecodeCase{"ZeroByte", QByteArray("\"Date\"\0\"Time\"", 14), std::nullopt},
                    DecodeCase{"Ascii", QByteArray("a,b"), QStringLiteral("a,b")}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// dates stands for the date column of one file. first is what its first entry must read as.
struct DateCase
{
    const char* name;
    QLocale::Language language;
    QLocale::Territory territory;
    QStringList dates;
    QDate first;
};

class DateOrderTest : public testing::TestWithParam<DateCase>
{
};

// Only the first date is read, but the reader saw the whole list. A later value that only fits one
// order decides the order for the first. For example, in a UK locale 4/3/2026 would be day-first,
// but 4/13/2026 can only be month-first, so 4/3 reads as the 3rd of April.
TEST_P(DateOrderTest, IsDecidedForTheWholeFile)
{
    const DateCase& c = GetParam();
    const CCsvDateReader reader(c.dates, QLocale(c.language, c.territory));
    EXPECT_EQ(reader.Date(c.dates.front()), c.first);
}

// Two-digit years go to this century or the last: 26 reads as 2026 and 31 as 1931. The ISO form
// reads the same under any locale.
INSTANTIATE_TEST_SUITE_P(
    Csv, DateOrderTest,
    testing::Values(
        DateCase{"DayFirstOwnFile",
                 QLocale::German,
                 QLocale::Germany,
                 {"03.04.2026", "25.12.2026"},
                 QDate(2026, 4, 3)},
        DateCase{"DayFirstTwoDigitYear", QLocale::German, QLocale::Germany, {"03.04.26"}, QDate(2026, 4, 3)},
        DateCase{
            "TwoDigitYearBefore1930", QLocale::German, QLocale::Germany, {"03.04.31"}, QDate(1931, 4, 3)},
        DateCase{"BritishOwnFile",
                 QLocale::English,
                 QLocale::UnitedKingdom,
                 {"03/04/2026", "13/04/2026"},
                 QDate(2026, 4, 3)},
        // An old US file in a day-first locale: 4/13 cannot be day-first, so the whole file is US.
        DateCase{"UsFileInDayFirstLocale",
                 QLocale::English,
                 QLocale::UnitedKingdom,
                 {"4/3/2026", "4/13/2026"},
                 QDate(2026, 4, 3)},
        DateCase{"UsOwnFile",
                 QLocale::English,
                 QLocale::UnitedStates,
                 {"4/3/26", "12/31/2026"},
                 QDate(2026, 4, 3)},
        DateCase{"Iso", QLocale::German, QLocale::Germany, {"2026-04-03"}, QDate(2026, 4, 3)}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

// The date list is empty because only Time is exercised. The locale's own form is accepted
// (12-hour with PM for the US, dots for Finland), as are plain 24-hour forms with or without
// seconds. A word such as noon gives no time.
TEST(CsvDateReader, ReadsTimesInTheUsersFormatAndTheCommonOnes)
{
    const CCsvDateReader us({}, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.Time("11:59 PM"), QTime(23, 59));
    EXPECT_EQ(us.Time("8:05"), QTime(8, 5));
    EXPECT_EQ(us.Time("08:05:30"), QTime(8, 5, 30));
    EXPECT_EQ(us.Time("noon"), std::nullopt);
    const CCsvDateReader finnish({}, QLocale(QLocale::Finnish, QLocale::Finland));
    EXPECT_EQ(finnish.Time("23.59"), QTime(23, 59));
}

} // namespace
