/*
 * Drives coroutines by polling. A suspended routine's promise points at the awaiter it waits on;
 * Step polls that awaiter and resumes the frame only when it reports true. Nested routines and
 * groups are awaiters too, so one Step of the outermost routine reaches down through its children.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::Step() {
  if (IsDone()) return true;
  promise_type& promise = handle_.promise();
  if (promise.wait && !promise.wait->Poll()) return false;
  // The awaiter lives in the frame and dies once its co_await ends, so the pointer is dropped
  // before resuming; the next suspension sets a new one. It is null on the first Step, which
  // therefore resumes at once.
  promise.wait = nullptr;
  handle_.resume();
  return handle_.done();
}

std::exception_ptr Routine::Error() const { return handle_ ? handle_.promise().error : nullptr; }

std::string Routine::Describe() const {
  if (IsDone()) return "finished";
  const Wait* wait = handle_.promise().wait;
  return wait ? wait->Describe() : "not started";
}

bool Routine::Elapses() const {
  if (IsDone()) return false;
  const Wait* wait = handle_.promise().wait;
  return wait && wait->Elapses();
}

Routine::Awaiter Routine::operator co_await() && noexcept { return Awaiter(std::move(*this)); }

void Routine::Awaiter::await_resume() const {
  if (auto error = child_.Error()) std::rethrow_exception(error);
}

std::string Routine::Awaiter::Describe() const { return "routine > " + child_.Describe(); }

bool WaitSeconds::await_ready() noexcept {
  start_ = clock_();
  return seconds_ <= 0;
}

// Thirty frames of 1/60 s may sum to 0.4999999; adding 1e-6 still ends a 0.5 s wait on that frame.
bool WaitSeconds::Poll() { return clock_() - start_ + kEpsilon >= seconds_; }

std::string WaitSeconds::Describe() const {
  const double left = seconds_ - (clock_() - start_);
  return std::string(clock_ == &Time::RealTime ? "WaitRealSeconds " : "WaitSeconds ") + Seconds(seconds_) +
         " (" + Seconds(left > 0 ? left : 0) + " left)";
}

bool NextFrame::await_ready() noexcept {
  frame_ = counter_();
  return false;
}

bool WaitGroup::Item::Poll() {
  if (!done_) done_ = tween_.Valid() ? !tween_.IsPlaying() : routine_.Step();
  return done_;
}

std::string WaitGroup::Item::Describe() const {
  if (done_) return "done";
  return tween_.Valid() ? "tween" : "routine > " + routine_.Describe();
}

bool WaitGroup::Item::Elapses() const {
  if (done_) return false;
  return tween_.Valid() ? tween_.IsPlaying() : routine_.Elapses();
}

bool WaitGroup::Elapses() const {
  return std::any_of(items_.begin(), items_.end(), [](const Item& item) { return item.Elapses(); });
}

// There is no early exit, so the unfinished items all advance in the same frame even when the
// first is done. An empty group is over at once in both modes.
bool WaitGroup::Poll() {
  bool all = true;
  bool any = false;
  for (Item& item : items_) {
    const bool done = item.Poll();
    all = all && done;
    any = any || done;
  }
  return mode_ == Mode::All ? all : (any || items_.empty());
}

// A routine that threw counts as finished; with Mode::All its error surfaces only after the other
// items end. The first error in item order wins.
void WaitGroup::await_resume() const {
  for (const Item& item : items_)
    if (auto error = item.Error()) std::rethrow_exception(error);
}

std::string WaitGroup::Describe() const {
  std::string text = mode_ == Mode::All ? "WaitForAll [" : "WaitForAny [";
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) text += "; ";
    text += items_[i].Describe();
  }
  return text + "]";
}

}  // namespace eng
