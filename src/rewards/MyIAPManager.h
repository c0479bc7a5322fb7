#pragma once
// The game's store manager: sells one permanent product, "extend0", the extension
// (GameScene::AddGameExtend(100) for every delivered purchase, restored or new).
// A long-lived manager; the scene start-up creates it and calls Init.
#include <string>
#include <string_view>
#include <vector>

#include "lib/IAPManager.h"
#include "lib/SingletonBehaviour.h"

class MyIAPManager : public SingletonBehaviour<MyIAPManager>, public IAPManager {
 public:
  static constexpr std::string_view kTypeName = "MyIAPManager";
  static constexpr const char* kExtendProductId = "extend0";
  static constexpr int kGameExtendId = 100;

  std::vector<std::string> nonConsumableProductList;

  void Init() override;
  std::vector<std::string> GetNonConsumableProductList() const override { return nonConsumableProductList; }
  // Records the extension; false (it stays pending with the store) while no game
  // is loaded to record it in.
  bool OnProcessPurchase(const std::string& productName) override;
  void OnRestoreSuccess() override;
  void OnDestroy() override;
};
