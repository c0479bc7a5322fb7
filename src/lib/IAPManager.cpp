/*
 * Turns the purchase service's separate answers into one completion callback per request. A
 * request stores its callback and calls the service; the answer, or a timer where one runs, ends
 * it through EndInit or EndPurchase. Buying and restoring share one callback slot, so a new
 * request of either kind replaces a callback still waiting there. Both also need an earlier
 * OnInitialized, which sets controller_.
 */
#include "lib/IAPManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"

namespace {
eng::PurchaseService& Service() { return eng::PurchaseService::Current(); }
}  // namespace

IAPManager::~IAPManager() { Shutdown(); }

// The service and the scheduler both hold this object's address, so both must let go before it is
// destroyed. Callbacks still waiting are not called.
void IAPManager::Shutdown() {
  Service().ForgetListener(this);
  eng::Scheduler::Instance().KillOwnedBy(this);
  initTimer = restorePolling = 0;
}

// --- requests ----------------------------------------------------------------------

void IAPManager::DoInit(InitCallback callback) {
  initEndCallback = std::move(callback);
  eng::Log::Info("IAPManager : start init");
  eng::Log::Info(std::string("IAPManager : reachability ") +
                 eng::Reachability::Name(eng::Reachability::Current()));
  StartService(false);
  // A timer left from an earlier DoInit would otherwise end this one too early.
  StopTimer(initTimer);
  initTimer = eng::Scheduler::Instance().Start(this, InitTimeout(), "IAPManager.InitTimeout");
}

void IAPManager::DebugResetPurchase(InitCallback callback) {
  eng::Log::Warning("IAPManager : start DebugResetPurchase");
  initEndCallback = std::move(callback);
  StartService(true);
}

void IAPManager::StartService(bool consumable) {
  std::vector<eng::PurchaseProduct> products;
  for (const auto& id : GetNonConsumableProductList()) products.push_back({id, consumable});
  Service().Initialize(std::move(products), this);
}

void IAPManager::DoPurchase(const std::string& productName, PurchaseCallback callback) {
  purchaseEndCallback = std::move(callback);
  // Without an initialised store the callback runs at once, before this method returns.
  if (!controller_) {
    EndPurchase(false, kUnknown);
    return;
  }
  Service().InitiatePurchase(productName);
}

void IAPManager::DoRestore(PurchaseCallback callback) {
  purchaseEndCallback = std::move(callback);
  if (!controller_) {
    EndPurchase(false, kUnknown);
    return;
  }
  Service().RestoreTransactions([this](bool requested) {
    // A true answer only means the request went through. Nothing reports that there was nothing to
    // restore, so the timer started below decides that.
    if (!requested) {
      EndPurchase(false, kUnknown);
      return;
    }
    eng::Log::Info(
        "RestorePurchases continuing: True. If no further messages, no purchases available to restore.");
    StopTimer(restorePolling);
    restorePolling = eng::Scheduler::Instance().Start(this, RestoreWait(), "IAPManager.RestoreWait");
  });
}

std::string IAPManager::GetPriceString(const std::string& productName) const {
  const std::string price = controller_ ? Service().PriceText(productName) : std::string();
  return price.empty() ? "???" : price;
}

bool IAPManager::OnProcessPurchase(const std::string& productName) {
  eng::Log::Info("OnProcessPurchase " + productName);
  return true;
}

// --- the service's answers -------------------------------------------------------------

void IAPManager::OnInitialized(const std::string& extensionsText) {
  eng::Log::Info("IAPManager : call OnInitialized : " + extensionsText);
  // An answer that comes after the timeout still makes the store usable, although the callback has
  // already been given false.
  controller_ = true;
  StopTimer(initTimer);
  EndInit(true);
}

void IAPManager::OnInitializeFailed(int reason) {
  eng::Log::Warning("IAPManager : call OnInitializeFailed " + std::to_string(reason));
  StopTimer(initTimer);
  EndInit(false);
}

void IAPManager::ProcessPurchase(const std::string& productId) {
  // The first product delivered ends the restore wait. Later ones find no callback waiting but are
  // still granted and confirmed.
  StopTimer(restorePolling);
  if (!OnProcessPurchase(productId)) {
    // Not granted: the store keeps it pending and delivers it again.
    eng::Log::Warning("IAPManager : " + productId + " could not be granted; it stays pending");
    EndPurchase(false, kUnknown);
    return;
  }
  // The reason carries no meaning on success. Confirming comes last, and only for a granted
  // product, because a confirmed purchase is not delivered again.
  EndPurchase(true, kUnknown);
  Service().ConfirmPendingPurchase(productId);
}

void IAPManager::OnPurchaseFailed(const std::string& productId, int reason) {
  const std::string line = "IAPManager : call OnPurchaseFailed " + productId + " " + std::to_string(reason);
  if (reason == kUserCancelled)
    eng::Log::Info(line);
  else
    eng::Log::Warning(line);
  EndPurchase(false, reason);
}

// --- waits -------------------------------------------------------------------------------

eng::Routine IAPManager::InitTimeout() {
  co_await eng::WaitRealSeconds(kInitTimeout);
  // Cleared before the callback runs: a callback that calls DoInit again would otherwise stop this
  // running routine through the old id.
  initTimer = 0;
  eng::Log::Warning("IAPManager : init time out");
  EndInit(false);
}

eng::Routine IAPManager::RestoreWait() {
  co_await eng::WaitRealSeconds(kRestoreWait);
  restorePolling = 0;
  EndPurchase(false, kUnknown);
}

void IAPManager::StopTimer(eng::RoutineId& timer) {
  if (timer) eng::Scheduler::Instance().Stop(timer);
  timer = 0;
}

void IAPManager::EndInit(bool success) {
  // The slot is emptied before the call, so a second ending does nothing and a callback may start
  // a new request without its own callback being wiped.
  if (auto callback = std::exchange(initEndCallback, nullptr)) callback(success);
}

void IAPManager::EndPurchase(bool success, int reason) {
  if (auto callback = std::exchange(purchaseEndCallback, nullptr)) callback(success, reason);
}
