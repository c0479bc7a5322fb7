#pragma once
// JSON helpers behind the save store's list and record encodings. Include from
// .cpp files only (it pulls in the full JSON header): a record type implements its
// EncodeSaveList/DecodeSaveList/EncodeSaveRecord/DecodeSaveRecord with these and
// its nlohmann to_json/from_json.
#include <cfloat>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace save_json {

// Parsed JSON, or a discarded value when the text is not JSON.
inline nlohmann::json Parse(std::string_view text) {
  return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

// Compact text; invalid UTF-8 in a string is replaced rather than failing the save.
inline std::string Dump(const nlohmann::json& value, int indent = -1) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// An integral JSON number that fits an int; floats and out-of-range numbers do not.
inline bool AsInt(const nlohmann::json& value, int& out) {
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const auto v = value.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (value.is_number_unsigned()) {
    const auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(INT32_MAX)) return false;
    out = static_cast<int>(v);
    return true;
  }
  return false;
}

// Member `name` of an object into `out` when present; false only when present
// with the wrong type (an absent member leaves `out` as it is).
inline bool ReadIntMember(const nlohmann::json& obj, const char* name, int& out) {
  const auto it = obj.find(name);
  return it == obj.end() || AsInt(*it, out);
}

template <class T>
std::string EncodeTargetList(const std::vector<T>& list) {
  nlohmann::json doc = nlohmann::json::object();
  doc["target"] = list;
  return Dump(doc);
}

// One list element into `out`: ints must be integral and in range, floats finite
// numbers in float range, texts strings; records go through their from_json.
inline bool ElementFrom(const nlohmann::json& value, int& out) { return AsInt(value, out); }
inline bool ElementFrom(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return false;
  const double v = value.get<double>();
  if (!(v >= -FLT_MAX && v <= FLT_MAX)) return false;
  out = static_cast<float>(v);
  return true;
}
inline bool ElementFrom(const nlohmann::json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}
template <class T>
bool ElementFrom(const nlohmann::json& value, T& out) {
  if (!value.is_object()) return false;
  try {
    out = value.get<T>();
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return true;
}

// Accepts only {"target":[...]} whose elements all convert to T.
template <class T>
bool DecodeTargetList(std::string_view text, std::vector<T>& out) {
  const nlohmann::json doc = Parse(text);
  if (!doc.is_object()) return false;
  const auto target = doc.find("target");
  if (target == doc.end() || !target->is_array()) return false;
  out.clear();
  out.reserve(target->size());
  for (const auto& element : *target) {
    T value{};
    if (!ElementFrom(element, value)) return false;
    out.push_back(std::move(value));
  }
  return true;
}

template <class T>
std::string EncodeRecord(const T& record) {
  return Dump(nlohmann::json(record));
}

template <class T>
bool DecodeRecord(std::string_view text, T& out) {
  return ElementFrom(Parse(text), out);
}

}  // namespace save_json
