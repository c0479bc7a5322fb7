/*
 * Answers store requests from scheduled routines that let at least one frame pass, so no answer
 * arrives inside the call that asked. Each request reads its mode from the settings when it is
 * made and carries it by value into its routine, so a later change does not touch an answer
 * already on its way. The ledger file is read afresh for each use rather than cached. A paid
 * purchase is written there as owned and pending, then handed to the listener, and stays pending
 * until ConfirmPendingPurchase removes it.
 */
#include "engine/platform/LocalStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"

namespace eng {

namespace {

float AnswerDelay() { return static_cast<float>(Settings::GetDouble("store_answer_seconds", 0.5)); }

std::set<std::string> ReadIds(const nlohmann::json& doc, const char* member) {
  std::set<std::string> ids;
  // The const operator[] needs an existing key, so presence is tested first; a missing or
  // non-array member gives an empty set.
  if (!doc.contains(member) || !doc[member].is_array()) return ids;
  for (const auto& id : doc[member])
    if (id.is_string()) ids.insert(id.get<std::string>());
  return ids;
}

}  // namespace

// The routines work on this object's members, so none may resume after it is gone.
LocalStore::~LocalStore() { Scheduler::Instance().KillOwnedBy(this); }

// --- the ledger ------------------------------------------------------------------------

std::filesystem::path LocalStore::LedgerPath() { return Paths::DataDir() / kLedgerFile; }

LocalStore::Ledger LocalStore::ReadLedger() {
  const auto text = FileIO::ReadFile(LedgerPath());
  if (!text) return {};
  // Parsing without exceptions turns broken text into a discarded value, which fails the object
  // test below like any other non-object.
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    Log::Warning(LedgerPath().string() + ": not a store ledger; read as empty");
    return {};
  }
  return {ReadIds(doc, "owned"), ReadIds(doc, "pending")};
}

bool LocalStore::WriteLedger(const Ledger& ledger) {
  const nlohmann::json doc = {{"owned", ledger.owned}, {"pending", ledger.pending}};
  if (!Paths::EnsureDir(Paths::DataDir())) return false;
  if (FileIO::WriteFileAtomic(LedgerPath(), doc.dump(1))) return true;
  Log::Error(LedgerPath().string() + ": the store ledger cannot be written");
  return false;
}

// --- requests --------------------------------------------------------------------------

void LocalStore::Initialize(std::vector<PurchaseProduct> products, PurchaseListener* listener) {
  listener_ = listener;
  // Kept apart from products_, so lookups and prices go on using the last successful start until
  // this one is answered.
  asked_ = std::move(products);
  Scheduler::Instance().Start(this, AnswerInit(Settings::Get("store_init", "ok"), AnswerDelay()),
                              "LocalStore.Init");
}

void LocalStore::ForgetListener(PurchaseListener* listener) {
  // A listener that was already replaced must not clear its successor.
  if (listener_ == listener) listener_ = nullptr;
}

Routine LocalStore::AnswerInit(std::string mode, float delay) {
  co_await WaitRealSeconds(delay);
  co_await NextFrame();
  if (mode == "silent") co_return;
  if (mode != "ok") {
    if (listener_) listener_->OnInitializeFailed(kInitUnavailable);
    co_return;
  }
  products_ = asked_;
  initialized_ = true;
  if (listener_) listener_->OnInitialized("LocalStore");
  // What an earlier run was handed and never confirmed comes again.
  for (const auto& id : ReadLedger().pending)
    if (Product(id)) Deliver(id);
}

void LocalStore::InitiatePurchase(const std::string& productId) {
  Scheduler::Instance().Start(this,
                              AnswerPurchase(productId, Settings::Get("store_purchase", "ok"), AnswerDelay()),
                              "LocalStore.Purchase");
}

Routine LocalStore::AnswerPurchase(std::string productId, std::string mode, float delay) {
  co_await WaitRealSeconds(delay);
  co_await NextFrame();
  auto fail = [this, &productId](kPurchaseFailure reason) {
    if (listener_) listener_->OnPurchaseFailed(productId, static_cast<int>(reason));
  };
  // Tested after the wait, so a purchase asked for before the start was answered can still go
  // through.
  if (!initialized_) {
    fail(kPurchaseFailure::PurchasingUnavailable);
  } else if (!Product(productId)) {
    fail(kPurchaseFailure::ProductUnavailable);
  } else if (mode == "cancel") {
    fail(kPurchaseFailure::UserCancelled);
  } else if (mode == "decline") {
    fail(kPurchaseFailure::PaymentDeclined);
  } else if (mode != "silent") {
    // Paid: on the ledger before the game hears of it.
    Ledger ledger = ReadLedger();
    ledger.owned.insert(productId);
    ledger.pending.insert(productId);
    // Nothing is delivered unless the ledger holds it, since an unrecorded purchase could not be
    // delivered again after a restart.
    if (!WriteLedger(ledger)) {
      fail(kPurchaseFailure::Unknown);
      co_return;
    }
    Deliver(productId);
    if (mode == "twice") Deliver(productId);
  }
}

void LocalStore::RestoreTransactions(std::function<void(bool requested)> requested) {
  const bool refused = !initialized_ || Settings::Get("store_restore", "ok") == "refused";
  Scheduler::Instance().Start(this, AnswerRestore(std::move(requested), refused, AnswerDelay()),
                              "LocalStore.Restore");
}

Routine LocalStore::AnswerRestore(std::function<void(bool)> requested, bool refused, float delay) {
  co_await NextFrame();
  if (requested) requested(!refused);
  if (refused) co_return;
  co_await WaitRealSeconds(delay);
  // The loop runs over a snapshot, so a confirmation made inside Deliver rewrites the file without
  // disturbing it. Consumables and ids outside the current products are skipped.
  for (const auto& id : ReadLedger().owned)
    if (const auto* product = Product(id); product && !product->consumable) Deliver(id);
}

std::string LocalStore::PriceText(const std::string& productId) const {
  return initialized_ && Product(productId) ? Settings::Get("store_price", "¥360") : std::string();
}

void LocalStore::ConfirmPendingPurchase(const std::string& productId) {
  Ledger ledger = ReadLedger();
  if (!ledger.pending.erase(productId)) return;
  const auto* product = Product(productId);
  // A consumable bought once goes from owned and pending to neither; any other product stays
  // owned, so a restore can deliver it again.
  if (product && product->consumable) ledger.owned.erase(productId);
  WriteLedger(ledger);
}

void LocalStore::Deliver(const std::string& productId) {
  if (listener_) listener_->ProcessPurchase(productId);
}

const PurchaseProduct* LocalStore::Product(const std::string& productId) const {
  for (const auto& p : products_)
    if (p.id == productId) return &p;
  return nullptr;
}

}  // namespace eng
