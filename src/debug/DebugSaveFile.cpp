/*
 * Reads the save file as raw text and replaces it with downloaded bytes. Install works in a fixed
 * order, and a failed step ends it before the next: decode, keep the old file, write the new one,
 * reload.
 */
#include "debug/DebugSaveFile.h"

#include <filesystem>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "lib/Crypt.h"
#include "lib/SaveData.h"
#include "lib/SaveDataBase.h"

std::string DebugSaveFile::ReadText() {
  const SaveDataBase* store = SaveData::Savedatabase();
  if (!store) return {};
  return eng::FileIO::ReadFile(store->FullPath()).value_or(std::string());
}

bool DebugSaveFile::Install(std::string_view bytes, std::string& why) {
  SaveDataBase* store = SaveData::Savedatabase();
  if (!store) {
    why = "the save store is not open";
    return false;
  }
  if (!SaveDataBase::DecodeFile(bytes, Crypt::SaveKey(), why)) return false;
  // A file that failed to load must not overwrite the last-good copy, and a missing one leaves
  // nothing to keep; both go straight to the write.
  if (!store->IsLoadError() && std::filesystem::exists(store->FullPath()) &&
      !eng::FileIO::KeepCopyAtomic(store->FullPath(), store->LastGoodPath())) {
    why = "the save file could not be kept as the last-good copy";
    return false;
  }
  if (!eng::FileIO::WriteFileAtomic(store->FullPath(), bytes)) {
    why = "the save file could not be written";
    return false;
  }
  eng::Log::Info("DebugSaveFile: a downloaded save replaces " + store->FullPath());
  SaveData::Init(true);
  return true;
}
