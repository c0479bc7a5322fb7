/*
 * Derives what a warlord record implies beyond its raw fields (family name, technique id,
 * displayed technique name) and maps the record from JSON. An explicit AttackPlanId wins;
 * otherwise colour, rank and a remainder choose the default.
 */
#include "data/BushoDataItem.h"

#include <cstdint>

#include "data/MasterJson.h"

namespace {

using P = AttackPlanDataItem;

// Red splits by parity and blue by remainder of three: blue with a = 7 gives 7 % 3 = 1, so
// KYOKO_A, or KYOKO_B at high rank. A negative odd a leaves -1, not 1, so a red one falls to the
// RYUGEN pair.
int DefaultAttackPlanId(int64_t a, bool isBlue, bool isHighRank) {
  if (!isBlue) {
    if (a % 2 == 1) return isHighRank ? P::HIKINUKI_A : P::RIKAN_A;
    return isHighRank ? P::RYUGEN_B : P::RYUGEN_A;
  }
  switch (a % 3) {
    case 1:
      return isHighRank ? P::KYOKO_B : P::KYOKO_A;
    case 2:
      return isHighRank ? P::HOBAKU_A : P::CHOHATSU_A;
    default:
      return isHighRank ? P::FUSA_B : P::FUSA_A;  // 0 or a negative remainder
  }
}

}  // namespace

// Without a space, find returns npos and substr yields the whole name.
std::string BushoDataItem::GetFamilyName() const { return Name.substr(0, Name.find(' ')); }

int BushoDataItem::GetAttackPlanId() const {
  if (AttackPlanId > 0) return AttackPlanId;
  // Widening before the addition keeps large ids from overflowing int.
  const int64_t a = static_cast<int64_t>(Id) + AttackPlanIdOfs;  // remainders truncate toward zero
  return DefaultAttackPlanId(a, IsBlue(), Rank >= 3);
}

std::string BushoDataItem::GetAttackPlanName(std::string_view techniqueName, int level) const {
  std::string name = AttackPlanName == "NA" ? std::string(techniqueName) : AttackPlanName;
  for (int i = 0; i < level && i < 2; ++i) name += '+';
  return name;
}

void from_json(const nlohmann::json& j, BushoDataItem& item) {
  MasterJson::ExpectObject(j, "warlord");
  MasterJson::Read(j, "Id", item.Id);
  MasterJson::Read(j, "SortId", item.SortId);
  MasterJson::Read(j, "Name", item.Name);
  MasterJson::Read(j, "ShiroId", item.ShiroId);
  MasterJson::Read(j, "Icon", item.Icon);
  MasterJson::Read(j, "Gender", item.Gender);
  MasterJson::Read(j, "Rank", item.Rank);
  MasterJson::Read(j, "Start", item.Start);
  MasterJson::Read(j, "AttackPlanIdOfs", item.AttackPlanIdOfs);
  MasterJson::Read(j, "AttackPlanId", item.AttackPlanId);
  MasterJson::Read(j, "AttackPlanName", item.AttackPlanName);
  MasterJson::Read(j, "Params", item.Params);
  MasterJson::Read(j, "FormerName", item.FormerName);
}
