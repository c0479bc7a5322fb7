/*
 * Holds the process's one save store and forwards each call to it. Init must come first: until
 * then, and after Close(), reads give the caller's default or an empty result, and writes are
 * dropped with a logged error. Failures to open the file surface through IsLoadError(), not
 * through Init.
 */
#include "lib/SaveData.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

std::unique_ptr<SaveDataBase> SaveData::savedatabase;

void SaveData::Init(bool force) {
  if (savedatabase && !force) return;
  // The slash is needed because the store joins folder and file name with nothing between them.
  const std::string path = eng::Paths::DataDir().string() + "/";
  if (savedatabase && savedatabase->Path() == path) {
    // Reopened from the file in place: the progress record holding the store keeps it.
    savedatabase->Load();
  } else {
    // A store for another folder replaces the old one, and pointers taken from Savedatabase()
    // before this dangle.
    savedatabase = std::make_unique<SaveDataBase>(path, fileName);
  }
  if (savedatabase->IsLoadError()) eng::Log::Warning("Init error.");
}

SaveDataBase* SaveData::Savedatabase() {
  if (!savedatabase) eng::Log::Error("construct error.");
  return savedatabase.get();
}

void SaveData::Close() { savedatabase.reset(); }

void SaveData::SetString(std::string_view key, std::string_view value) {
  if (auto* db = Savedatabase()) db->SetString(key, value);
}

std::string SaveData::GetString(std::string_view key, std::string_view _default) {
  auto* db = Savedatabase();
  return db ? db->GetString(key, _default) : std::string(_default);
}

void SaveData::SetInt(std::string_view key, int value) {
  if (auto* db = Savedatabase()) db->SetInt(key, value);
}

int SaveData::GetInt(std::string_view key, int _default) {
  auto* db = Savedatabase();
  return db ? db->GetInt(key, _default) : _default;
}

void SaveData::SetFloat(std::string_view key, float value) {
  if (auto* db = Savedatabase()) db->SetFloat(key, value);
}

float SaveData::GetFloat(std::string_view key, float _default) {
  auto* db = Savedatabase();
  return db ? db->GetFloat(key, _default) : _default;
}

bool SaveData::ContainsKey(std::string_view _key) {
  auto* db = Savedatabase();
  return db && db->ContainsKey(_key);
}

void SaveData::Remove(std::string_view key) {
  if (auto* db = Savedatabase()) db->Remove(key);
}

void SaveData::Clear() {
  if (auto* db = Savedatabase()) db->Clear();
}

std::vector<std::string> SaveData::Keys() {
  auto* db = Savedatabase();
  return db ? db->Keys() : std::vector<std::string>{};
}

std::optional<std::string> SaveData::GetJsonString(std::string_view key) {
  auto* db = Savedatabase();
  return db ? db->GetJsonString(key) : std::nullopt;
}

bool SaveData::Save() {
  auto* db = Savedatabase();
  return db && db->Save();
}

// False also means that no store is open, so it does not prove that a save was loaded.
bool SaveData::IsLoadError() {
  auto* db = Savedatabase();
  return db && db->IsLoadError();
}

// Reads the pointer directly, so asking before Init logs nothing. An open store has already
// counted its own load, so its revision is at least 1 and never equals the 0 given here.
uint64_t SaveData::Revision() { return savedatabase ? savedatabase->Revision() : 0; }
