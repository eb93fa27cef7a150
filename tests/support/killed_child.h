#pragma once
// A child process that makes numbered changes and reports each one through a
// pipe as it returns, killed (SIGKILL) at a moment the caller picks: after a
// number of reports and a pause. For the crash tests of the saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace quorim::testing {

// In the child: reports change `seq` done; ends the child when the parent is gone.
inline void ReportDone(int reportFd, int seq) {
  if (write(reportFd, &seq, sizeof seq) != static_cast<ssize_t>(sizeof seq)) _exit(4);
}

// Forks `child` (given the pipe to report on; it never returns), waits for
// `reportsFirst` reports (fewer when it dies first), then `pauseMicros`, and
// kills it. `reported` gets every number it reported, in order. Fails when
// the child ended by itself.
inline ::testing::AssertionResult RunUntilKilled(const std::function<void(int reportFd)>& child,
                                                 int reportsFirst, int pauseMicros,
                                                 std::vector<int>& reported) {
  int fds[2];
  if (pipe(fds) != 0) return ::testing::AssertionFailure() << "no pipe";
  const pid_t pid = fork();
  if (pid < 0) return ::testing::AssertionFailure() << "no child";
  if (pid == 0) {
    close(fds[0]);
    child(fds[1]);
    _exit(5);
  }
  close(fds[1]);
  auto take = [&] {
    int seq = 0;
    if (read(fds[0], &seq, sizeof seq) != static_cast<ssize_t>(sizeof seq)) return false;
    reported.push_back(seq);
    return true;
  };
  for (int wanted = reportsFirst; wanted > 0 && take(); --wanted) {
  }
  usleep(static_cast<useconds_t>(pauseMicros));
  kill(pid, SIGKILL);
  int status = 0;
  const bool reaped = waitpid(pid, &status, 0) == pid;
  while (take()) {
  }
  close(fds[0]);
  if (!reaped || !WIFSIGNALED(status)) {
    return ::testing::AssertionFailure() << "the child ended by itself: " << status;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace quorim::testing
