/*
 * Deals technique dice from a queue that refills itself: each take shifts the rest forward and
 * draws the replacement at once.
 */
#include "rules/siege/WazaDiceQueue.h"

#include <algorithm>

#include "data/AttackPlanDataItem.h"

WazaDiceQueue::WazaDiceQueue(int nbSlots) {
  for (int i = 0; i < std::max(0, nbSlots); ++i) diceNumList.push_back(AttackPlanDataItem::DrawDiceNum());
}

int WazaDiceQueue::TakeOutDice() {
  if (diceNumList.empty())
    return AttackPlanDataItem::DrawDiceNum();  // a strip without slots deals fresh dice
  const int front = diceNumList.front();
  diceNumList.erase(diceNumList.begin());
  diceNumList.push_back(AttackPlanDataItem::DrawDiceNum());
  return front;
}

std::vector<int> WazaDiceQueue::TakeOutDice(int count) {
  std::vector<int> taken;
  // A count beyond the queue's length reaches dice drawn during this call: with three slots, the
  // fourth die is the first replacement.
  for (int i = 0; i < count; ++i) taken.push_back(TakeOutDice());
  return taken;
}
