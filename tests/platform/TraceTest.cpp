/*
 * Checks that tracing writes nothing unless the trace environment variable is exactly "1". When it
 * is on, each Trace or TraceF call writes one newline-terminated line to standard error, read back
 * through StderrCapture.
 */
#include "Trace.h"

#include "StderrCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace platform;
using platformtest::StderrCapture;

namespace {

class TraceTest : public ::testing::Test
{
protected:
    // Unsetting the variable after each test keeps one test's setting from reaching the next.
    void TearDown() override { unsetenv("NUTRILOG_TRACE"); }
};

TEST_F(TraceTest, SilentUnlessTurnedOnExactly)
{
    // Only the exact text "1" turns tracing on; values that merely look true, including "11",
    // leave it off.
    const char* settings[] = {nullptr, "", "0", "true", "yes", "11"};
    for (const char* setting : settings) {
        SCOPED_TRACE(setting ? setting : "(unset)");
        if (setting)
            setenv("NUTRILOG_TRACE", setting, 1);
        else
            unsetenv("NUTRILOG_TRACE");
        StderrCapture capture;
        Trace("line");
        TraceF("%d", 42);
        EXPECT_FALSE(TraceEnabled());
        EXPECT_EQ(capture.Text(), "");
    }
}

TEST_F(TraceTest, WritesWholeLinesToStandardError)
{
    setenv("NUTRILOG_TRACE", "1", 1);
    // A 5000-character line checks that long formatted output is written whole, not cut short.
    const std::string longText(5000, 'x');
    StderrCapture capture;
    EXPECT_TRUE(TraceEnabled());
    Trace("opened nutrilog.db");
    // Text that already ends in a newline gets no second one.
    Trace("ends with its own newline\n");
    TraceF("%s: %d rows, %.1f kcal", "FoodItem", 12, 250.5);
    TraceF("%s", longText.c_str());
    EXPECT_EQ(capture.Text(), "opened nutrilog.db\n"
                              "ends with its own newline\n"
                              "FoodItem: 12 rows, 250.5 kcal\n" +
                                  longText + "\n");
}

} // namespace
