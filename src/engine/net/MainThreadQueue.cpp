/*
 * Posted functions wait in one vector under a mutex, which is released before they run.
 */
#include "engine/net/MainThreadQueue.h"

#include <utility>

namespace eng {

MainThreadQueue& MainThreadQueue::Instance() {
  static auto* queue = new MainThreadQueue;  // never destroyed: a worker may post at exit
  return *queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(work));
}

void MainThreadQueue::RunPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so work may call Post without deadlock.
    batch.swap(posted_);
  }
  for (auto& work : batch) work();
}

void MainThreadQueue::Clear() {
  // Declared before the lock, so the functions are destroyed after the mutex is released.
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(posted_);
}

bool MainThreadQueue::IsEmpty() const {
  std::lock_guard lock(mutex_);
  return posted_.empty();
}

}  // namespace eng
