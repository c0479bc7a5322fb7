/*
 * Forks a child for the given work, learns over a pipe when the work calls ready, and then either
 * kills the child after a delay or waits for its end. Both entry points go through Start, so both
 * count time from ready and not from the fork.
 */
#include "support/KillLoop.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace KillLoop {
namespace {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  std::string problem;
};

// Forks a child that runs `work` and ends; returns once it has called ready.
Child Start(const Work& work) {
  int ready[2];
  if (pipe(ready) != 0) return {-1, "no pipe"};
  std::fflush(nullptr);  // or the child's exit would write the parent's buffered output twice
  const pid_t pid = fork();
  if (pid < 0) return {-1, "no fork"};
  if (pid == 0) {
    close(ready[0]);
    work([fd = ready[1]] { (void)!write(fd, "r", 1); });
    _exit(0);
  }
  // With this write end left open, read would never see end of file when the child ends without
  // calling ready, and the parent would hang.
  close(ready[1]);
  char byte = 0;
  const bool signalled = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (!signalled) {
    waitpid(pid, nullptr, 0);
    return {-1, "the child ended before it was ready"};
  }
  return {pid, {}};
}

}  // namespace

Outcome RunAndKill(const Work& work, std::chrono::microseconds delay) {
  const Child child = Start(work);
  if (child.pid < 0) return {false, child.problem};
  std::this_thread::sleep_for(delay);
  ::kill(child.pid, SIGKILL);
  // Until waitpid reaps it the child keeps its pid, so a kill that comes too late hits no other
  // process.
  int status = 0;
  if (waitpid(child.pid, &status, 0) != child.pid) return {false, "the child could not be reaped"};
  if (WIFSIGNALED(status)) return {true, {}};
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {false, {}};
  return {false, "the child failed with status " + std::to_string(status)};
}

std::chrono::microseconds RunToEnd(const Work& work) {
  const Child child = Start(work);
  const auto start = Clock::now();
  if (child.pid < 0) return {};
  waitpid(child.pid, nullptr, 0);
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
}

}  // namespace KillLoop
