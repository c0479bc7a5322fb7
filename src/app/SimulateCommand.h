#pragma once
// `tomokaze simulate --region N --campaigns K [--seed S] [--all] [--json]
// [--career C] [--fixed-step]`: auto-played campaigns headless, and the table of
// each region (docs/autoplay.md). Never opens the player's save.
#include <iosfwd>
#include <optional>
#include <string>

#include "autoplay/Simulator.h"

// argv[0] is "simulate". Exit status: 0 done, 1 the simulation failed, 2 a usage error.
int RunSimulateCommand(int argc, char** argv);
int RunSimulateCommand(int argc, char** argv, std::ostream& out, std::ostream& err, bool showProgress);

struct SimulateArgs {
  SimulationOptions options;
  bool json = false;
  bool help = false;
  // Empty when the arguments make sense.
  std::string error;
  static SimulateArgs Parse(int argc, char** argv);
};
