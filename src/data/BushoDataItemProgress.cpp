// The members of BushoDataItem that read the player's progress through the scene
// controller (level, tired list). Kept apart so the data tools and the fuzz targets
// build the records without the scene.
#include "campaign/GameScene.h"
#include "data/BushoDataItem.h"
#include "data/GameDataManager.h"

std::string BushoDataItem::GetAttackPlanName() const {
  std::string techniqueName;
  if (auto* data = GameDataManager::Instance())
    if (const auto* plan = data->GetAttackPlanDataItem(GetAttackPlanId())) techniqueName = plan->Name;
  const int level = GameScene::Instance() ? GameScene::Instance()->CalcBushoLevel(Id) : 0;
  return GetAttackPlanName(techniqueName, level);
}

int BushoDataItem::GetCurrentRank() const {
  return GetCurrentRank(GameScene::Instance() && GameScene::Instance()->IsTiredOnMap(Id));
}
