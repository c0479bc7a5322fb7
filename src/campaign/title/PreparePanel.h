#pragma once
// The preparation window of a new campaign: the starting rice counts up from its
// two bonuses (plays and unlocked warlords), and rice tickets can be spent before
// the first battle. It closes by a tap only once the count-up has finished.
//
//   auto* prepare = PreparePanel::CreateInstance(canvas);
//   prepare->Show([=] { prepare->StartCountUp(total, playCountBonus, unlockBonus); });
//
// Node names (Prefabs/PreparePanel): PreparePanel (OpacityGroup + Image backdrop),
// windowBg (OpacityGroup), komeText, playCountBonusCaptionText, playCountBonusText,
// bushoUnlockBonusCaptionText, bushoUnlockBonusText, ticketNumText (Text),
// komeGroup (holds ticketNumText and useTicketButton), useTicketButton (Button).
#include <string_view>

#include "engine/core/Routine.h"
#include "lib/WindowPanel.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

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

  eng::Text* komeText = nullptr;
  eng::Text* playCountBonusCaptionText = nullptr;
  eng::Text* playCountBonusText = nullptr;
  eng::Text* bushoUnlockBonusCaptionText = nullptr;
  eng::Text* bushoUnlockBonusText = nullptr;
  eng::Text* ticketNumText = nullptr;
  eng::Button* useTicketButton = nullptr;
  eng::Node* komeGroup = nullptr;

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
