/*
 * Forks a child joined to the parent by two pipes, one each way, over which single bytes serve as
 * the Ready and Go signals. The parent reaps the child in Wait, or else kills and reaps it on
 * destruction.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <exception>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platformtest {
namespace {

// Retries a poll cut short by a signal. A timeout, a poll error, or a closed writing end (where
// read returns 0) all give false.
bool ReadByte(int fd, int timeoutMs)
{
    pollfd entry{fd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    char byte = 0;
    return ready > 0 && ::read(fd, &byte, 1) == 1;
}

void WriteByte(int fd)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(fd, &byte, 1);
}

// An exception escaping the body becomes exit code 99 instead of unwinding in the child.
int RunBody(const ChildProcess::Body& body, ChildChannel& channel)
{
    try {
        return body(channel);
    } catch (...) {
        return 99;
    }
}

} // namespace

void ChildChannel::Ready()
{
    WriteByte(toParent_);
}

bool ChildChannel::AwaitGo(int timeoutMs)
{
    return ReadByte(fromParent_, timeoutMs);
}

ChildProcess::ChildProcess(Body body)
{
    int up[2];
    int down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0)
        std::terminate();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(up[0]);
        ::close(down[1]);
        ChildChannel channel(up[1], down[0]);
        // _exit: the child must not run the test framework's or the statics' clean-up a second time.
        ::_exit(RunBody(body, channel));
    }
    ::close(up[1]);
    ::close(down[0]);
    fromChild_ = up[0];
    toChild_ = down[1];
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0) {
        Kill();
        Wait();
    }
    ::close(fromChild_);
    ::close(toChild_);
}

bool ChildProcess::WaitReady(int timeoutMs)
{
    return ReadByte(fromChild_, timeoutMs);
}

void ChildProcess::Go()
{
    WriteByte(toChild_);
}

int ChildProcess::Wait()
{
    if (pid_ <= 0)
        return -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Clearing the pid makes a second Wait return −1 and keeps the destructor from killing or
    // reaping again.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ChildProcess::Kill()
{
    // The guard matters: kill with −1 would signal every process the user may signal.
    if (pid_ > 0)
        ::kill(pid_, SIGKILL);
}

} // namespace platformtest
