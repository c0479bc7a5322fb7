#pragma once
// Whether what the game saves is kept by the device. A desktop's disk always
// keeps it; a browser's storage may refuse (storage blocked by the player's
// settings, its quota full, a write cut short), and the page reports each
// write-back here. The game reads it once a frame and tells the player while
// progress is not being kept; it keeps playing from memory meanwhile, and the
// page retries until a write succeeds.
#include <cstdint>
#include <string>

namespace eng {

class StorageStatus {
 public:
  enum class kFailure : uint8_t { None, Blocked, Quota, Aborted };

  // A write-back failed; `detail` is the browser's own word, for the log.
  static void ReportFailure(kFailure why, const std::string& detail);
  // A write-back succeeded: everything saved until now is kept.
  static void ReportKept();

  // The failure since the last write that succeeded, or None.
  static kFailure Failure();
  // Bumped at every failure after a success: one telling per spell of failures.
  static uint64_t FailureSpell();
  static void Reset();  // tests
};

}  // namespace eng
