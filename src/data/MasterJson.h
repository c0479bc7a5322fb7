#pragma once
// Mapping of master-data records from JSON by member name. Include from .cpp files
// only. An absent member leaves the field at its default; a member of the wrong
// type throws MasterJson::Error naming it, which stops the load of that resource.
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace MasterJson {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Read(const nlohmann::json& obj, const char* name, int& field);
void Read(const nlohmann::json& obj, const char* name, float& field);
void Read(const nlohmann::json& obj, const char* name, std::string& field);
void Read(const nlohmann::json& obj, const char* name, std::vector<int>& field);
void Read(const nlohmann::json& obj, const char* name, std::vector<std::string>& field);

// The record must be a JSON object.
void ExpectObject(const nlohmann::json& obj, const char* recordName);

}  // namespace MasterJson
