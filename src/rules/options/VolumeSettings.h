#pragma once
// The two stored volume levels (music and effects) in the preference store, which
// is separate from the save file: clearing the save keeps the player's volumes.
// A missing level reads as full volume; a change is saved at once.
#include "rules/options/VolumeRule.h"

namespace eng {
class Preferences;
}

class VolumeSettings {
 public:
  explicit VolumeSettings(eng::Preferences& store) : store(store) {}

  int GetBGMVolLevel() const;
  int GetSEVolLevel() const;
  // Next level of the cycle (4 wraps to 0), stored and saved; returns it.
  int ChangeBGMVolLevel();
  int ChangeSEVolLevel();

 private:
  int Get(const char* key) const;
  int Change(const char* key);

  eng::Preferences& store;
};
