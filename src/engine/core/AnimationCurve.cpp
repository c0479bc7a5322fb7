/*
 * Builds a curve from key frames and evaluates it by cubic interpolation. Polyline and FromJson
 * mark tangents they were not given as NaN and hand the keys to one constructor, which sorts them
 * by time and then fills the marked tangents from the neighbouring slopes. Evaluate relies on that
 * order and holds the end values outside the range of the keys. One malformed key makes FromJson
 * reject the whole curve.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

// NaN rather than 0, since 0 is a valid, flat tangent.
constexpr float kUnset = NAN;  // a tangent the data did not give

// Slopes of the neighbouring segments for tangents the data left out.
void FillMissingTangents(std::vector<AnimationCurve::Keyframe>& keys) {
  const size_t n = keys.size();
  auto slope = [&](size_t a, size_t b) {
    const float dt = keys[b].time - keys[a].time;
    // Two keys at the same time form a step; a slope of 0 there avoids a division by zero.
    return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
  };
  for (size_t i = 0; i < n; ++i) {
    // The incoming tangent takes the slope on the left, the outgoing one that on the right, and
    // the outer ends get 0. For keys (0,0), (1,2), (3,2) the middle key gets 2 in and 0 out.
    if (std::isnan(keys[i].inTangent)) keys[i].inTangent = i > 0 ? slope(i - 1, i) : 0;
    if (std::isnan(keys[i].outTangent)) keys[i].outTangent = i + 1 < n ? slope(i, i + 1) : 0;
  }
}

std::optional<float> Number(const nlohmann::json& j) {
  if (!j.is_number()) return std::nullopt;
  return j.get<float>();
}

std::optional<AnimationCurve::Keyframe> KeyFromJson(const nlohmann::json& j) {
  AnimationCurve::Keyframe key{0, 0, kUnset, kUnset};
  if (j.is_array()) {
    // An array is [time, value] or [time, value, in, out], so it gives both tangents or neither;
    // the object form below may give just one.
    if (j.size() != 2 && j.size() != 4) return std::nullopt;
    for (const auto& v : j)
      if (!v.is_number()) return std::nullopt;
    key.time = j[0].get<float>();
    key.value = j[1].get<float>();
    if (j.size() == 4) {
      key.inTangent = j[2].get<float>();
      key.outTangent = j[3].get<float>();
    }
    return key;
  }
  if (!j.is_object() || !j.contains("time") || !j.contains("value")) return std::nullopt;
  auto time = Number(j["time"]);
  auto value = Number(j["value"]);
  if (!time || !value) return std::nullopt;
  key.time = *time;
  key.value = *value;
  for (auto [name, field] :
       {std::pair{"inTangent", &key.inTangent}, std::pair{"outTangent", &key.outTangent}}) {
    if (!j.contains(name)) continue;
    auto tangent = Number(j[name]);
    if (!tangent) return std::nullopt;
    *field = *tangent;
  }
  return key;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // The sort is stable so that keys at one time keep their given order: with (1,0) then (1,5)
  // inside a curve, it arrives at 0 and leaves from 5.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  FillMissingTangents(keys_);
}

// Both ends of a segment get the slope of that segment, and with these tangents the cubic in
// Evaluate is a straight line.
AnimationCurve AnimationCurve::Polyline(const std::vector<std::pair<float, float>>& points) {
  std::vector<Keyframe> keys;
  for (auto [time, value] : points) keys.push_back({time, value, kUnset, kUnset});
  return AnimationCurve(std::move(keys));
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json) {
  const nlohmann::json* list = &json;
  if (json.is_object()) {
    if (!json.contains("keys")) {
      Log::Warning("animation curve: no \"keys\" member");
      return std::nullopt;
    }
    list = &json["keys"];
  }
  if (!list->is_array() || list->empty()) {
    Log::Warning("animation curve: keys must be a non-empty array");
    return std::nullopt;
  }
  std::vector<Keyframe> keys;
  for (const auto& entry : *list) {
    auto key = KeyFromJson(entry);
    // A NaN time would break the ordering that the sort in the constructor needs.
    if (!key || !std::isfinite(key->time) || !std::isfinite(key->value)) {
      Log::Warning("animation curve: malformed key " + entry.dump());
      return std::nullopt;
    }
    keys.push_back(*key);
  }
  return AnimationCurve(std::move(keys));
}

std::optional<AnimationCurve> AnimationCurve::FromJsonText(std::string_view text) {
  // The false turns off exceptions, so bad text comes back as a discarded value.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    Log::Warning("animation curve: not JSON");
    return std::nullopt;
  }
  return FromJson(json);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The end times have been dealt with, so for a finite time `next` is neither the first key nor
  // end(), and both neighbours exist.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // Cubic Hermite on the segment, tangents scaled from per-time to per-segment.
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // At s = 0 only h00 is 1 and at s = 1 only h01, the other weights being 0, so the curve passes
  // through both keys.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // From (0,0) to (2,4) at time 0.5, s is 0.25 and h01 is 0.15625: flat tangents give 0.625, while
  // tangents of 2 at both ends give 1, the point on the straight line.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace eng
