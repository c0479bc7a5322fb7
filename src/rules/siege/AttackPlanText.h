#pragma once
// The technique banner's text when a technique fires: the technique's description
// with its parameter at the attacker's level ("{0}" in the text), or, for a
// capture or recruit facing a leader, the description's first word and the chance
// ("捕縛成功率95%").
#include <string>
#include <string_view>

struct AttackPlanDataItem;

class AttackPlanText {
 public:
  static constexpr int kNoChance = -1;

  // `hikinukiProb` is the chance against the leader facing the player, or kNoChance.
  static std::string GetBannerDescription(const AttackPlanDataItem& plan, int level, int hikinukiProb);
  // `text` with every "{0}" replaced by `value`.
  static std::string FormatParam(std::string_view text, int value);
};
