#pragma once

#include <filesystem>
#include <string>

namespace platformtest {

// Sends standard error to a file while it lives, so a test can read what was written there.
class StderrCapture
{
public:
    StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    ~StderrCapture();

    std::string Text() const;

private:
    std::filesystem::path file_;
    int saved_ = -1;
};

} // namespace platformtest
