#pragma once
// The army's technique dice: the numbers the technique cards are matched against,
// front first. Every card takes its dice from the front, and each die taken is
// replaced at the back, so the queue keeps its length. Each value is the larger of
// two draws in 3 to 6 (AttackPlanDataItem::DrawDiceNum): 3 with probability 1/16,
// 4 with 3/16, 5 with 5/16, 6 with 7/16.
#include <vector>

class WazaDiceQueue {
 public:
  // A new queue of `nbSlots` dice (the slots of the army panel's strip).
  explicit WazaDiceQueue(int nbSlots);

  // Removes the front die and returns it; a fresh die joins at the back.
  int TakeOutDice();
  // Takes `count` dice from the front, in order (a technique card's dice).
  std::vector<int> TakeOutDice(int count);

  const std::vector<int>& GetDiceNumList() const { return diceNumList; }

 private:
  std::vector<int> diceNumList;
};
