#pragma once
// The newcomer window: presents each warlord who joined the army, one after the
// other, with the encyclopedia unlock (padlock, "{0}/{1}" rising) when a warlord is
// new, and moves on after a tap or 5 s. It takes each record out of the list once
// its warlord has been shown, and closes itself when the list is empty.
//
//   NewComerPanel::CreateInstance(canvas)->Show(scene->newComerList);
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Image.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Text.h"
#include "lib/WindowPanel.h"
#include "rules/campaign/JoinBushoInfo.h"

class RankStars;
struct BushoDataItem;

class NewComerPanel : public WindowPanel<NewComerPanel> {
 public:
  static constexpr std::string_view kClassName = "NewComerPanel";
  static constexpr float kProceedTimeout = 5;  // game seconds a warlord stays without a tap
  static constexpr float kLeavePosY = -256;
  static constexpr float kUnlockRise = 64;
  static constexpr float kTipOffsetY = -400;
  static constexpr int kAppearSe = 26;
  static constexpr int kUnlockSe = 19;

  static constexpr std::string_view kRankTipOdd =
      "★の数は武将のランクを表し、その数がサイコロを振れる回数になります。";
  static constexpr std::string_view kRankTipEven =
      "★の数は武将のランクを表し、多いほど大きい目が出る確率が上昇します。";
  static constexpr std::string_view kDaimyoTip = "その城で一番小判を持っている武将が大名になります。";

  // What a join looks like: its caption, whether the warlord is revealed step by
  // step, and whether the lord hint goes with it.
  struct Presentation {
    std::string_view caption;
    bool animatedReveal = false;
    bool daimyoHint = false;
  };
  static Presentation PresentationFor(const JoinBushoInfo& info);

  Bound<eng::Text> captionText{this, "captionText"};
  Bound<eng::Text> nameText{this, "nameText"};
  RankStars* rankStars = nullptr;
  Bound<eng::Text> unlockText{this, "unlockText"};
  Bound<eng::Image> lockedImage{this, "lockedImage"};
  Bound<eng::Image> bushoIcon{this, "bushoIcon"};
  std::vector<std::string> bushoIconSprites{"portraits/portrait_0", "portraits/portrait_1",
                                            "portraits/portrait_2",
                                            "portraits/portrait_3"};  // by Icon + 2 x Gender
  Bound<eng::Text> shiroText{this, "shiroText"};
  Bound<eng::Text> unlockedText{this, "unlockedText"};
  Bound<eng::OpacityGroup> abilityGroup{this, "abilityGroup"};
  Bound<eng::Text> attackPlanName{this, "attackPlanName"};
  Bound<eng::Image> attackPlanIcon{this, "attackPlanIcon"};
  std::vector<std::string> attackPlanIconSprites{"icons/waza_blue", "icons/waza_red"};  // by Icon

  void Init() override;
  // Presents the joins of `joinBushoList` (which must outlive the window: it is the
  // scene controller's queue), taking each out once shown; then closes and runs
  // `callback`.
  void Show(std::vector<JoinBushoInfo>& joinBushoList, std::function<void()> callback = {});

  using WindowPanel::OnPointerClick;
  // A tap moves on to the next warlord (only the one during the wait counts).
  void OnPointerClick() override;

 private:
  eng::Routine Present(std::vector<JoinBushoInfo>* joinBushoList, std::function<void()> callback);
  eng::Routine Reveal(const BushoDataItem* busho, JoinBushoInfo info);
  eng::Routine WaitForProceed();
  void Fill(const BushoDataItem& busho, const JoinBushoInfo& info, bool animatedReveal);
  void ShowTip(std::string_view msg);
  std::string UnlockedCount(const BushoDataItem& busho, int nbUnlocked) const;

  eng::Vec2 unlockTextPos;
  eng::Completion<> proceed{"NewComerPanel.Proceed"};  // made anew by each wait for a tap
  bool presenting = false;
};
