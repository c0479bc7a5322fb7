#pragma once
// A one-shot completion: a callback finishes it, a routine awaits it.
//
//   eng::Completion<> focused("Opening.FocusArea");
//   map->FocusArea(focused.Callback());     // any std::function<void()> slot
//   co_await focused;
//
//   eng::Completion<bool> answer = YesNoPanel::Ask(canvas, title, msg);
//   if (co_await answer) ...                // the value given to Complete
//
// A Completion is a handle: copies share one state, and so do the awaiters and the
// callbacks made from it.
//  - The awaiting routine resumes when the scheduler next polls it, never inside
//    Complete: on the next tick, or later in the same tick when a routine started
//    before it completed it. Routines are only ever resumed by the scheduler, in
//    start order. Awaiting one that is already complete does not suspend.
//  - The first Complete counts; a later one is ignored with a warning naming it.
//  - Callback() holds the state weakly: called once every handle and awaiter is
//    gone (the awaiting routine's owner died), it does nothing.
//  - A routine destroyed while it awaits is never resumed; its awaiter dies with
//    its frame and releases the state.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Routine.h"

namespace eng {

namespace detail {
void LogRepeatedCompletion(const std::string& name);
}  // namespace detail

template <class T = void>
class Completion {
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  struct State {
    std::string name;
    std::optional<Value> value;

    void Finish(Value given) {
      if (value) {
        detail::LogRepeatedCompletion(name);
        return;
      }
      value.emplace(std::move(given));
    }
  };

 public:
  // `name` appears in the repeated-completion warning and in Scheduler::DebugDump.
  explicit Completion(std::string name = {}) : state_(std::make_shared<State>()) {
    state_->name = std::move(name);
  }
  // Copies share the state; there is no moved-from empty handle.
  Completion(const Completion&) = default;
  Completion& operator=(const Completion&) = default;

  void Complete() const requires std::is_void_v<T> { state_->Finish(Value{}); }
  void Complete(Value value) const requires(!std::is_void_v<T>) { state_->Finish(std::move(value)); }
  bool IsDone() const { return state_->value.has_value(); }

  // A callback that completes this completion, for `Show(callback)`, a tween's
  // OnComplete and the like: std::function<void()>, or <void(T)> for a value.
  auto Callback() const {
    std::weak_ptr<State> weak = state_;
    if constexpr (std::is_void_v<T>) {
      return std::function<void()>([weak] {
        if (auto state = weak.lock()) state->Finish(Value{});
      });
    } else {
      return std::function<void(T)>([weak](T value) {
        if (auto state = weak.lock()) state->Finish(std::move(value));
      });
    }
  }

  class Awaiter final : public WaitAwaiter {
   public:
    explicit Awaiter(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}
    bool await_ready() const noexcept { return state_->value.has_value(); }
    bool Poll() override { return await_ready(); }
    T await_resume() const {
      if constexpr (!std::is_void_v<T>) return *state_->value;
    }
    std::string Describe() const override { return "Completion " + state_->name; }

   private:
    std::shared_ptr<State> state_;
  };
  Awaiter operator co_await() const noexcept { return Awaiter(state_); }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace eng
