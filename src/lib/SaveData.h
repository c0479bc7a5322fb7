#pragma once
// The game's save store: a static facade over the one open SaveDataBase, the file
// "tessel.log" in the data directory. Opened once per process by the scene start-up;
// a scene reload finds it open. Every member but Init forwards to the open store.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/SaveDataBase.h"

class SaveData {
 public:
  static constexpr const char* fileName = "tessel.log";
  static constexpr int SAVE_DATA_VERSION = SaveDataBase::kSaveDataVersion;

  // Opens Paths::DataDir() + "/" + fileName. With a store open and force false,
  // nothing; forced, the open store of that folder reloads from its file in place
  // (the same store object, so whoever holds it keeps it).
  static void Init(bool force = false);
  // The open store; logs "construct error." and yields null before Init.
  static SaveDataBase* Savedatabase();
  // Closes the store (tests and the tools; the game keeps it open for the whole run).
  static void Close();

  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view _default = "");
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int _default = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float _default = 0.0f);
  template <class T>
  static void SetList(std::string_view key, const std::vector<T>& list) {
    if (auto* db = Savedatabase()) db->SetList(key, list);
  }
  template <class T>
  static std::vector<T> GetList(std::string_view key, const std::vector<T>& _default) {
    auto* db = Savedatabase();
    return db ? db->GetList(key, _default) : _default;
  }
  template <class T>
  static void SetClass(std::string_view key, const T& obj) {
    if (auto* db = Savedatabase()) db->SetClass(key, obj);
  }
  template <class T>
  static T GetClass(std::string_view key, const T& _default) {
    auto* db = Savedatabase();
    return db ? db->GetClass(key, _default) : _default;
  }
  static bool ContainsKey(std::string_view _key);
  static void Remove(std::string_view key);
  static void Clear();
  static std::vector<std::string> Keys();
  static std::optional<std::string> GetJsonString(std::string_view key);
  static bool Save();
  static bool IsLoadError();
  static uint64_t Revision();  // of the open store; 0 before Init

 private:
  static std::unique_ptr<SaveDataBase> savedatabase;
};
