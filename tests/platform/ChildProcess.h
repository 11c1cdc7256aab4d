#pragma once

#include <functional>
#include <sys/types.h>

namespace platformtest {

// The child's side of the two pipes between a test and its forked child.
class ChildChannel
{
public:
    ChildChannel(int toParent, int fromParent) : toParent_(toParent), fromParent_(fromParent) {}
    // Tells the parent that the child reached the agreed point.
    void Ready();
    // Waits for the parent's Go(); false when it does not come in time.
    bool AwaitGo(int timeoutMs = 10000);

private:
    int toParent_;
    int fromParent_;
};

// A real second process for tests of what two processes share. The body runs in a forked child and its
// return value is the child's exit code; the body reports by exit code, not with test assertions, which
// would go nowhere. A child still running when the object goes is killed.
class ChildProcess
{
public:
    using Body = std::function<int(ChildChannel&)>;

    explicit ChildProcess(Body body);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t Pid() const { return pid_; }
    // True once the child called Ready().
    bool WaitReady(int timeoutMs = 10000);
    void Go();
    // The exit code, or 128 + the signal that ended the child.
    int Wait();
    void Kill();

private:
    pid_t pid_ = -1;
    int fromChild_ = -1;
    int toChild_ = -1;
};

} // namespace platformtest
