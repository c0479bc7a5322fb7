/*
 * Builds a timeline out of tweens and callbacks and plays it as a single tween core. The builder
 * methods store items with their start times and stretch the duration to cover them. During play,
 * Apply turns eased progress into seconds into the loop, moves the tween items to their local time
 * with Goto and fires the callbacks passed on the way. All building has to happen before play
 * starts, because CanAdd turns later items away. Kill and Release are handed down to the items.
 */
#include "engine/core/Sequence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TweenCore.h"

namespace eng {
namespace {

// Plays its items by seconds into the loop: tweens are moved to their own local
// time (forwards in insertion order, backwards in reverse order, so the earliest
// item has the last word when going back), callbacks fire when play passes them
// going forwards.
class SequenceCore final : public TweenCore {
 public:
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
  };

  // Stays in the order of the calls, not sorted by time; Apply depends on it for which item writes
  // last.
  std::vector<Item> items;
  double lastStart = 0;  // where the last appended or joined item starts

  // The duration grows only when the item reaches past it: at duration 2, a tween of span 0.5
  // placed at 1 leaves it at 2, one of span 3 makes it 4.
  void Add(double at, std::shared_ptr<TweenCore> tween) {
    double span = tween->Span();
    if (!std::isfinite(span)) {
      Log::Warning("tween sequence: an endless tween plays one loop inside a sequence");
      tween->loops = 1;
      span = tween->Span();
    }
    tween->nested = true;
    items.push_back({at, std::move(tween), nullptr});
    duration = std::max(duration, static_cast<float>(at + span));
  }

  void KillTargetInside(const void* what) override {
    for (Item& item : items) {
      if (!item.tween) continue;
      // A matching item is killed whole; otherwise the search goes down a level, since the item
      // may be a sequence itself.
      if (item.tween->target == what) {
        item.tween->Kill();
      } else {
        item.tween->KillTargetInside(what);
      }
    }
  }

  bool Animates(const std::function<bool(const void* target)>& isInside) const override {
    if (TweenCore::Animates(isInside)) return true;
    return std::any_of(items.begin(), items.end(), [&](const Item& item) {
      return item.tween && item.tween->IsAlive() && item.tween->Animates(isInside);
    });
  }

  void Release() override {
    TweenCore::Release();
    for (Item& item : items) {
      if (item.tween) item.tween->Release();
      item.callback = nullptr;
    }
  }

 protected:
  // Lies before time 0, so a callback placed at 0 still passes the `from < item.at` test on the
  // first apply.
  void Begin() override { position_ = -1; }

  void Apply(float eased, float, int loop) override {
    const double position =
        std::clamp(static_cast<double>(eased) * duration, 0.0, static_cast<double>(duration));
    if (loop != loop_ && loopType != LoopType::Yoyo) {
      // A new loop starts over: everything back to its start, latest first.
      for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->tween) it->tween->Goto(-1);
      // Lets callbacks at time 0 fire again in the new loop.
      position_ = -1;
    }
    loop_ = loop;
    const double from = position_;
    position_ = position;
    if (position >= from) {
      for (Item& item : items) {
        // A callback or setter run by an earlier item may have killed this sequence, so this is
        // asked again before each item.
        if (IsKilled()) return;
        if (item.tween) {
          // Negative while the item is still ahead: at position 1, an item at 1.5 gets -0.5.
          item.tween->Goto(position - item.at);
        } else if (item.callback && from < item.at && item.at <= position) {
          // The window excludes its start and includes its end, so steps 0.4 to 0.5 and 0.5 to 0.6
          // fire a callback at 0.5 once.
          item.callback();
        }
      }
    } else {
      for (auto it = items.rbegin(); it != items.rend() && !IsKilled(); ++it)
        if (it->tween) it->tween->Goto(position - it->at);
    }
  }

  void OnKilled() override {
    for (Item& item : items)
      if (item.tween) item.tween->Kill();
  }

 private:
  double position_ = -1;  // seconds into the loop at the last apply; -1 before the start
  int loop_ = 0;
};

// The unchecked cast holds because only Create calls the private Sequence constructor, with a
// SequenceCore.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
  return static_cast<SequenceCore*>(core.get());
}

// Items can only be added before the sequence starts playing.
bool CanAdd(const std::shared_ptr<TweenCore>& core) {
  if (!core) return false;
  if (core->HasStarted() || !core->IsAlive()) {
    Log::Warning("tween sequence: items added after it started are ignored");
    return false;
  }
  return true;
}

}  // namespace

Sequence Sequence::Create(const void* target) {
  auto core = std::make_shared<SequenceCore>();
  core->target = target;
  core->ease = Ease::Linear;
  TweenManager::Instance().Add(core);
  return Sequence(std::move(core));
}

Sequence Sequence::Append(Tween tween) {
  if (!CanAdd(core_) || !tween.Valid()) return *this;
  SequenceCore* s = AsSequence(core_);
  // Taken before Add moves the end, so that a following Join lines up with this tween's start.
  s->lastStart = s->duration;
  s->Add(s->lastStart, tween.Core());
  return *this;
}

Sequence Sequence::Join(Tween tween) {
  if (!CanAdd(core_) || !tween.Valid()) return *this;
  SequenceCore* s = AsSequence(core_);
  s->Add(s->lastStart, tween.Core());
  return *this;
}

Sequence Sequence::Insert(float time, Tween tween) {
  if (!CanAdd(core_) || !tween.Valid()) return *this;
  // Leaves lastStart alone: a later Join still lines up with the last appended or joined tween.
  AsSequence(core_)->Add(std::max(0.0f, time), tween.Core());
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
  if (!CanAdd(core_)) return *this;
  // Only the end moves: after a 0.1 s tween and an interval of 0.5, the next Append starts at 0.6.
  core_->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) {
  if (!CanAdd(core_)) return *this;
  return InsertCallback(core_->duration, std::move(callback));
}

Sequence Sequence::InsertCallback(float time, std::function<void()> callback) {
  if (!CanAdd(core_)) return *this;
  SequenceCore* s = AsSequence(core_);
  s->items.push_back({std::max(0.0f, time), nullptr, std::move(callback)});
  s->duration = std::max(s->duration, std::max(0.0f, time));
  return *this;
}

float Sequence::Duration() const { return core_ ? core_->duration : 0; }

}  // namespace eng
