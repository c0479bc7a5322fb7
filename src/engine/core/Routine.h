#pragma once
// Routines: timed sequences written top to bottom as C++20 coroutines.
//
//   Routine Panel::ShowSequence() {
//     co_await DoFade(*rootGroup, 1, 0.25f);        // a tween's end (or kill)
//     co_await WaitSeconds(0.5f);                    // game time
//     co_await WaitRealSeconds(2);                   // real time, ignores the time scale
//     auto closed = [this] { return !child_; };      // name predicates first (below)
//     co_await WaitUntil(std::move(closed));         // tested once per frame
//     co_await NextFrame();
//     co_await OtherSequence();                      // a nested routine
//     co_await WaitForAll(DoMove(...), DoFade(...)); // routines, tweens, any wait
//   }
//   RoutineId id = node.StartRoutine(ShowSequence(), "Panel.Show");
//   Scheduler::Instance().Stop(id);                  // destroyed without resuming
//
// Completion.h awaits callbacks and closing windows, Timeout.h puts a time limit
// on any wait.
//
// A started routine runs at once up to its first wait, then the Scheduler resumes
// it once per frame, in start order, when its wait is over. It belongs to an owner
// (the node that started it) and is destroyed with it, mid-wait, without resuming:
// locals are destroyed, so release shared state (an input block) in a destructor
// to release it on every path. A wait that is already over does not suspend
// (except NextFrame).
//
// Two g++ 12 coroutine faults to stay clear of:
//  - a lambda that captures a string, vector, shared_ptr... by value, or a braced
//    list, written INSIDE a co_await expression is copied bytewise: double frees.
//    Name it first (`auto pred = [s] {...}; co_await WaitUntil(std::move(pred));`)
//    or capture by reference. Lambdas capturing only `this`, pointers or
//    references are fine in place.
//  - a coroutine lambda called on the spot (`[&]() -> Routine {...}()`) dangles:
//    its closure dies before the routine runs. Write routines as member or free
//    functions, and take parameters by value (references dangle the same way).
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace eng {

// What a suspended routine waits on. Awaiters live in the routine's frame; the
// routine polls its current one once per frame.
class Wait {
 public:
  virtual bool Poll() = 0;  // true once the wait is over
  virtual std::string Describe() const = 0;
  // Whether the wait ends by itself as the clocks run (a timer, the next frame, a
  // tween), so the routine is mid-sequence; false for what waits on someone else
  // (a callback, a window closing, a condition).
  virtual bool Elapses() const { return false; }

 protected:
  ~Wait() = default;
};

// [[nodiscard]]: a routine made and dropped never runs; start it or await it.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Wait* wait = nullptr;  // what the routine is suspended on; null before it starts
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();  // destroys the frame (and its locals) if it has not finished

  bool Valid() const { return static_cast<bool>(handle_); }
  bool IsDone() const { return !handle_ || handle_.done(); }
  // Resumes the routine, up to its next wait, if its current wait is over.
  // True once it has finished (an empty routine is finished).
  bool Step();
  // The exception that ended the routine, if one did.
  std::exception_ptr Error() const;
  // What it waits on now ("WaitSeconds 0.50 (0.20 left)", nested: "routine > NextFrame").
  std::string Describe() const;
  // Whether what it waits on now ends by itself as the clocks run (Wait::Elapses).
  bool Elapses() const;

  // co_await on a routine runs it as a nested step of the awaiting routine.
  class Awaiter;
  Awaiter operator co_await() && noexcept;

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_{};
};

// Base of the awaiters below: suspending records the awaiter as the routine's wait.
class WaitAwaiter : public Wait {
 public:
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = this; }
  void await_resume() const noexcept {}

 protected:
  ~WaitAwaiter() = default;
};

class Routine::Awaiter final : public Wait {
 public:
  explicit Awaiter(Routine child) noexcept : child_(std::move(child)) {}
  bool await_ready() { return child_.Step(); }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = this; }
  void await_resume() const;  // rethrows what ended the child
  bool Poll() override { return child_.Step(); }
  std::string Describe() const override;
  bool Elapses() const override { return child_.Elapses(); }

 private:
  Routine child_;
};

// Waits `seconds` on a clock, by default the game clock. Measured from the frame of
// the co_await; a routine waiting 0.5 s at 60 frames per second resumes 30 frames later.
class WaitSeconds final : public WaitAwaiter {
 public:
  using Clock = double (*)();
  static constexpr double kEpsilon = 1e-6;  // absorbs rounding in summed frame deltas
  explicit WaitSeconds(float seconds, Clock clock = &Time::GameTime) noexcept
      : seconds_(seconds), clock_(clock) {}
  bool await_ready() noexcept;
  bool Poll() override;
  std::string Describe() const override;
  bool Elapses() const override { return true; }

 private:
  float seconds_;
  Clock clock_;
  double start_ = 0;
};

// Waits `seconds` of real time, whatever the time scale.
inline WaitSeconds WaitRealSeconds(float seconds) { return WaitSeconds(seconds, &Time::RealTime); }

// Resumes on the next frame (measured by a frame counter, Time's by default).
class NextFrame final : public WaitAwaiter {
 public:
  using Counter = uint64_t (*)();
  explicit NextFrame(Counter counter = &Time::FrameCount) noexcept : counter_(counter) {}
  bool await_ready() noexcept;
  bool Poll() override { return counter_() != frame_; }
  std::string Describe() const override { return "NextFrame"; }
  bool Elapses() const override { return true; }

 private:
  Counter counter_;
  uint64_t frame_ = 0;
};

