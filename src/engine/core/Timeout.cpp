#include "engine/core/Timeout.h"

#include <exception>

namespace eng {

bool TimeoutAwaiter::await_ready() {
  timer_.await_ready();
  return Finish();
}

bool TimeoutAwaiter::Poll() { return Finish(); }

// True once the inner wait finished or the time ran out; a wait cut short is
// destroyed here, never to be stepped again.
bool TimeoutAwaiter::Finish() {
  if (inner_.Step()) {
    finished_ = true;
    return true;
  }
  if (!timer_.Poll()) return false;
  inner_ = Routine();
  return true;
}

bool TimeoutAwaiter::await_resume() const {
  if (auto error = inner_.Error()) std::rethrow_exception(error);
  return finished_;
}

std::string TimeoutAwaiter::Describe() const {
  return "timeout [" + timer_.Describe() + "] > " + inner_.Describe();
}

}  // namespace eng
