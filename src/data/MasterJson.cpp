/*
 * Copies single members of a JSON object into typed fields. Member folds an absent and a null
 * member into one null pointer, on which the Read functions leave the field alone; a value of the
 * wrong type goes to Fail, which throws with the member's name.
 */
#include "data/MasterJson.h"

#include <cfloat>

#include "lib/SaveJson.h"

namespace MasterJson {

namespace {

[[noreturn]] void Fail(const char* name, const char* expected) {
  throw Error(std::string("member \"") + name + "\" is not " + expected);
}

const nlohmann::json* Member(const nlohmann::json& obj, const char* name) {
  const auto it = obj.find(name);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

void ExpectObject(const nlohmann::json& obj, const char* recordName) {
  if (!obj.is_object()) throw Error(std::string("a ") + recordName + " record is not a JSON object");
}

void Read(const nlohmann::json& obj, const char* name, int& field) {
  // AsInt both tests and stores, so the call sits inside the condition; a missing member skips it.
  if (const auto* v = Member(obj, name); v && !save_json::AsInt(*v, field)) Fail(name, "an integer");
}

void Read(const nlohmann::json& obj, const char* name, float& field) {
  const auto* v = Member(obj, name);
  if (!v) return;
  if (!v->is_number()) Fail(name, "a number");
  const double d = v->get<double>();
  // 1e39 fits a double but not a float, so the range is tested before the cast; the negated form
  // also rejects NaN.
  if (!(d >= -FLT_MAX && d <= FLT_MAX)) Fail(name, "a number in range");
  field = static_cast<float>(d);
}

void Read(const nlohmann::json& obj, const char* name, std::string& field) {
  const auto* v = Member(obj, name);
  if (!v) return;
  if (!v->is_string()) Fail(name, "a text");
  field = v->get<std::string>();
}

void Read(const nlohmann::json& obj, const char* name, std::vector<int>& field) {
  const auto* v = Member(obj, name);
  if (!v) return;
  if (!v->is_array()) Fail(name, "an array of integers");
  // The JSON list replaces any default; a bad element throws after earlier ones were stored,
  // leaving the field part filled.
  field.clear();
  for (const auto& element : *v) {
    int n = 0;
    if (!save_json::AsInt(element, n)) Fail(name, "an array of integers");
    field.push_back(n);
  }
}

void Read(const nlohmann::json& obj, const char* name, std::vector<std::string>& field) {
  const auto* v = Member(obj, name);
  if (!v) return;
  if (!v->is_array()) Fail(name, "an array of texts");
  field.clear();
  for (const auto& element : *v) {
    if (!element.is_string()) Fail(name, "an array of texts");
    field.push_back(element.get<std::string>());
  }
}

}  // namespace MasterJson
