#pragma once
// Runs a headless script (docs/scripts.md) step by step on a driver, printing each
// step, and stops at the first failing one with its line, the step and the cause.
#include <iosfwd>
#include <string>

#include "engine/testing/DriverResult.h"
#include "engine/testing/Script.h"

namespace eng {

class HeadlessDriver;

class ScriptRunner {
 public:
  // Process exit statuses of `tomokaze --headless --script FILE`.
  static constexpr int kPassed = 0;
  static constexpr int kStepFailed = 1;
  static constexpr int kUnreadable = 2;

  ScriptRunner(HeadlessDriver& driver, std::ostream& out, std::ostream& err);

  // Reads, parses and runs a script file; every broken line is listed before
  // anything runs. Returns one of the exit statuses above.
  int RunFile(const std::string& file);
  int Run(const Script& script, const std::string& name = "script");
  DriverResult RunStep(const ScriptStep& step);

 private:
  DriverResult ExpectText(const ScriptStep& step);

  HeadlessDriver& driver_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace eng
