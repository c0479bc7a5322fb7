#pragma once
// The video-ad balloon over the home castle, offered after a castle has fallen
// (Shiro::CreateAdBalloon). It bounces every 5 s; a tap plays the rewarded video
// and, when it was watched to its end, grants one reward drawn from the weight
// tables (AdReward) and tells it in a notice.
//
// Node names (Prefabs/AdBalloon): AdBalloon (the balloon, a child of the marker),
// button (its first child: Button + Image, the part that bounces).
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "rules/rewards/AdReward.h"

namespace eng {
class Button;
class Node;
}  // namespace eng

class AdBalloon : public eng::Component {
 public:
  using kReward = AdReward::kReward;
  static constexpr std::string_view kTemplateName = "AdBalloon";
  static constexpr float kBounceInterval = 5;
  static constexpr float kBounceTime = 1;
  static constexpr float kBounceScale = 0.1f;
  static constexpr std::string_view kNoticeTitle = "動画広告報酬";
  static constexpr std::string_view kFailedText = "視聴中断等により獲得できませんでした";
  static constexpr int kRewardSe = 19;
  static constexpr int kFailedSe = 33;

  eng::Button* button = nullptr;

  // Makes the balloon on `marker` when a rewarded video is loaded and the schedule
  // allows one (GameRewards::CanRewardedVideoAd); null otherwise.
  static AdBalloon* Offer(eng::Node& marker);
  void Init();
  void OnClick();

  // The draw of a finished video: table A with the extension or before the ranking
  // feature, table B otherwise.
  static kReward DrawReward();
  // Grants what was drawn, as settled (AdReward::Settle); what was granted.
  static kReward Grant(kReward drawn);

 private:
  eng::Routine Bounce();
  static eng::Routine VideoSequence(eng::Node* marker);
  static eng::Routine ShowReward(eng::Node* canvas, kReward reward);
};
