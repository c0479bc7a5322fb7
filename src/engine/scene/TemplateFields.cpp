/*
 * Reads typed values out of one JSON object and collects mistakes as text instead of stopping at
 * the first. The readers fetch their value through Raw, which notes the key as read, then check
 * its type and either store it or call Fail. Fail adds the JSON path and passes the message to the
 * shared error list. Finish compares the object's keys with those noted, so it has to come after
 * the last read.
 */
#include "engine/scene/TemplateFields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace eng {

namespace {

// A JSON pointer escapes '~' and '/' inside keys.
std::string EscapeKey(std::string_view key) {
  // Works in one pass, so the '~' of an escape is not escaped again: "a/b~c" becomes "a~1b~0c".
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void TemplateErrors::Add(std::string_view path, std::string_view message) {
  lines_.push_back(file_ + ": " + std::string(path.empty() ? "/" : path) + ": " + std::string(message));
}

std::string TemplateErrors::Joined() const {
  std::string out;
  for (const auto& l : lines_) {
    if (!out.empty()) out += '\n';
    out += l;
  }
  return out;
}

// Keeps references to both object and errors, so the error list must outlive the reader as well.
TemplateFields::TemplateFields(const nlohmann::json& object, std::string path, TemplateErrors& errors)
    : object_(object), path_(std::move(path)), errors_(errors) {}

// Does not mark the key as read: a field that is merely tested here is still reported by Finish.
bool TemplateFields::Has(std::string_view key) const {
  return object_.is_object() && object_.contains(std::string(key));
}

std::string TemplateFields::PathOf(std::string_view key) const { return path_ + "/" + EscapeKey(key); }

void TemplateFields::Fail(std::string_view key, std::string_view message) {
  errors_.Add(PathOf(key), message);
}

const nlohmann::json* TemplateFields::Raw(std::string_view key) {
  if (!object_.is_object()) return nullptr;
  const auto it = object_.find(std::string(key));
  if (it == object_.end()) return nullptr;
  // Marked before the caller checks the type, so a field of the wrong type gives one error and is
  // not reported as unknown too.
  read_.emplace_back(key);
  return &*it;
}

bool TemplateFields::Read(std::string_view key, bool& out) {
  const nlohmann::json* v = Raw(key);
  if (!v) return false;
  if (!v->is_boolean()) {
    Fail(key, "expected true or false");
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool TemplateFields::Read(std::string_view key, int& out) {
  const nlohmann::json* v = Raw(key);
  if (!v) return false;
  // Unsigned values are tested first, as a huge one would turn negative when read as int64_t and
  // could slip through. 3000000000 is refused, and so is 2.0, which JSON stores as a float.
  const bool fits = v->is_number_unsigned() ? v->get<uint64_t>() <= INT32_MAX
                                            : v->is_number_integer() && v->get<int64_t>() >= INT32_MIN &&
                                                  v->get<int64_t>() <= INT32_MAX;
  if (!fits) {
    Fail(key, "expected a whole number");
    return false;
  }
  out = static_cast<int>(v->get<int64_t>());
  return true;
}

bool TemplateFields::Read(std::string_view key, float& out) {
  const nlohmann::json* v = Raw(key);
  if (!v) return false;
  if (!v->is_number()) {
    Fail(key, "expected a number");
    return false;
  }
  out = v->get<float>();
  return true;
}

bool TemplateFields::Read(std::string_view key, std::string& out) {
  const nlohmann::json* v = Raw(key);
  if (!v) return false;
  if (!v->is_string()) {
    Fail(key, "expected a text");
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool TemplateFields::ReadNumbers(std::string_view key, float* out, size_t count, std::string_view expected) {
  const nlohmann::json* v = Raw(key);
  if (!v) return false;
  // The whole array is checked before anything is written, so a bad third element cannot leave the
  // target half filled.
  const bool ok = v->is_array() && v->size() == count &&
                  std::all_of(v->begin(), v->end(), [](const nlohmann::json& e) { return e.is_number(); });
  if (!ok) {
    Fail(key, "expected " + std::string(expected));
    return false;
  }
  for (size_t i = 0; i < count; ++i) out[i] = (*v)[i].get<float>();
  return true;
}

bool TemplateFields::Read(std::string_view key, Vec2& out) {
  float xy[2];
  if (!ReadNumbers(key, xy, 2, "[x, y]")) return false;
  out = {xy[0], xy[1]};
  return true;
}

bool TemplateFields::Read(std::string_view key, Insets& out) {
  float v[4];
  if (!ReadNumbers(key, v, 4, "[left, right, top, bottom]")) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool TemplateFields::Read(std::string_view key, Color& out) {
  const nlohmann::json* v = Raw(key);
  if (!v) return false;
  if (!v->is_string() || !ParseColor(v->get_ref<const std::string&>(), out)) {
    Fail(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return false;
  }
  return true;
}

// The index follows the order of names. ReadEnum casts it straight to the enum, so the names must
// be listed in enumerator order, starting at value 0. On failure index is untouched.
bool TemplateFields::ReadChoice(std::string_view key, std::initializer_list<std::string_view> names,
                                int& index) {
  const nlohmann::json* v = Raw(key);
  if (!v) return false;
  if (v->is_string()) {
    const auto& s = v->get_ref<const std::string&>();
    int i = 0;
    for (std::string_view n : names) {
      if (n == s) {
        index = i;
        return true;
      }
      ++i;
    }
  }
  std::string list;
  for (std::string_view n : names) list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
  Fail(key, "expected one of " + list);
  return false;
}

void TemplateFields::Finish(std::string_view what) {
  if (!object_.is_object()) return;
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (std::find(read_.begin(), read_.end(), it.key()) == read_.end())
      Fail(it.key(), "unknown " + std::string(what) + " \"" + it.key() + "\"");
}

bool TemplateFields::ParseColor(std::string_view text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  uint8_t parts[4] = {0, 0, 0, 255};
  // Runs three times for 7 characters and four times for 9; without the last pair, alpha stays
  // 255. "#FF8000" gives 255, 128, 0, 255. out is written only after all pairs have parsed.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    parts[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace eng
