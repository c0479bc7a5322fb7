#pragma once
// A warlord of the master data (resource "Jsons/BushoData0").
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/AttackPlanDataItem.h"
#include "data/MasterTable.h"

struct BushoDataItem {
  int Id = 0;
  int SortId = 0;
  std::string Name;  // "family given": the part before the first space is the family name
  int ShiroId = 0;   // home castle
  int Icon = 0;      // 0 blue, 1 red; portrait index Icon + Gender * 2
  int Gender = 0;    // 0 male, 1 female
  int Rank = 0;      // rank stars 1..5
  int Start = 0;     // > 0: joins when its castle is the starting castle, even if locked
  int AttackPlanIdOfs = 0;
  int AttackPlanId = 0;        // > 0 replaces the derived technique
  std::string AttackPlanName;  // "NA": the technique's own name
  std::vector<int> Params;     // [0] >= 150 gives a third die roll
  // The name he went by in the 1560s when Name is one he took later ("木下 藤吉郎" for
  // "豊臣 秀吉"); empty otherwise. The encyclopedia's castle page shows it.
  std::string FormerName;

  bool IsBlue() const { return Icon == 0; }
  std::string GetFamilyName() const;

  // The explicit AttackPlanId, or the default technique derived from type, rank
  // and Id + AttackPlanIdOfs.
  int GetAttackPlanId() const;
  AttackPlanDataItem::kAttackPlan GetAttackPlan() const {
    return static_cast<AttackPlanDataItem::kAttackPlan>(GetAttackPlanId());
  }
  AttackPlanDataItem::kAttackPlanCategory GetAttackPlanCategory() const {
    return static_cast<AttackPlanDataItem::kAttackPlanCategory>(
        AttackPlanDataItem::CalcCategory(GetAttackPlanId()));
  }

  // The displayed technique name with one "+" per level, at most two.
  std::string GetAttackPlanName(std::string_view techniqueName, int level) const;

  // Rank stars it fights with: one less while the map is shown and the warlord is
  // tired (GameScene::IsTiredOnMap).
  int GetCurrentRank(bool isTiredOnMap) const { return isTiredOnMap ? Rank - 1 : Rank; }
};

using BushoData = MasterTable<BushoDataItem>;

void from_json(const nlohmann::json& j, BushoDataItem& item);
