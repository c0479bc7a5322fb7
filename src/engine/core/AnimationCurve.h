#pragma once
// A curve given as data: keyframes joined by cubic Hermite segments. A key's
// tangents are slopes (value per unit time); a key that gives none takes the slopes
// of its neighbouring segments, so a curve of bare points is a polyline. Outside
// its keys a curve holds its first and last value. Used as a tween's easing (the
// button reaction's "CustomPunch" rises to the target and comes back to 0).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

class AnimationCurve {
 public:
  struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
  };

  AnimationCurve() = default;
  // Keys are sorted by time; a curve without keys evaluates to 0. A tangent given as
  // not-a-number takes the slope of its neighbouring segment.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // A polyline through (time, value) points.
  static AnimationCurve Polyline(const std::vector<std::pair<float, float>>& points);

  // Accepts {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}
  // (tangents optional per key) or a bare array of [time, value] or
  // [time, value, inTangent, outTangent] entries. Nothing, with a log line, when malformed.
  static std::optional<AnimationCurve> FromJson(const nlohmann::json& json);
  static std::optional<AnimationCurve> FromJsonText(std::string_view text);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace eng
