#pragma once
// The fields of one JSON object in a layout template, read by name. Each Read
// leaves the target untouched when the field is absent (defaults omitted) and
// records an error naming the file and the JSON path when it has the wrong type.
// Finish() reports every field that nobody read as unknown.
//
// Game components read their template fields through this too (see
// LayoutTemplate::RegisterComponent), so their errors read like the engine's.
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Errors of one template file, each "Prefabs/Name.json: /json/path: what is wrong".
class TemplateErrors {
 public:
  explicit TemplateErrors(std::string file) : file_(std::move(file)) {}
  const std::string& File() const { return file_; }
  void Add(std::string_view path, std::string_view message);
  void AddLine(std::string line) { lines_.push_back(std::move(line)); }
  bool Empty() const { return lines_.empty(); }
  const std::vector<std::string>& Lines() const { return lines_; }
  std::string Joined() const;  // one line per error

 private:
  std::string file_;
  std::vector<std::string> lines_;
};

class TemplateFields {
 public:
  // `object` must outlive this reader; `path` is its JSON pointer ("" for the top).
  TemplateFields(const nlohmann::json& object, std::string path, TemplateErrors& errors);

  bool Has(std::string_view key) const;
  std::string PathOf(std::string_view key) const;
  void Fail(std::string_view key, std::string_view message);
  TemplateErrors& Errors() { return errors_; }

  bool Read(std::string_view key, bool& out);
  bool Read(std::string_view key, int& out);
  bool Read(std::string_view key, float& out);
  bool Read(std::string_view key, std::string& out);
  bool Read(std::string_view key, Vec2& out);    // [x, y]
  bool Read(std::string_view key, Color& out);   // "#RRGGBB" or "#RRGGBBAA"
  bool Read(std::string_view key, Insets& out);  // [left, right, top, bottom]
  // One of `names`; stores its index.
  bool ReadChoice(std::string_view key, std::initializer_list<std::string_view> names, int& index);
  template <class Enum>
  bool ReadEnum(std::string_view key, std::initializer_list<std::string_view> names, Enum& out) {
    int index = 0;
    if (!ReadChoice(key, names, index)) return false;
    out = static_cast<Enum>(index);
    return true;
  }
  // The raw value (marked as read), or null when absent.
  const nlohmann::json* Raw(std::string_view key);

  // Every field not read is an error: "unknown field". `what` names the kind
  // ("field", "field or component").
  void Finish(std::string_view what = "field");

  static bool ParseColor(std::string_view text, Color& out);

 private:
  bool ReadNumbers(std::string_view key, float* out, size_t count, std::string_view expected);

  const nlohmann::json& object_;
  std::string path_;
  TemplateErrors& errors_;
  std::vector<std::string> read_;
};

}  // namespace eng
