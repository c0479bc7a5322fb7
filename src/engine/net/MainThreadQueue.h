#pragma once
// Work handed to the main loop from anywhere: a worker thread posts a function, the
// frame loop runs everything posted so far once per frame (App's frame, step 4b),
// so the game only ever sees network answers on its own thread. A function posted
// while the queue runs waits for the next frame.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
 public:
  static MainThreadQueue& Instance();

  // Thread-safe.
  void Post(std::function<void()> work);
  // Main thread: runs what was posted before this call, in posting order.
  void RunPosted();
  // Main thread, at shutdown and between tests: drops what waits, unrun.
  void Clear();
  bool IsEmpty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace eng
