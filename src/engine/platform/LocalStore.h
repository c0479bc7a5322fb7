#pragma once
// The purchase service's stand-in on a desktop and in tests: a small real store
// that answers after a moment of real time, with every answer a store can give
// chosen by settings (read at every request, so a test can change them mid-run):
//
//   store_init            ok | fail | silent (never answers)               (ok)
//   store_purchase        ok | cancel | decline | silent | twice (delivered
//                         two times, as a store may after a lost answer)   (ok)
//   store_restore         ok (owned purchases are delivered again) |
//                         refused (the request does not go through)       (ok)
//   store_price           the price text of every product                  (¥360)
//   store_answer_seconds  real seconds before each answer                   (0.5)
//
// Like a real store it keeps its own ledger, "store-ledger.json" in the data
// folder, written before each answer: the products owned and the purchases
// delivered but not yet confirmed. A purchase that the game had no time to save
// (the game ended between the answer and the save) is pending, and is delivered
// again when the store next starts; restore delivers every owned product again.
// A product started as consumable is used up when its purchase is confirmed.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/platform/PurchaseService.h"

namespace eng {

class LocalStore final : public PurchaseService {
 public:
  static constexpr const char* kLedgerFile = "store-ledger.json";
  static constexpr int kInitUnavailable = 0;  // the service's reason for a refused start

  ~LocalStore() override;

  void Initialize(std::vector<PurchaseProduct> products, PurchaseListener* listener) override;
  void ForgetListener(PurchaseListener* listener) override;
  void InitiatePurchase(const std::string& productId) override;
  void RestoreTransactions(std::function<void(bool requested)> requested) override;
  std::string PriceText(const std::string& productId) const override;
  void ConfirmPendingPurchase(const std::string& productId) override;

  struct Ledger {
    std::set<std::string> owned;
    std::set<std::string> pending;
  };
  static std::filesystem::path LedgerPath();
  static Ledger ReadLedger();
  static bool WriteLedger(const Ledger& ledger);

 private:
  Routine AnswerInit(std::string mode, float delay);
  Routine AnswerPurchase(std::string productId, std::string mode, float delay);
  Routine AnswerRestore(std::function<void(bool)> requested, bool refused, float delay);
  void Deliver(const std::string& productId);
  const PurchaseProduct* Product(const std::string& productId) const;

  std::vector<PurchaseProduct> products_;
  std::vector<PurchaseProduct> asked_;  // the products of a start not answered yet
  PurchaseListener* listener_ = nullptr;
  bool initialized_ = false;
};

}  // namespace eng
