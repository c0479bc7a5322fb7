/*
 * Reads and cycles the two stored volume levels through shared helpers that differ only in the
 * preference key. No level is cached here, so a read goes to the store.
 */
#include "rules/options/VolumeSettings.h"

#include "engine/core/Preferences.h"
#include "progress/ProgressKeys.h"

int VolumeSettings::GetBGMVolLevel() const { return Get(ProgressKeys::PPKEY__BGM_VOLUME_LEVEL); }
int VolumeSettings::GetSEVolLevel() const { return Get(ProgressKeys::PPKEY__SE_VOLUME_LEVEL); }
int VolumeSettings::ChangeBGMVolLevel() { return Change(ProgressKeys::PPKEY__BGM_VOLUME_LEVEL); }
int VolumeSettings::ChangeSEVolLevel() { return Change(ProgressKeys::PPKEY__SE_VOLUME_LEVEL); }

int VolumeSettings::Get(const char* key) const {
  return VolumeRule::Sanitize(store.GetInt(key, VolumeRule::kDefaultLevel), key);
}

int VolumeSettings::Change(const char* key) {
  // Starts from the sanitized level: a stored 9 counts as 4 and wraps to 0.
  const int level = VolumeRule::NextLevel(Get(key));
  store.SetInt(key, level);
  store.Save();
  return level;
}
