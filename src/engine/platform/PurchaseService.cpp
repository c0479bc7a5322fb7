/*
 * Holds the process's one purchase service, creating a LocalStore on first use when none is
 * installed; installing another destroys the one before it.
 */
#include "engine/platform/PurchaseService.h"

#include "engine/platform/LocalStore.h"

namespace eng {

namespace {
std::unique_ptr<PurchaseService>& Installed() {
  static std::unique_ptr<PurchaseService> service;
  return service;
}
}  // namespace

PurchaseService& PurchaseService::Current() {
  if (!Installed()) Installed() = std::make_unique<LocalStore>();
  return *Installed();
}

void PurchaseService::Install(std::unique_ptr<PurchaseService> service) { Installed() = std::move(service); }

}  // namespace eng
