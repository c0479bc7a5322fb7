/*
 * Builds the banner line from a technique's description, either by cutting it at the first space
 * and adding a percentage or by filling in its parameter.
 */
#include "rules/siege/AttackPlanText.h"

#include "data/AttackPlanDataItem.h"

std::string AttackPlanText::GetBannerDescription(const AttackPlanDataItem& plan, int level,
                                                 int hikinukiProb) {
  if (plan.EqualsCategoryHobakuOrHikinuki() && hikinukiProb != kNoChance) {
    const std::string_view text = plan.Description;
    // Without a space, find returns npos and substr keeps the whole text.
    return std::string(text.substr(0, text.find(' '))) + std::to_string(hikinukiProb) + "%";
  }
  return FormatParam(plan.Description, plan.GetParam(level));
}

std::string AttackPlanText::FormatParam(std::string_view text, int value) {
  constexpr std::string_view kPlaceholder = "{0}";
  const std::string number = std::to_string(value);
  std::string formatted;
  for (size_t at = text.find(kPlaceholder); at != std::string_view::npos; at = text.find(kPlaceholder)) {
    formatted.append(text.substr(0, at)).append(number);
    // The search resumes behind the placeholder, so inserted digits are not scanned again and the
    // loop ends.
    text.remove_prefix(at + kPlaceholder.size());
  }
  return formatted.append(text);
}
