// The page's word on its write-backs to the browser storage (web/storage.js):
// each one that fails, and each one that succeeds, reach eng::StorageStatus.
#include <emscripten.h>

#include <string>

#include "engine/platform/StorageStatus.h"

extern "C" EMSCRIPTEN_KEEPALIVE void tomokaze_storage_failed(int kind, const char* detail) {
  using Failure = eng::StorageStatus::kFailure;
  const Failure why = kind == 1 ? Failure::Blocked : kind == 2 ? Failure::Quota : Failure::Aborted;
  eng::StorageStatus::ReportFailure(why, detail ? detail : "");
}

extern "C" EMSCRIPTEN_KEEPALIVE void tomokaze_storage_kept() { eng::StorageStatus::ReportKept(); }
