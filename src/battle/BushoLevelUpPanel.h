#pragma once
// The level-up window: announces each listed warlord's new level in turn, its
// stars redrawn one level higher and a line on what the level brings; a tap moves
// on to the next warlord, and the window closes itself after the last.
//
//   BushoLevelUpPanel::CreateInstance(canvas)->Show({4011, 4021}, [] { ... });
//
// The attacker's turn opens it before the turn's coins are stored, so a warlord's
// stored level is still the one before; the encyclopedia stores the coins first
// and sets isKobanStored, so the stored level is already the new one.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Routine.h"
#include "engine/scene/Image.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class RankStars;
struct BushoDataItem;

class BushoLevelUpPanel : public WindowPanel<BushoLevelUpPanel> {
 public:
  static constexpr std::string_view kClassName = "BushoLevelUpPanel";
  static constexpr float kRevealDelay = 0.5f;  // after the window is in, the new level shows
  static constexpr float kTapDelay = 0.5f;     // after that, taps move on
  static constexpr int kLevelUpSe = 19;

  Bound<eng::Image> bushoTypeIcon{this, "bushoTypeIcon"};
  std::vector<std::string> bushoTypeIconSprites{"portraits/portrait_0", "portraits/portrait_1",
                                                "portraits/portrait_2",
                                                "portraits/portrait_3"};  // Icon + 2 x Gender
  Bound<eng::Text> bushoNameText{this, "bushoNameText"};
  RankStars* bushoRankStars = nullptr;
  Bound<eng::Text> msgText{this, "msgText"};
  // Set by the encyclopedia, which stores the coins before it opens this window.
  bool isKobanStored = false;

  // What reaching `level` brings; "Error 100" for a level that does not exist.
  static std::string_view LevelUpMessage(int level);

  void Init() override;
  // Announces the warlords of `bushoIdList` one after the other, taking each out
  // of the list once a tap has moved on; then closes and runs `callback`.
  void Show(std::vector<int> bushoIdList, std::function<void()> callback = {});
  // Name, portrait and stars at the level before, and the (hidden) line on the next.
  void UpdateBushoInfo(const BushoDataItem& busho);

  using WindowPanel::OnPointerClick;
  // A tap moves on once the new level is shown.
  void OnPointerClick() override;

 private:
  eng::Routine Present(std::vector<int> bushoIdList, std::function<void()> callback);
  eng::Routine Announce(const BushoDataItem& busho);
  void DrawStars(const BushoDataItem& busho);

  eng::Completion<> proceed{"BushoLevelUpPanel.Proceed"};  // made anew by each wait for a tap
  bool presenting = false;
};
