/*
 * Loads techniques and manages their dice. from_json must run first, since it brings NbDice into
 * the range that SetDiceNums uses as its draw count; CutDiceNumsAtZero then works on whatever list
 * is present.
 */
#include "data/AttackPlanDataItem.h"

#include <algorithm>

#include "data/MasterJson.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

int AttackPlanDataItem::DrawDiceNum() {
  auto& random = eng::Random::Shared();
  // The upper bound is exclusive, so each draw is 3 to 6; draws of 3 and 5 give 5.
  const int first = random.Range(3, 7);
  const int second = random.Range(3, 7);
  return std::max(first, second);
}

void AttackPlanDataItem::SetDiceNums() {
  DiceNums.clear();
  for (int i = 0; i < NbDice; ++i) DiceNums.push_back(DrawDiceNum());
}

void AttackPlanDataItem::CutDiceNumsAtZero() {
  // {4, 0, 5} becomes {4}. Without a 0 the erased range is empty and the list stays whole.
  DiceNums.erase(std::find(DiceNums.begin(), DiceNums.end(), 0), DiceNums.end());
}

int AttackPlanDataItem::GetParam(int level) const {
  // Level 5 reads Params[2] and a negative level reads Params[0]; a list too short for the index
  // gives 0.
  const size_t index = static_cast<size_t>(std::clamp(level, 0, 2));
  return index < Params.size() ? Params[index] : 0;
}

void from_json(const nlohmann::json& j, AttackPlanDataItem& item) {
  MasterJson::ExpectObject(j, "technique");
  MasterJson::Read(j, "Id", item.Id);
  MasterJson::Read(j, "Name", item.Name);
  MasterJson::Read(j, "Description", item.Description);
  MasterJson::Read(j, "NbDice", item.NbDice);
  MasterJson::Read(j, "Params", item.Params);
  MasterJson::Read(j, "DiceNums", item.DiceNums);
  // An NbDice of 9 is logged and becomes 6, a negative one 0, so the item still loads.
  if (item.NbDice < 0 || item.NbDice > AttackPlanDataItem::kMaxDice) {
    eng::Log::Error("technique " + std::to_string(item.Id) + " has NbDice " + std::to_string(item.NbDice) +
                    "; using " + std::to_string(std::clamp(item.NbDice, 0, AttackPlanDataItem::kMaxDice)));
    item.NbDice = std::clamp(item.NbDice, 0, AttackPlanDataItem::kMaxDice);
  }
}
