/*
 * Ties the store's purchase and restore events to the progress record, where both add the same
 * extension id.
 */
#include "rewards/MyIAPManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "hub/GameScene.h"

void MyIAPManager::Init() {
  SingletonBehaviour::Init();
  // The list is public and may already hold the product, so it is added only when absent and a
  // repeated Init makes no duplicate.
  if (std::find(nonConsumableProductList.begin(), nonConsumableProductList.end(), kExtendProductId) ==
      nonConsumableProductList.end())
    nonConsumableProductList.emplace_back(kExtendProductId);
}

bool MyIAPManager::OnProcessPurchase(const std::string& productName) {
  IAPManager::OnProcessPurchase(productName);
  GameScene* scene = GameScene::Instance();
  // A scene that exists but has not started counts as no game.
  if (!scene || !scene->IsStarted()) {
    eng::Log::Warning("MyIAPManager: no game to record " + productName + " in");
    return false;
  }
  scene->Record().AddGameExtend(kGameExtendId);
  return true;
}

void MyIAPManager::OnRestoreSuccess() {
  IAPManager::OnRestoreSuccess();
  if (GameScene* scene = GameScene::Instance()) scene->Record().AddGameExtend(kGameExtendId);
}

void MyIAPManager::OnDestroy() {
  Shutdown();
  SingletonBehaviour::OnDestroy();
}
