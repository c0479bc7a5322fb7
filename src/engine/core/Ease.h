#pragma once
// Named easing curves: each maps normalised time t in [0, 1] to progress, with
// exactly 0 at t = 0 and exactly 1 at t = 1 (so a tween lands on its end value).
#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease a tween gets unless it asks for another: OutQuad, the usual default of
// tweening libraries (fast start, gentle landing). Sequences default to Linear.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress at normalised time t; t is clamped to [0, 1]. Back eases overshoot.
float EaseValue(Ease ease, float t);

// "Linear", "InOutSine", ... as written in layout data; nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace eng
