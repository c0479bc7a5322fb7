#pragma once
// The preparation window of a new campaign: the starting rice counts up from its
// two bonuses (plays and unlocked warlords), and rice tickets can be spent before
// the first battle. It closes by a tap only once the count-up has finished.
//
//   auto* prepare = PreparePanel::CreateInstance(canvas);
//   prepare->Show([=] { prepare->StartCountUp(total, playCountBonus, unlockBonus); });
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/Button.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"

class PreparePanel : public WindowPanel<PreparePanel> {
 public:
  static constexpr std::string_view kClassName = "PreparePanel";
  static constexpr std::string_view kBeginnerTip = "お米が無くなるとゲームオーバーなのです。";
  static constexpr float kTipOffsetY = -400;
  static constexpr int kBonusSe = 27;
  static constexpr int kCountedSe = 32;
  static constexpr int kCloseSe = 1;
  static constexpr float kCountTime = 0.5f;
  static constexpr float kTicketCountTime = 0.25f;

  Bound<eng::Text> komeText{this, "komeText"};
  Bound<eng::Text> playCountBonusCaptionText{this, "playCountBonusCaptionText"};
  Bound<eng::Text> playCountBonusText{this, "playCountBonusText"};
  Bound<eng::Text> bushoUnlockBonusCaptionText{this, "bushoUnlockBonusCaptionText"};
  Bound<eng::Text> bushoUnlockBonusText{this, "bushoUnlockBonusText"};
  Bound<eng::Text> ticketNumText{this, "ticketNumText"};
  Bound<eng::Button> useTicketButton{this, "useTicketButton"};
  Bound<eng::Node> komeGroup{this, "komeGroup"};

  void Init() override;
  void UpdateTicketNumText();
  // Shows the two bonuses, counts the rice from 0 to `total`, then offers the tickets.
  void StartCountUp(int total, int playCountBonus, int unlockBonus);
  void OnClickUseTicketButton();

  using WindowPanel::OnPointerClick;
  // A tap closes the window only once the count-up has finished.
  void OnPointerClick() override;

 protected:
  void OnHideWindow() override;

 private:
  eng::Routine CountUp(int total, int playCountBonus, int unlockBonus);
  eng::Routine UseTicket();
  eng::Routine CountKome(int from, int to, float duration);

  bool closable = false;
  bool countStarted = false;
  bool usingTicket = false;
};
