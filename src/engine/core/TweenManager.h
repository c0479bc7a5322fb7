#pragma once
// Owns every playing tween and advances them once per frame, in creation order.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class TweenCore;

class TweenManager {
 public:
  static TweenManager& Instance();

  // Advances every tween by this frame's game or real delta (Time).
  void Tick();
  // The same with explicit deltas (a tween on the real clock takes realDelta).
  void Tick(double gameDelta, double realDelta);

  // Stops, without completing, every tween whose target is `target` (null: none),
  // including tweens inside sequences.
  void KillTarget(const void* target);
  void KillAll();
  size_t Count() const;  // tweens alive at the top level (a sequence counts once)
  // Whether a live tween (a move, a fade, a count, a delayed call; inside sequences
  // too) has a target `isInside` names: something there is still to change by itself.
  bool AnyAnimating(const std::function<bool(const void* target)>& isInside) const;

  void Add(std::shared_ptr<TweenCore> tween);

 private:
  void RemoveFinished();

  std::vector<std::shared_ptr<TweenCore>> tweens_;
  int ticking_ = 0;
};

}  // namespace eng
