#pragma once
// The scene's owner of the master data: loads the five encrypted resources from
// assets/Jsons on every scene start-up and answers look-ups (MasterData) until the
// next load. A missing or undecodable resource fails the load with an error that
// names the resource and the cause; start-up stops there.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/MasterData.h"
#include "lib/SingletonBehaviour.h"

class GameDataManager : public SingletonBehaviour<GameDataManager>, public MasterData {
 public:
  static constexpr std::string_view kTypeName = "GameDataManager";

  // Loads everything (MasterData::Load) with the data key of the settings.
  void Init() override;
  bool IsLoaded() const { return loaded_; }
  const std::string& LoadError() const { return loadError_; }

  // The decrypted text of a resource by name ("Jsons/ItemData"); nothing when it
  // is missing or does not decrypt.
  std::optional<std::string> GetDecryptData(std::string_view fileName) const;

 private:
  bool loaded_ = false;
  std::string loadError_;
};
