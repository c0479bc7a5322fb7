#pragma once
// Tells the player, once per spell of failures, that progress cannot be kept on
// this device and why (eng::StorageStatus). It waits for a quiet moment (the terms
// agreed to, no other notice on screen, no animation holding taps), so that it never replaces a
// notice the game is waiting on; one the game's notice replaced before it was
// read comes back afterwards. A manager (under the persistent root): what the
// player has read of survives a return to the title.
#include <cstdint>
#include <string_view>

#include "engine/platform/StorageStatus.h"
#include "lib/SingletonBehaviour.h"

class StorageNotice : public SingletonBehaviour<StorageNotice> {
 public:
  static constexpr std::string_view kTypeName = "StorageNotice";
  static constexpr std::string_view kTitle = "保存できません";
  // The game retries and catches up by itself; what the player must know is the risk.
  static constexpr std::string_view kKeepPlaying =
      "このまま遊べますが、ページを閉じると進み具合は失われます。";

  // Why, in the player's words.
  static std::string_view Reason(eng::StorageStatus::kFailure why);

  void Update() override;

 private:
  uint64_t told = 0;  // the spell of failures the player has read of
};
