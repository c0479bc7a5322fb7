/*
 * Matches thrown dice against a card's dice with one lit flag per die, so a card of 3, 3, 5 needs
 * two separate throws of 3.
 */
#include "rules/siege/AttackPlanCard.h"

#include <utility>

// isLit is sized from the member, as the parameter is already moved from; diceNums must therefore
// stay declared before isLit.
AttackPlanCard::AttackPlanCard(std::vector<int> nums) : diceNums(std::move(nums)), isLit(diceNums.size()) {}

AttackPlanCard::Match AttackPlanCard::CheckCondMatch(int diceNum) {
  Match match;
  if (isDone) return match;
  for (std::size_t i = 0; i < diceNums.size(); ++i) {
    if (isLit[i] || diceNums[i] != diceNum) continue;
    isLit[i] = true;
    diceNumList.push_back(diceNum);
    match.litIndex = static_cast<int>(i);
    break;
  }
  match.isFired = diceNumList.size() == diceNums.size();
  if (match.isFired) SetDone();
  return match;
}

void AttackPlanCard::SetDone() {
  diceNumList.clear();
  isDone = true;
}
