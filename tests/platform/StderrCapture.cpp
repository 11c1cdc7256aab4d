/*
 * Points file descriptor 2 at a fresh scratch file while the object lives and restores the saved
 * descriptor on destruction; Text reads back everything written so far.
 */
#include "StderrCapture.h"

#include "TestHome.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace platformtest {

StderrCapture::StderrCapture() : file_(testsupport::MakeScratchDir("stderr") / "stderr.txt")
{
    // Flushing first sends text still in the stdio buffer to the old stderr, not into the capture.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
}

StderrCapture::~StderrCapture()
{
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

std::string StderrCapture::Text() const
{
    // Without this flush, text still buffered by stdio would be missing from what is read.
    std::fflush(stderr);
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace platformtest