// Waits until the predicate holds; tested at the co_await, then once per frame.
class WaitUntil final : public WaitAwaiter {
 public:
  explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool await_ready() { return Poll(); }
  bool Poll() override { return !predicate_ || predicate_(); }
  std::string Describe() const override { return "WaitUntil"; }

 private:
  std::function<bool()> predicate_;
};

// Waits for a tween to complete or be killed.
class TweenAwaiter final : public WaitAwaiter {
 public:
  explicit TweenAwaiter(Tween tween) noexcept : tween_(std::move(tween)) {}
  bool await_ready() const { return !tween_.IsPlaying(); }
  bool Poll() override { return !tween_.IsPlaying(); }
  std::string Describe() const override { return "tween"; }
  bool Elapses() const override { return true; }

 private:
  Tween tween_;
};
inline TweenAwaiter operator co_await(Tween tween) noexcept { return TweenAwaiter(std::move(tween)); }

namespace detail {
// A routine that awaits one awaitable, so that any wait runs where a routine runs
// (in a group, under a time limit). A routine stays itself.
template <class Awaitable>
Routine AwaitOnce(Awaitable awaitable) {
  co_await std::move(awaitable);
}
inline Routine AwaitOnce(Routine routine) { return routine; }

// Waits a group item holds as a nested routine: neither a tween nor a routine.
template <class Awaitable>
concept OtherWait = !std::is_convertible_v<Awaitable, Tween> && !std::is_same_v<Awaitable, Routine>;
}  // namespace detail

// Waits on several routines, tweens and other waits at once. The routines run side
// by side as nested steps, each once per frame in argument order; any other wait (a
// Completion, WaitSeconds, WaitUntil) runs as a nested routine of its own.
// WaitForAny stops waiting when the first finishes and destroys the routines still
// running.
class WaitGroup final : public WaitAwaiter {
 public:
  enum class Mode { All, Any };
  class Item {
   public:
    Item(Routine routine) : routine_(std::move(routine)) {}  // NOLINT: implicit on purpose
    Item(Tween tween) : tween_(std::move(tween)) {}          // NOLINT
    template <detail::OtherWait Awaitable>
    Item(Awaitable awaitable) : routine_(detail::AwaitOnce(std::move(awaitable))) {}  // NOLINT
    bool Poll();                                                                      // true once finished
    std::string Describe() const;
    bool Elapses() const;
    std::exception_ptr Error() const { return routine_.Error(); }

   private:
    Routine routine_;
    Tween tween_;
    bool done_ = false;
  };

  WaitGroup(Mode mode, std::vector<Item> items) : mode_(mode), items_(std::move(items)) {}
  bool await_ready() { return Poll(); }
  void await_resume() const;  // rethrows what ended a routine of the group
  bool Poll() override;
  std::string Describe() const override;
  bool Elapses() const override;  // any of its items does

 private:
  Mode mode_;
  std::vector<Item> items_;
};

template <class... Items>
WaitGroup WaitForAll(Items&&... items) {
  std::vector<WaitGroup::Item> list;
  list.reserve(sizeof...(items));
  (list.emplace_back(std::forward<Items>(items)), ...);
  return WaitGroup(WaitGroup::Mode::All, std::move(list));
}
template <class... Items>
WaitGroup WaitForAny(Items&&... items) {
  std::vector<WaitGroup::Item> list;
  list.reserve(sizeof...(items));
  (list.emplace_back(std::forward<Items>(items)), ...);
  return WaitGroup(WaitGroup::Mode::Any, std::move(list));
}
// For a list built at run time (build the vector before the co_await).
inline WaitGroup WaitForAll(std::vector<WaitGroup::Item> items) {
  return WaitGroup(WaitGroup::Mode::All, std::move(items));
}
inline WaitGroup WaitForAny(std::vector<WaitGroup::Item> items) {
  return WaitGroup(WaitGroup::Mode::Any, std::move(items));
}

using RoutineId = uint64_t;

// Resumes started routines once per frame, in start order, and destroys them with
// their owners.
class Scheduler {
 public:
  static Scheduler& Instance();

  // Runs the routine at once up to its first wait, then keeps it until it finishes
  // or its owner dies. A null owner: it lives until it finishes or KillAll.
  RoutineId Start(const void* owner, Routine routine, std::string debugName = {});
  // Destroys the routine without resuming it again; an unknown id does nothing.
  void Stop(RoutineId id);
  void KillOwnedBy(const void* owner);
  void KillAll();
  bool IsRunning(RoutineId id) const;
  // Whether a live routine whose owner `ownedBy` names waits on what ends by itself
  // (Routine::Elapses): something owned there is mid-sequence.
  bool AnyElapsing(const std::function<bool(const void* owner)>& ownedBy) const;

  // Resumes, in start order, every routine whose wait is over. Routines started
  // during the tick first resume on the next one. A routine that throws is ended
  // with an error line naming it; the others go on.
  void Tick();
  size_t Count() const;
  // One line per routine: id, debug name, owner and what it waits on. For finding
  // a routine that never ends.
  std::string DebugDump() const;

 private:
  struct Entry {
    RoutineId id = 0;
    const void* owner = nullptr;
    std::string name;
    Routine routine;
    bool dead = false;
    bool running = false;
  };
  void Run(Entry& entry);
  void Kill(Entry& entry, std::vector<Routine>& graveyard);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId nextId_ = 1;
  int busy_ = 0;  // > 0 while ticking or stepping: entries are only flagged, not erased
};

}  // namespace eng
