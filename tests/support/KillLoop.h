#pragma once
// The kill loop: a child process works on the data folder (saving, playing) and is
// killed with SIGKILL at a chosen moment, as a phone kills a game; the parent then
// looks at what the child left on disk.
//
//   const auto took = KillLoop::RunToEnd(work);            // how long the work takes
//   const KillLoop::Outcome o = KillLoop::RunAndKill(work, took / 2);
//
// `work` runs in the child, which is a copy of the parent at the fork (a running
// headless game included: it has no threads). It calls `ready` once the part
// worth killing begins; the delay counts from there. When `work` returns the child
// ends at once (_exit), never running the parent's test machinery.
#include <chrono>
#include <functional>
#include <string>

namespace KillLoop {

using Work = std::function<void(const std::function<void()>& ready)>;

struct Outcome {
  bool killed = false;  // false: the work ended by itself before the kill
  std::string problem;  // empty when the child could be started, signalled and reaped
};

Outcome RunAndKill(const Work& work, std::chrono::microseconds delay);
// The work run to its end in a child; the time from `ready` to the child's end.
std::chrono::microseconds RunToEnd(const Work& work);

}  // namespace KillLoop
