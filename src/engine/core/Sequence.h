#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween: it can be
// awaited, looped, eased (Linear by default) and killed like any other. Build it in
// the frame it is created; tweens put into it stop playing on their own.
//
//   Sequence s = Sequence::Create(&node);
//   s.Append(DoScale(node, 1.2f, 0.1f)).Join(DoFade(group, 1, 0.1f))
//    .AppendInterval(0.5f).AppendCallback(onDone);
#include <functional>

#include "engine/core/Tween.h"

namespace eng {

class Sequence : public Tween {
 public:
  Sequence() = default;
  static Sequence Create(const void* target);

  Sequence Append(Tween tween);              // after everything so far
  Sequence Join(Tween tween);                // at the start of the last appended or joined item
  Sequence Insert(float time, Tween tween);  // at a fixed time
  Sequence AppendInterval(float seconds);
  Sequence AppendCallback(std::function<void()> callback);
  Sequence InsertCallback(float time, std::function<void()> callback);

  float Duration() const;  // one loop, as built so far

 private:
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace eng
