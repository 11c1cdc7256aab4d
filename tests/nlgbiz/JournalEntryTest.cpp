/*
 * Checks that an entry counts as blank only while none of its readings is set, each case setting
 * one reading on an entry that already has an owner, a date and a description.
 */
#include "JournalEntry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct BlankCase
{
    const char* name;
    // Sets up one case's entry; it is held as a function so each case can call a different setter.
    std::function<void(CJournalEntry&)> fill;
    bool blank;
};

class JournalEntryBlankTest : public ::testing::TestWithParam<BlankCase>
{
};

TEST_P(JournalEntryBlankTest, IsBlankOnlyWithoutAnyReading)
{
    CJournalEntry entry;
    // Which day and whose entry it is are no readings.
    entry.SetProfileId(3);
    entry.SetEntryDate(39598);
    entry.SetDescription(L"unused");
    GetParam().fill(entry);
    EXPECT_EQ(GetParam().blank, entry.IsBlank() != 0);
}

// An empty blood-pressure text still counts as blank, while any set number counts as a reading,
// even a glucose of −1.
INSTANTIATE_TEST_SUITE_P(
    JournalEntry, JournalEntryBlankTest,
    ::testing::Values(BlankCase{"Nothing", [](CJournalEntry&) {}, true},
                      BlankCase{"EmptyBp", [](CJournalEntry& e) { e.SetBp(L""); }, true},
                      BlankCase{"Weight", [](CJournalEntry& e) { e.SetWeight(150.5f); }, false},
                      BlankCase{"Sleep", [](CJournalEntry& e) { e.SetSleep(7); }, false},
                      BlankCase{"Pulse", [](CJournalEntry& e) { e.SetPulse(60); }, false},
                      BlankCase{"Insulin", [](CJournalEntry& e) { e.SetInsulin(0.5f); }, false},
                      BlankCase{"Glucose", [](CJournalEntry& e) { e.SetGlucose(-1); }, false},
                      BlankCase{"Bp", [](CJournalEntry& e) { e.SetBp(L"120/80"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
