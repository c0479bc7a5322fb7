#include "engine/core/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TweenCore.h"

namespace eng {

TweenManager& TweenManager::Instance() {
  // Never destroyed: nodes held by other statics may still kill their tweens at exit.
  static auto* manager = new TweenManager;
  return *manager;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  tween->bornFrame = Time::FrameCount();
  tweens_.push_back(std::move(tween));
}

void TweenManager::Tick() { Tick(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenManager::Tick(double gameDelta, double realDelta) {
  const uint64_t frame = Time::FrameCount();
  ++ticking_;
  // Tweens created during the tick (by callbacks) wait for the next one.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> tween = tweens_[i];  // a copy: callbacks may grow the list
    if (!tween->IsAlive() || tween->nested || tween->bornFrame == frame) continue;
    tween->Advance(tween->realTime ? realDelta : gameDelta);
  }
  --ticking_;
  if (ticking_ == 0) RemoveFinished();
}

void TweenManager::KillTarget(const void* target) {
  if (!target) return;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenCore> tween = tweens_[i];
    if (!tween->IsAlive()) continue;
    if (tween->target == target) {
      tween->Kill();
    } else {
      tween->KillTargetInside(target);
    }
  }
}

bool TweenManager::AnyAnimating(const std::function<bool(const void* target)>& isInside) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& tween) { return tween->IsAlive() && tween->Animates(isInside); });
}

void TweenManager::KillAll() {
  for (size_t i = 0; i < tweens_.size(); ++i) tweens_[i]->Kill();
  if (ticking_ == 0) RemoveFinished();
}

size_t TweenManager::Count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                           [](const auto& t) { return t->IsAlive() && !t->nested; }));
}

void TweenManager::RemoveFinished() {
  // Functions are released only here, outside every callback, so none is destroyed
  // while it runs.
  std::vector<std::shared_ptr<TweenCore>> gone;
  auto keep = std::stable_partition(tweens_.begin(), tweens_.end(),
                                    [](const auto& t) { return t->IsAlive() && !t->nested; });
  for (auto it = keep; it != tweens_.end(); ++it)
    if (!(*it)->nested) gone.push_back(std::move(*it));
  tweens_.erase(keep, tweens_.end());
  for (auto& tween : gone) tween->Release();
}

}  // namespace eng
