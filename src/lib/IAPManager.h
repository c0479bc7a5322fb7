#pragma once
// The wrapper around the platform's purchase service (eng::PurchaseService): three
// requests, each with one completion callback, called at most once —
// initialise the store with the game's products (false after 8 s without an
// answer), buy a product, restore earlier purchases (false after 15 s without a
// purchase delivered again). It knows no products: the game derives from it,
// names them and grants what is delivered (MyIAPManager).
//
// Failure reasons are the service's (eng::kPurchaseFailure); the manager reports 7
// (unknown) for every failure it finds itself. Both waits run on the real clock:
// the store does not speed up with the game.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/platform/PurchaseService.h"

class IAPManager : public eng::PurchaseListener {
 public:
  static constexpr float kInitTimeout = 8;
  static constexpr float kRestoreWait = 15;
  static constexpr int kUnknown = static_cast<int>(eng::kPurchaseFailure::Unknown);
  static constexpr int kUserCancelled = static_cast<int>(eng::kPurchaseFailure::UserCancelled);

  using InitCallback = std::function<void(bool success)>;
  using PurchaseCallback = std::function<void(bool success, int reason)>;

  IAPManager() = default;
  virtual ~IAPManager();
  IAPManager(const IAPManager&) = delete;
  IAPManager& operator=(const IAPManager&) = delete;

  void DoInit(InitCallback callback);
  bool IsInitialized() const { return controller_; }
  void DoPurchase(const std::string& productName, PurchaseCallback callback);
  void DoRestore(PurchaseCallback callback);
  // The store's localised price, "???" when not initialised or unknown.
  std::string GetPriceString(const std::string& productName) const;
  // Developer use: the store starts again with every product as a consumable, so
  // a purchase delivered now is used up rather than kept.
  void DebugResetPurchase(InitCallback callback);

  virtual std::vector<std::string> GetNonConsumableProductList() const { return {}; }
  // Grants a delivered product; true once it is granted and saved, so the store
  // may forget it. False leaves it pending: the store delivers it again next time.
  virtual bool OnProcessPurchase(const std::string& productName);
  virtual void OnRestoreSuccess() {}

  // The service's answers.
  void OnInitialized(const std::string& extensionsText) override;
  void OnInitializeFailed(int reason) override;
  void ProcessPurchase(const std::string& productId) override;
  void OnPurchaseFailed(const std::string& productId, int reason) override;

 protected:
  // The manager is going: the service forgets it and the waits stop.
  void Shutdown();

 private:
  void StartService(bool consumable);
  eng::Routine InitTimeout();
  eng::Routine RestoreWait();
  void StopTimer(eng::RoutineId& timer);
  void EndInit(bool success);
  void EndPurchase(bool success, int reason);

  InitCallback initEndCallback;
  PurchaseCallback purchaseEndCallback;
  eng::RoutineId initTimer = 0;
  eng::RoutineId restorePolling = 0;
  bool controller_ = false;
};
