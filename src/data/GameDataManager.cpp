/*
 * Loads the master tables from the encrypted resources; a failed load records its cause in
 * loadError_ and logs it, while tables from an earlier load stay in place.
 */
#include "data/GameDataManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

void GameDataManager::Init() {
  loadError_.clear();
  loaded_ = Load([](std::string_view name) { return eng::Resources::LoadText(name); }, Crypt::DataKey(),
                 loadError_);
  if (!loaded_) eng::Log::Error("master data cannot be loaded: " + loadError_);
}

std::optional<std::string> GameDataManager::GetDecryptData(std::string_view fileName) const {
  const auto text = eng::Resources::LoadText(fileName);
  if (!text) return std::nullopt;
  return Crypt::Decrypt(*text, Crypt::DataKey());
}
