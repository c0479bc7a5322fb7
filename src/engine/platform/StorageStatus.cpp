/*
 * Keeps the current storage failure and a count of failure spells in file-level state shared by
 * the static methods. A spell runs from the first failure after a success until ReportKept.
 */
#include "engine/platform/StorageStatus.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

StorageStatus::kFailure failure = StorageStatus::kFailure::None;
uint64_t spell = 0;

const char* Describe(StorageStatus::kFailure why) {
  switch (why) {
    case StorageStatus::kFailure::Blocked:
      return "the browser does not allow storage";
    case StorageStatus::kFailure::Quota:
      return "the storage quota is full";
    case StorageStatus::kFailure::Aborted:
      return "the write was aborted";
    case StorageStatus::kFailure::None:
      break;
  }
  return "no failure";
}

}  // namespace

void StorageStatus::ReportFailure(kFailure why, const std::string& detail) {
  // A reported failure must not read as success, so None is recorded as Aborted.
  if (why == kFailure::None) why = kFailure::Aborted;
  // Quota, Quota, kept, Blocked gives spells 1, 1, 1, 2.
  if (failure == kFailure::None) ++spell;
  // Retries that fail for the same reason are logged once; a changed reason is logged again.
  if (failure != why)
    Log::Error(std::string("progress is not being kept: ") + Describe(why) + " (" + detail +
               "); playing on from memory and retrying");
  failure = why;
}

void StorageStatus::ReportKept() {
  if (failure != kFailure::None) Log::Info("progress is kept again: the storage took the whole save");
  failure = kFailure::None;
}

StorageStatus::kFailure StorageStatus::Failure() { return failure; }

uint64_t StorageStatus::FailureSpell() { return spell; }

void StorageStatus::Reset() {
  failure = kFailure::None;
  spell = 0;
}

}  // namespace eng
