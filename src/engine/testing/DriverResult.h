#pragma once
// The outcome of one driver action: fine, or failed with a message that names the
// node and the cause ("GameCanvas/TitlePanel/startButton is covered by ...").
#include <string>
#include <utility>

namespace eng {

struct DriverResult {
  bool ok = true;
  std::string message;

  static DriverResult Ok() { return {}; }
  static DriverResult Fail(std::string message) { return {false, std::move(message)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace eng
