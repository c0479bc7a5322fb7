#pragma once
// A technique card of one turn: the technique dice it needs, lit one by one as the
// warlord's thrown dice match them, in any order. The technique fires when every
// card die is lit, and at most once: the card is then done and matches nothing.
#include <cstddef>
#include <vector>

class AttackPlanCard {
 public:
  // The card's dice, taken from the army's technique-dice queue. The master
  // record's DiceNums are left as they are: the card keeps its own.
  explicit AttackPlanCard(std::vector<int> diceNums);

  struct Match {
    int litIndex = -1;  // the card die this throw lit, -1 for none
    bool isFired = false;
  };
  // One thrown die: lights the first unlit card die of the same value; fires when
  // the last one is lit.
  Match CheckCondMatch(int diceNum);
  // The card has fired: the matched values are cleared and nothing matches again.
  void SetDone();

  bool IsDone() const { return isDone; }
  bool IsLit(int index) const { return isLit[static_cast<std::size_t>(index)]; }
  const std::vector<int>& GetDiceNumList() const { return diceNumList; }

 private:
  std::vector<int> diceNums;
  std::vector<bool> isLit;
  std::vector<int> diceNumList;  // the matched values, in throw order
  bool isDone = false;
};
