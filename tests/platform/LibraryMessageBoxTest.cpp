/*
 * Checks LibraryMessageBox in a program that exports no host function. Without a hook, it writes
 * "caption: text" to standard error and answers kIdOk. A hook that is set takes the call instead
 * and writes nothing. TearDown clears the hook so each test starts without one.
 */
#include "LibraryMessageBox.h"

#include "StderrCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using platformtest::StderrCapture;

namespace {

struct Asked
{
    std::string text;
    std::string caption;
    unsigned flags = 0;
};
// Filled by AnswerNo, so the test can check what reached the hook.
Asked asked;

int AnswerNo(const char* text, const char* caption, unsigned flags)
{
    asked = {text, caption, flags};
    return kIdNo;
}

class LibraryMessageBoxTest : public ::testing::Test
{
protected:
    void TearDown() override { SetLibraryMessageBoxHook(nullptr); }
};

TEST_F(LibraryMessageBoxTest, WithoutHostTheTextGoesToStandardError)
{
    StderrCapture capture;
    EXPECT_EQ(LibraryMessageBox("Synchronisation failed.", "Nutrilog", kMbOk | kMbIconError), kIdOk);
    EXPECT_EQ(capture.Text(), "Nutrilog: Synchronisation failed.\n");
}

TEST_F(LibraryMessageBoxTest, HookAnswersInsteadAndCanBeRemoved)
{
    SetLibraryMessageBoxHook(&AnswerNo);
    {
        StderrCapture capture;
        EXPECT_EQ(LibraryMessageBox("Replace the log?", "Nutrilog", kMbYesNo | kMbIconQuestion), kIdNo);
        EXPECT_EQ(capture.Text(), "");
    }
    EXPECT_EQ(asked.text, "Replace the log?");
    EXPECT_EQ(asked.caption, "Nutrilog");
    // The combined flags reach the hook unchanged.
    EXPECT_EQ(asked.flags, 0x24u);

    SetLibraryMessageBoxHook(nullptr);
    StderrCapture capture;
    // With the hook removed, even a yes/no question goes to standard error and answers kIdOk.
    EXPECT_EQ(LibraryMessageBox("again", "Nutrilog", kMbYesNo), kIdOk);
    EXPECT_EQ(capture.Text(), "Nutrilog: again\n");
}

} // namespace
