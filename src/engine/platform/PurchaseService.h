#pragma once
// The platform's in-app purchase service, as a phone build reaches it through its
// store library: initialise with the product list, buy, restore earlier purchases,
// price texts. Answers come later, from the main loop, to the listener handed to
// Initialize; a delivered purchase stays pending with the store (and is delivered
// again on the next start) until the game confirms it has granted and saved it.
//
// This run's service is PurchaseService::Current(): the local stand-in
// (LocalStore) unless a platform installed its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Failure reasons of a purchase, in the service's own numbering.
enum class kPurchaseFailure : int {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

class PurchaseListener {
 public:
  virtual void OnInitialized(const std::string& extensionsText) = 0;
  virtual void OnInitializeFailed(int reason) = 0;
  // A purchase to grant: bought now, restored, or left pending by an earlier run.
  virtual void ProcessPurchase(const std::string& productId) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, int reason) = 0;

 protected:
  ~PurchaseListener() = default;
};

struct PurchaseProduct {
  std::string id;
  bool consumable = false;
};

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  // Starts (again) with these products; the listener hears the answer. A listener
  // handed in earlier is replaced.
  virtual void Initialize(std::vector<PurchaseProduct> products, PurchaseListener* listener) = 0;
  // The listener is going: nothing is delivered to it from now on.
  virtual void ForgetListener(PurchaseListener* listener) = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Asks for the earlier purchases to be delivered again; `requested` hears
  // whether the request went through. Deliveries come as purchases.
  virtual void RestoreTransactions(std::function<void(bool requested)> requested) = 0;
  // The localised price of a product of the last successful start; empty if unknown.
  virtual std::string PriceText(const std::string& productId) const = 0;
  // The game has granted and saved the purchase: it is no longer pending.
  virtual void ConfirmPendingPurchase(const std::string& productId) = 0;

  static PurchaseService& Current();
  // A platform's own service; null goes back to the local stand-in.
  static void Install(std::unique_ptr<PurchaseService> service);
};

}  // namespace eng
