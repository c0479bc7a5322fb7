#pragma once
// A technique of the master data (resource "Jsons/AttackPlanData0"). Ids below 300
// are blue techniques, 300 and above red ones; the category is Id / 10.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "data/MasterTable.h"

struct AttackPlanDataItem {
  enum kAttackPlanCategory : int {
    FUSA = 10,
    KYOKO = 11,
    CHOHATSU = 12,
    HOBAKU = 13,
    RYUGEN = 30,
    RIKAN = 31,
    HIKINUKI = 32,
  };
  enum kAttackPlan : int {
    FUSA_A = 100,
    FUSA_B = 101,
    KYOKO_A = 110,
    KYOKO_B = 111,
    KYOKO_C = 112,  // KYOKO_C, KYOKO_D and RYUGEN_C only through an explicit AttackPlanId
    KYOKO_D = 113,
    CHOHATSU_A = 120,
    HOBAKU_A = 130,
    RYUGEN_A = 300,
    RYUGEN_B = 301,
    RYUGEN_C = 302,
    RIKAN_A = 310,
    HIKINUKI_A = 320,
  };
  // A technique needs at most this many dice; a larger NbDice in the data is cut to it.
  static constexpr int kMaxDice = 6;

  int Id = 0;
  std::string Name;
  std::string Description;
  int NbDice = 0;
  std::vector<int> Params;    // per level, indexed by the warlord's level capped at 2
  std::vector<int> DiceNums;  // drawn at load time; any value in the file is replaced

  // NbDice new numbers, each the larger of two uniform draws in 3..6 from the
  // shared generator (6 with probability 7/16, 3 with 1/16).
  void SetDiceNums();
  // Keeps only the numbers in front of the first 0.
  void CutDiceNumsAtZero();
  static int DrawDiceNum();

  // Params at the warlord's level capped at 2; 0 when the data has no such element.
  int GetParam(int level) const;

  bool IsBluePlan() const { return Id < 300; }
  int GetCategory() const { return CalcCategory(Id); }
  static int CalcCategory(int id) { return id / 10; }
  bool EqualsCategoryHobakuOrHikinuki() const { return (Id >= 130 && Id <= 139) || (Id >= 320 && Id <= 329); }
  bool EqualsCategoryChohatsuOrRikan() const { return (Id >= 120 && Id <= 129) || (Id >= 310 && Id <= 319); }
};

using AttackPlanData = MasterTable<AttackPlanDataItem>;

void from_json(const nlohmann::json& j, AttackPlanDataItem& item);
