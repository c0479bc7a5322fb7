#pragma once
// A time limit around any wait: a routine, a Completion, a tween, WaitUntil, a
// WaitForAll group.
//
//   const bool tapped = co_await eng::WithTimeout(proceed, 5);   // game seconds
//   if (!co_await eng::WithRealTimeout(saved, 10)) ShowSaveFailed();
//
// The result is true when the wait finished in time. When both happen on one
// frame, finishing wins. When the time runs out the inner wait is destroyed on the
// spot (a nested routine's locals with it), so nothing of it resumes later; a
// Completion it awaited may still be completed, to no one.
//
// The inner wait runs as a nested routine from the co_await on, so it is resumed
// on the same frames it would be without the limit.
#include <string>
#include <utility>

#include "engine/core/Routine.h"

namespace eng {

class TimeoutAwaiter final : public WaitAwaiter {
 public:
  TimeoutAwaiter(Routine inner, float seconds, WaitSeconds::Clock clock) noexcept
      : inner_(std::move(inner)), timer_(seconds, clock) {}
  bool await_ready();         // starts the clock and runs the inner wait up to its first suspension
  bool await_resume() const;  // rethrows what ended the inner wait
  bool Poll() override;
  std::string Describe() const override;
  // The limit is a safety net, not a step of the sequence: only the inner wait counts.
  bool Elapses() const override { return !finished_ && inner_.Elapses(); }

 private:
  bool Finish();
  Routine inner_;
  WaitSeconds timer_;
  bool finished_ = false;
};

template <class Awaitable>
TimeoutAwaiter WithTimeout(Awaitable awaitable, float seconds) {
  return TimeoutAwaiter(detail::AwaitOnce(std::move(awaitable)), seconds, &Time::GameTime);
}
template <class Awaitable>
TimeoutAwaiter WithRealTimeout(Awaitable awaitable, float seconds) {
  return TimeoutAwaiter(detail::AwaitOnce(std::move(awaitable)), seconds, &Time::RealTime);
}

}  // namespace eng
